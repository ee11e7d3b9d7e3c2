/*
 * Thins a run of points to the few that shape its drawn line: within each pixel column, the first,
 * lowest, highest and last point of each kind. One template makes the pass and yields indexes with
 * their columns; the public functions differ in how they tell a point's kind and whether they
 * return indexes or copied points. The xs must be in ascending order, since a column is closed as
 * soon as its kind moves to another.
 */
#include "chart/decimation.h"

#include <algorithm>
#include <array>

namespace irx::chart {
namespace {

// Kinds index an array of this size, so every PointKind value passed in must be below it.
constexpr std::size_t kKinds = 4;

// One pass over the points: each kind keeps the first, lowest, highest and last of its points in
// the column at hand, and hands them on, in their order, once a point of it falls into another.
template <typename KindOf>
std::vector<KeptPoint> decimate(std::span<const double> xs, std::span<const double> ys,
                                std::size_t columns, KindOf kindOf) {
    std::vector<KeptPoint> kept;
    // front() and back() below need at least one point.
    if (xs.empty())
        return kept;
    const PixelColumns pixels(xs.front(), xs.back(), columns);

    struct Column {
        bool open = false;
        std::size_t column = 0;
        std::size_t first = 0, lowest = 0, highest = 0, last = 0;
    };
    std::array<Column, kKinds> open{};
    // Sorting restores drawing order and unique drops repeats: first 10, lowest 12, highest 11,
    // last 13 gives 10, 11, 12, 13, while a lone point is kept once.
    auto close = [&](Column& c) {
        std::array<std::size_t, 4> picks{c.first, c.lowest, c.highest, c.last};
        std::sort(picks.begin(), picks.end());
        const auto end = std::unique(picks.begin(), picks.end());
        for (auto pick = picks.begin(); pick != end; ++pick)
            kept.push_back({*pick, c.column});
        c.open = false;
    };

    kept.reserve(4 * pixels.count());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        Column& c = open[static_cast<std::size_t>(kindOf(i))];
        const std::size_t column = pixels.of(xs[i]);
        if (c.open && c.column != column)
            close(c);
        if (!c.open) {
            c = {true, column, i, i, i, i};
            continue;
        }
        // Strict comparisons keep the earliest of equal values.
        if (ys[i] < ys[c.lowest])
            c.lowest = i;
        if (ys[i] > ys[c.highest])
            c.highest = i;
        c.last = i;
    }
    // No later point closes these columns. Across kinds the result is therefore not sorted by
    // index, only within each kind.
    for (Column& c : open) {
        if (c.open)
            close(c);
    }
    return kept;
}

}  // namespace

PixelColumns::PixelColumns(double firstX, double lastX, std::size_t columns)
    : x0_(firstX), width_(lastX - firstX), columns_(std::max<std::size_t>(columns, 1)) {}

// With 800 columns, 3200 points stay as they are and 3201 are worth thinning.
bool WorthDecimating(std::size_t points, std::size_t columns) {
    return points > 4 * std::max<std::size_t>(columns, 1);
}

std::vector<KeptPoint> DecimatedIndexes(std::span<const double> xs, std::span<const double> ys,
                                        std::span<const PointKind> kinds, std::size_t columns) {
    return decimate(xs, ys, columns, [kinds](std::size_t i) { return kinds[i]; });
}

std::vector<PlotPoint> DecimateForColumns(std::span<const double> xs, std::span<const double> ys,
                                          std::size_t columns) {
    std::vector<PlotPoint> points;
    for (const KeptPoint& kept :
         decimate(xs, ys, columns, [](std::size_t) { return PointKind::Ohms; })) {
        points.push_back({xs[kept.index], ys[kept.index], PointKind::Ohms});
    }
    return points;
}

std::vector<PlotPoint> DecimateForColumns(std::span<const double> xs, std::span<const double> ys,
                                          std::span<const PointKind> kinds, std::size_t columns) {
    std::vector<PlotPoint> points;
    for (const KeptPoint& kept : DecimatedIndexes(xs, ys, kinds, columns))
        points.push_back({xs[kept.index], ys[kept.index], kinds[kept.index]});
    return points;
}

}  // namespace irx::chart
