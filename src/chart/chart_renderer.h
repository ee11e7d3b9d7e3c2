#pragma once

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "chart/chart_image.h"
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

// Writes the chart as drawn now at its size, in `format`. Errors throw std::runtime_error as
// writeBmpFile's do.
void writeChartImage(TrendChartView& view, const QString& fileName, ChartImageFormat format);

}  // namespace irx::chart
