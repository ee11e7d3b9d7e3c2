#pragma once

#include <QPointF>

class QChart;

namespace irx::chart {

// A drag with the right button pans the chart; a right click without a drag is the menu's.
class ChartPan {
  public:
    // The right button went down at `at`.
    void press(QPointF at);
    // The right button is down.
    bool active() const { return panning_; }
    // Scrolls `chart` by the mouse's move since the last position seen.
    void move(QChart& chart, QPointF at);
    // The right button came up: true when the press was a click and not a drag.
    bool release();

  private:
    QPointF from_;
    bool panning_ = false;
    bool panned_ = false;
};

}  // namespace irx::chart
