#include "chart/decimation.h"

#include <algorithm>
#include <array>

namespace irx::chart {

bool WorthDecimating(std::size_t points, std::size_t columns) {
    return points > 4 * std::max<std::size_t>(columns, 1);
}

std::vector<PlotPoint> DecimateForColumns(std::span<const double> xs, std::span<const double> ys,
                                          std::size_t columns) {
    std::vector<PlotPoint> kept;
    if (xs.empty())
        return kept;
    columns = std::max<std::size_t>(columns, 1);
    const double x0 = xs.front();
    const double width = xs.back() - x0;
    auto columnOf = [&](double x) {
        if (!(width > 0))
            return std::size_t{0};
        const auto column =
            static_cast<std::size_t>((x - x0) / width * static_cast<double>(columns));
        return std::min(column, columns - 1);
    };

    kept.reserve(4 * columns);
    std::size_t i = 0;
    while (i < xs.size()) {
        const std::size_t column = columnOf(xs[i]);
        const std::size_t first = i;
        std::size_t lowest = i;
        std::size_t highest = i;
        for (++i; i < xs.size() && columnOf(xs[i]) == column; ++i) {
            if (ys[i] < ys[lowest])
                lowest = i;
            if (ys[i] > ys[highest])
                highest = i;
        }
        std::array<std::size_t, 4> picks{first, lowest, highest, i - 1};
        std::sort(picks.begin(), picks.end());
        const auto end = std::unique(picks.begin(), picks.end());
        for (auto pick = picks.begin(); pick != end; ++pick)
            kept.push_back({xs[*pick], ys[*pick]});
    }
    return kept;
}

}  // namespace irx::chart
