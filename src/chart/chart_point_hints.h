#pragma once

#include <QPointF>
#include <optional>
#include <span>

#include "chart/reading_points.h"

class QChart;
class QMouseEvent;
class QString;
class QWidget;
class QXYSeries;

namespace irx::chart {

// How near the mouse must come to a point for its hint, in pixels.
inline constexpr qreal kHintRadius = 8;

// A series whose points are readings shown, and what they are readings of.
struct DrawnSeries {
    QXYSeries* series;
    PointKind kind;
};

// A drawn point the mouse rests on.
struct HitPoint {
    PointKind kind;
    QPointF point;
};

// The drawn point nearest `at` (in the chart's own coordinates) within kHintRadius of it, if any;
// none when `at` lies farther than that outside the plot area.
std::optional<HitPoint> nearestPoint(QChart& chart, QPointF at, std::span<const DrawnSeries> drawn);

// Shows `hint` as a tool tip for the point under the mouse of `event` over `viewport`, or hides
// the tool tip when the hint is empty.
void showHintTip(QWidget* viewport, const QMouseEvent& event, const QString& hint);

}  // namespace irx::chart
