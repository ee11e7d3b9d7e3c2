/*
 * Turns the mouse's positions into steps that scroll the chart, and notes whether any step did, so
 * that release can tell a click from a drag.
 */
#include "chart/chart_pan.h"

#include <QChart>

namespace irx::chart {

void ChartPan::press(QPointF at) {
    panning_ = true;
    panned_ = false;
    from_ = at;
}

void ChartPan::move(QChart& chart, QPointF at) {
    // From (10, 10) to (13, 14) the step is (3, 4), which scrolls by (-3, 4).
    const QPointF step = at - from_;
    from_ = at;
    if (!step.isNull()) {
        // The scene's Y grows downwards, the values' upwards.
        chart.scroll(-step.x(), step.y());
        panned_ = true;
    }
}

bool ChartPan::release() {
    const bool click = panning_ && !panned_;
    panning_ = false;
    return click;
}

}  // namespace irx::chart
