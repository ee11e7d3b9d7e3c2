/*
 * Works out which points a page holds and which stretch of the axis it covers. The free functions
 * are pure arithmetic on counts and X values; Pager keeps the current state and clamps its page
 * again through setPage whenever either count changes.
 */
#include "chart/paging_rules.h"

#include <algorithm>
#include <stdexcept>

namespace irx::chart {

std::size_t PageCount(std::size_t points, std::int32_t perPage) {
    if (perPage <= 0 || points == 0)
        return 1;
    const auto m = static_cast<std::size_t>(perPage);
    // Rounds up: 250 points at 100 a page give 349 / 100 = 3 pages.
    return (points + m - 1) / m;
}

PageSlice PageSliceOf(std::size_t page, std::size_t points, std::int32_t perPage) {
    if (perPage <= 0)
        return {0, points};
    const auto m = static_cast<std::size_t>(perPage);
    // Page 0 counts as page 1, and a page past the end gives an empty slice at `points`. Page 3 of
    // 250 points at 100 a page is [200, 250).
    const std::size_t begin = std::min((std::max<std::size_t>(page, 1) - 1) * m, points);
    return {begin, std::min(begin + m, points)};
}

AxisRange PageAxis(std::span<const double> xs, std::size_t page, std::int32_t perPage) {
    return PageAxis(
        xs.size(), [xs](std::size_t index) { return xs[index]; }, page, perPage);
}

AxisRange PageAxis(std::size_t points, const std::function<double(std::size_t)>& xAt,
                   std::size_t page, std::int32_t perPage) {
    const PageSlice slice = PageSliceOf(page, points, perPage);
    const double fullPageSpan = perPage > 1 ? perPage - 1.0 : 1.0;
    if (slice.size() == 0)
        return {1.0, 1.0 + fullPageSpan};

    const double first = xAt(slice.begin);
    const double last = xAt(slice.end - 1);
    AxisRange range{first, last};
    if (perPage > 0 && slice.size() < static_cast<std::size_t>(perPage)) {
        // For 50 points of 100 with X from 201 to 250, the axis runs to 201 + 49 * 100 / 50 = 299.
        range.max = first + (last - first) * perPage / static_cast<double>(slice.size());
    }
    if (!(range.max > range.min))
        range.max = first + fullPageSpan;
    return range;
}

void Pager::setPointsPerPage(std::int32_t perPage) {
    if (perPage < 0)
        throw std::invalid_argument("MaxPointsPerPage must be >= 0");
    perPage_ = perPage;
    // Going from 100 to 200 a page with 250 points leaves 2 pages, so page 3 becomes page 2.
    setPage(page_);
}

void Pager::setPointCount(std::size_t points) {
    points_ = points;
    setPage(page_);
}

void Pager::setPage(std::size_t page) {
    page_ = std::clamp<std::size_t>(page, 1, pageCount());
}

}  // namespace irx::chart
