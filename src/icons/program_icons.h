#pragma once

#include <QIcon>
#include <QPixmap>

namespace irx::icons {

// The program's pictures, for the window and the chart alike: the desktop theme's icon where the
// theme has one, and a drawing of the program's own otherwise (no theme, or one without it).

// Delete Data's black cross: always drawn, since the tool bar's design calls for that picture.
QIcon deleteIcon();
QIcon saveIcon();   // a diskette; the tool bar's Save and the chart's
QIcon openIcon();   // an opening folder
QIcon printIcon();  // a printer
// The window's icon: the tester's yellow body with its display and the ohm sign.
QIcon programIcon();

// The chart's: a chart struck out in red (Delete Graphic), the four page buttons' arrows, and
// the pictures that enlarge and restore the chart.
QIcon clearChartIcon();
QIcon firstPageIcon();
QIcon previousPageIcon();
QIcon nextPageIcon();
QIcon lastPageIcon();
QPixmap enlargePicture();
QPixmap restorePicture();

}  // namespace irx::icons
