/*
 * Supplies the searches and summaries that page drawing needs from a source of points in X order.
 * The default summary and functionChanges are built on read alone, so a source that can answer
 * faster may override them. Summaries build up point by point or by joining neighbouring ranges,
 * and both ways rely on later indexes being added after earlier ones.
 */
#include "chart/point_source.h"

namespace irx::chart {
namespace {

// The first index in [begin, end) whose X is not `before` the given one.
template <typename Before>
std::size_t partitionX(const PointSource& points, std::size_t begin, std::size_t end,
                       Before before) {
    // Every X below `begin` passes the test and none from `end` on does, which holds only while X
    // ascends. If all pass, the original end is returned.
    while (begin < end) {
        const std::size_t middle = begin + (end - begin) / 2;
        if (before(points.xAt(middle))) {
            begin = middle + 1;
        } else {
            end = middle;
        }
    }
    return begin;
}

}  // namespace

void KindSpan::add(std::size_t index, double y) {
    const auto at = static_cast<std::uint32_t>(index);
    // The first point sets all the fields, so the zeros that low and high start with never take
    // part in a comparison.
    if (empty()) {
        first = last = lowest = highest = at;
        low = high = y;
        return;
    }
    last = at;
    // Strictly lower or higher: of equal readings the first is kept, as the decimation does.
    if (y < low) {
        lowest = at;
        low = y;
    }
    if (y > high) {
        highest = at;
        high = y;
    }
}

void KindSpan::add(const KindSpan& later) {
    if (later.empty())
        return;
    if (empty()) {
        *this = later;
        return;
    }
    last = later.last;
    // On a tie the earlier index stays: a low of 5 at index 3 is not replaced by a 5 at index 12.
    // Overloads, all at infinity, keep their first index as both lowest and highest.
    if (later.low < low) {
        lowest = later.lowest;
        low = later.low;
    }
    if (later.high > high) {
        highest = later.highest;
        high = later.high;
    }
}

void RangeSummary::add(std::size_t index, const PlotPoint& point) {
    kinds[static_cast<std::size_t>(point.kind)].add(index, point.y);
    extents.add(point);
}

void RangeSummary::add(const RangeSummary& later) {
    for (std::size_t kind = 0; kind < kinds.size(); ++kind)
        kinds[kind].add(later.kinds[kind]);
    extents.add(later.extents);
}

RangeSummary PointSource::summary(std::size_t begin, std::size_t end) const {
    RangeSummary summary;
    read(begin, end, [&](std::size_t index, const SourcePoint& p) { summary.add(index, p.point); });
    return summary;
}

bool PointSource::functionChanges(std::size_t from, std::size_t to) const {
    if (from >= to)
        return false;
    // The point before the range is the one the first point is compared with, which is why `from`
    // must be above 0.
    std::uint32_t before = pointAt(from - 1).function;
    bool changes = false;
    read(from, to, [&](std::size_t, const SourcePoint& p) {
        // Comparing neighbours finds a function that changes and then changes back. The flag stays
        // set because read cannot be stopped early.
        changes = changes || p.function != before;
        before = p.function;
    });
    return changes;
}

std::size_t LowerBoundX(const PointSource& points, std::size_t begin, std::size_t end, double x) {
    return partitionX(points, begin, end, [x](double at) { return at < x; });
}

std::size_t UpperBoundX(const PointSource& points, std::size_t begin, std::size_t end, double x) {
    // Over X values 1, 2, 2, 3, searching for 2 gives index 3 here and index 1 from LowerBoundX.
    return partitionX(points, begin, end, [x](double at) { return at <= x; });
}

AxisRange PageAxisOf(const PointSource& points, std::size_t page, std::int32_t perPage) {
    return PageAxis(
        points.size(), [&points](std::size_t index) { return points.xAt(index); }, page, perPage);
}

}  // namespace irx::chart
