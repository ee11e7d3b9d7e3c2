#pragma once

#include <QRect>

class QScrollArea;
class QWidget;

namespace irx::chart {

class ChartTools;
class TrendChartView;

// Enlarging the chart over its window and restoring it to its place. The rule takes the designed
// window's outer height: a status line under it is not counted, or the rule would shrink the
// window (and enlarge the chart past the visible bottom) on any desktop with a usual title bar.
//
// The window's part, for its host to call when the chart asks to be enlarged or restored: a window
// taller than 600 is first brought down to 564.
void fitWindowForEnlarging(QWidget* window);

// The chart's part: it counts as enlarged while its top edge in the scrolled client area is 50 or
// less; enlarged, it lies at (2, 30) of the client area, 12 narrower and 90 lower than the window.
class ChartEnlarger {
  public:
    // `window` is the window's scroll area, with the chart on its canvas.
    ChartEnlarger(QScrollArea* window, TrendChartView* chart, ChartTools& tools)
        : window_(window), chart_(chart), tools_(tools) {}

    // Enlarges the chart into the visible part of the client area, or restores it to its place
    // when it is enlarged there already; the pictures enlarge and restore change places.
    void toggle();
    // The chart's bounds on the canvas when it was last enlarged; empty until then.
    QRect savedBounds() const { return saved_; }

  private:
    QScrollArea* window_;
    TrendChartView* chart_;
    ChartTools& tools_;
    QRect saved_;
};

}  // namespace irx::chart
