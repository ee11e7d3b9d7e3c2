#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace irx::chart {

// Points per page when the window opens.
inline constexpr std::int32_t kStartPointsPerPage = 100;

// The points on one page: indexes [begin, end) into the plotted points.
struct PageSlice {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t size() const { return end - begin; }
    bool operator==(const PageSlice&) const = default;
};

// A range of the horizontal axis.
struct AxisRange {
    double min = 0;
    double max = 0;

    bool operator==(const AxisRange&) const = default;
};

// Pages of M points: ceil(points / M), and always at least one; M = 0 is one page of all points.
std::size_t PageCount(std::size_t points, std::int32_t perPage);

// The points shown on a page (pages count from 1); with M = 0 all of them.
PageSlice PageSliceOf(std::size_t page, std::size_t points, std::int32_t perPage);

// The horizontal axis of a page, from the X values (ascending) of all plotted points: from the
// page's first X to its last. A last page of k < M points keeps the scale of a full page and runs
// to first + (last - first) * M / k. A page that gives no width (no points, one point, equal
// X values) runs from its first X (1 when empty) over M - 1 units (one unit without paging), so
// the chart still has an axis and a lone point starts the page as a full one would.
AxisRange PageAxis(std::span<const double> xs, std::size_t page, std::int32_t perPage);
// The same for `points` X values that `xAt` gives by index, reading only the page's first and
// last.
AxisRange PageAxis(std::size_t points, const std::function<double(std::size_t)>& xAt,
                   std::size_t page, std::int32_t perPage);

// Points per page and the current page, which stays between 1 and the page count as the point
// count or the points per page change.
class Pager {
  public:
    std::int32_t pointsPerPage() const { return perPage_; }
    // 0 turns paging off; a negative count is refused with std::invalid_argument and the old
    // count kept.
    void setPointsPerPage(std::int32_t perPage);

    std::size_t pointCount() const { return points_; }
    void setPointCount(std::size_t points);
    // No points, but the page stays what it was (past the page count, it may be) until points
    // come again and setPointCount brings it within range: a chart the user emptied keeps its
    // place.
    void emptyKeepingPage() { points_ = 0; }

    std::size_t page() const { return page_; }
    // A page past the last gives the last page, one before the first gives page 1.
    void setPage(std::size_t page);

    std::size_t pageCount() const { return PageCount(points_, perPage_); }
    bool onLastPage() const { return page_ == pageCount(); }
    PageSlice slice() const { return PageSliceOf(page_, points_, perPage_); }

  private:
    std::int32_t perPage_ = kStartPointsPerPage;
    std::size_t points_ = 0;
    std::size_t page_ = 1;
};

}  // namespace irx::chart
