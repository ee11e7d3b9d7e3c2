#pragma once

#include <QIcon>
#include <QPixmap>

namespace irx::chart {

// The chart's pictures, drawn rather than shipped: a diskette (Save), a page struck out in red
// (Delete Graphic), arrows for the four page buttons, and for the pictures that enlarge and
// restore the chart, a frame with arrows pointing out or in.
QIcon chartSaveIcon();
QIcon chartNewIcon();
QIcon firstPageIcon();
QIcon previousPageIcon();
QIcon nextPageIcon();
QIcon lastPageIcon();
QPixmap enlargePicture();
QPixmap restorePicture();

}  // namespace irx::chart
