#pragma once

#include "chart/axis_scales.h"
#include "chart/page_lines.h"
#include "chart/paging_rules.h"
#include "chart/point_source.h"
#include "chart/reading_points.h"

namespace irx::chart {

class TrendChartView;

// Draws pages of plotted points into a trend chart: the readings as lines that break at an
// overload or another function, a page of far more points than the plot has pixel columns from
// its envelope, and the page's view fitted to its readings. The window's chart and a chart rendered
// for a file both draw this way.
class PagePlotter {
  public:
    explicit PagePlotter(TrendChartView& view) : view_(view) {}

    // Shows points [slice.begin, slice.end) over `horizontal`. When the page drawn last only
    // gained points at its end (points.firstChange() tells) and its scales stay, the new points
    // are appended instead of the page being drawn again.
    void show(const PointSource& points, PageSlice slice, AxisRange horizontal);
    // Empties the series; the view keeps its axes.
    void clear();

    const PageExtents& extents() const { return extents_; }

  private:
    TrendChartView& view_;
    PageSlice drawn_;
    bool decimated_ = false;
    PageExtents extents_;  // of the points drawn
    LineBreaks breaks_;    // after the points drawn, for lines that go on
    OhmScale ohms_ = kDefaultOhmScale;
    VoltScale volts_ = kDefaultVoltScale;
};

}  // namespace irx::chart
