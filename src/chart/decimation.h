#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "chart/reading_points.h"

namespace irx::chart {

// A page of far more points than the plot has pixel columns (paging off, or a large page) is
// drawn from at most four points per column: the first, lowest, highest and last of the points
// that fall into it, in their order. The line drawn through them covers the same pixels as the
// line through all points, at a cost that no longer grows with the table.
std::vector<PlotPoint> DecimateForColumns(std::span<const double> xs, std::span<const double> ys,
                                          std::size_t columns);
// The same for points of several kinds, each kind on its own (the envelope of one series never
// takes points of another) in one pass over them; the points of each kind stay in their order.
std::vector<PlotPoint> DecimateForColumns(std::span<const double> xs, std::span<const double> ys,
                                          std::span<const PointKind> kinds, std::size_t columns);

// The pixel columns of a page, from its first X to its last: the column an X falls into. A page
// without width is one column.
class PixelColumns {
  public:
    PixelColumns(double firstX, double lastX, std::size_t columns);
    std::size_t count() const { return columns_; }
    std::size_t of(double x) const {
        if (!(width_ > 0))
            return 0;
        const auto column =
            static_cast<std::size_t>((x - x0_) / width_ * static_cast<double>(columns_));
        return std::min(column, columns_ - 1);
    }

  private:
    double x0_;
    double width_;
    std::size_t columns_;
};

// A point a decimation keeps: its index among the points given, and the pixel column it falls in.
struct KeptPoint {
    std::size_t index = 0;
    std::size_t column = 0;

    bool operator==(const KeptPoint&) const = default;
};

// The points of several kinds that DecimateForColumns keeps, with their columns.
std::vector<KeptPoint> DecimatedIndexes(std::span<const double> xs, std::span<const double> ys,
                                        std::span<const PointKind> kinds, std::size_t columns);

// Whether a page of this many points is worth decimating for a plot this many columns wide.
bool WorthDecimating(std::size_t points, std::size_t columns);

}  // namespace irx::chart
