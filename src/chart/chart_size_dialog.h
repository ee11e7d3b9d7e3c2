#pragma once

#include <QSize>
#include <optional>

class QWidget;

namespace irx::chart {

// The sides a saved chart picture may have, in pixels.
inline constexpr int kSmallestPictureSide = 100;
inline constexpr int kLargestPictureSide = 10'000;

// Asks for the size of a chart picture in a small box owned by `owner`, `suggested` filled in;
// none when cancelled.
std::optional<QSize> askChartPictureSize(QWidget* owner, QSize suggested);

}  // namespace irx::chart
