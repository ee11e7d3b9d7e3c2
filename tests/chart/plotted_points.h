#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "chart/plot_point.h"
#include "chart/point_source.h"
#include "chart/reading_points.h"
#include "recording/measurement_table.h"

namespace irx::chart {

// Plotted points held in memory, X ascending: some 25 bytes a point, as the chart once kept a
// copy of every point. The tests hold TablePoints, which reads its points from the table, to
// what this gives, and use it where a test wants points that are no table's. Points of equal X
// stay in the order they came, so records with repeated numbers (a table loaded and then
// recorded on) keep table order. Each remembers the table row it came from, for the chart's
// hints, and its function, where the lines break.
//
// Points that come in order are appended. One that comes before the last in X waits at the end
// with those after it until the points are next read: then they are sorted among themselves and
// merged into the rest in one pass, so that a table whose numbers start again (two files opened)
// costs a merge rather than an insertion into the middle for each point.
class PlottedPoints final : public PointSource {
  public:
    void add(PlotPoint point, std::size_t row = 0, std::uint32_t function = 0);
    void clear();
    void reserve(std::size_t points);

    // Whether every point is in its place already; reading the points puts them there.
    bool inOrder() const { return inOrder_ == xs_.size(); }

    std::size_t size() const override { return xs_.size(); }
    std::span<const double> xs() const { return ordered().xs_; }
    std::span<const double> ys() const { return ordered().ys_; }
    std::span<const PointKind> kinds() const { return ordered().kinds_; }
    std::span<const std::uint32_t> functions() const { return ordered().functions_; }
    PlotPoint at(std::size_t index) const {
        const PlottedPoints& p = ordered();
        return {p.xs_[index], p.ys_[index], p.kinds_[index]};
    }
    std::size_t rowOf(std::size_t index) const { return ordered().rows_[index]; }

    double xAt(std::size_t index) const override { return ordered().xs_[index]; }
    SourcePoint pointAt(std::size_t index) const override;
    std::size_t rowAt(std::size_t index) const override { return rowOf(index); }
    void read(std::size_t begin, std::size_t end, const Visit& visit) const override;

    // The lowest index whose point is new or moved since markShown(); size() when none is.
    std::size_t firstChange() const override { return ordered().firstChange_; }
    void markShown() { firstChange_ = xs_.size(); }

    // The function number of a record's V_Range text.
    std::uint32_t functionOf(std::optional<std::string_view> vRange) { return ids_.of(vRange); }

  private:
    const PlottedPoints& ordered() const {
        if (!inOrder())
            mergeTail();
        return *this;
    }
    void mergeTail() const;

    // Arrays rather than structs: the axis rules read the X values alone. Mutable, as reading
    // them merges the points that wait.
    mutable std::vector<double> xs_;
    mutable std::vector<double> ys_;
    mutable std::vector<PointKind> kinds_;
    mutable std::vector<std::uint32_t> rows_;  // the table holds at most ten million records
    mutable std::vector<std::uint32_t> functions_;
    mutable std::size_t inOrder_ = 0;  // points [0, inOrder_) are in X order, the rest wait
    mutable std::size_t firstChange_ = 0;
    FunctionIds ids_;
};

// Adds the points of table rows [from, to).
void AddRows(const recording::MeasurementTable& table, std::size_t from, std::size_t to,
             std::string_view decimalSep, PlottedPoints& points);

}  // namespace irx::chart
