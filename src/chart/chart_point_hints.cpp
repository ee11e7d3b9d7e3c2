#include "chart/chart_point_hints.h"

#include <QChart>
#include <QMouseEvent>
#include <QString>
#include <QToolTip>
#include <QXYSeries>

namespace irx::chart {

std::optional<HitPoint> nearestPoint(QChart& chart, QPointF at,
                                     std::span<const DrawnSeries> drawn) {
    if (!chart.plotArea()
             .adjusted(-kHintRadius, -kHintRadius, kHintRadius, kHintRadius)
             .contains(at)) {
        return std::nullopt;
    }
    qreal nearest = kHintRadius * kHintRadius;
    std::optional<HitPoint> found;
    for (const DrawnSeries& candidate : drawn) {
        for (const QPointF& point : candidate.series->points()) {
            const QPointF d = chart.mapToPosition(point, candidate.series) - at;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            // A later point as near as the nearest so far wins, as it is drawn over it.
            if (distance <= nearest) {
                nearest = distance;
                found = HitPoint{candidate.kind, point};
            }
        }
    }
    return found;
}

void showHintTip(QWidget* viewport, const QMouseEvent& event, const QString& hint) {
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip stays while the mouse keeps within the hint's reach of the point.
    const QPoint at = event.position().toPoint();
    const int r = static_cast<int>(kHintRadius);
    QToolTip::showText(event.globalPosition().toPoint(), hint, viewport,
                       QRect(at - QPoint(r, r), QSize(2 * r, 2 * r)));
}

}  // namespace irx::chart
