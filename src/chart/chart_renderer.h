#pragma once

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "chart/chart_image.h"
#include "chart/paging_rules.h"
#include "chart/point_source.h"
#include "chart/reading_points.h"
#include "recording/measurement_table.h"

namespace irx::chart {

class TrendChartView;

// A chart of its own, in no window, showing one page of a table as the window's chart would.
struct RenderedChart {
    std::unique_ptr<TrendChartView> view;
    std::size_t page = 1;  // the page asked for, brought within the page count
    std::size_t pageCount = 1;
    std::size_t points = 0;  // the table's readings that the chart plots, on every page

    RenderedChart();
    RenderedChart(RenderedChart&&) noexcept;
    ~RenderedChart();
};

// Plots page `page` (from 1) of `perPage` points (0: all on one page) of the table's readings,
// whose value texts carry `decimalSep`, on a chart of `size` pixels. Needs a QApplication.
RenderedChart renderChart(const recording::MeasurementTable& table, std::string_view decimalSep,
                          std::size_t page, std::int32_t perPage, QSize size);

// A chart of its own of `size` pixels showing points [slice) over `horizontal`, laid out and
// ready to be drawn. Needs a QApplication.
std::unique_ptr<TrendChartView> renderPage(const PointSource& points, PageSlice slice,
                                           AxisRange horizontal, QSize size);

// Lets the chart lay itself out anew after a change (a caption, another view) before it is
// drawn. Only layout requests are served, not the rest of the event loop.
void layOutNow(TrendChartView& view);

// Writes the chart as drawn now, in `format`, as a picture of `pictureSize` (its own size when
// empty): a larger picture draws the chart at its size scaled up, fonts and lines as well. The
// file is replaced safely; errors throw std::runtime_error as writeBmpFile's do.
void writeChartImage(TrendChartView& view, const QString& fileName, ChartImageFormat format,
                     QSize pictureSize = {});

}  // namespace irx::chart
