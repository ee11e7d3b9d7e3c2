#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "chart/axis_scales.h"
#include "chart/paging_rules.h"
#include "chart/plot_point.h"

namespace irx::chart {

// A plotted point as a page is drawn from it: the reading, its function (where lines break)
// and the table row it came from (for the hints).
struct SourcePoint {
    PlotPoint point;
    std::uint32_t function = 0;
    std::size_t row = 0;

    bool operator==(const SourcePoint&) const = default;
};

// The points of one kind in a range of indexes: the first and the last, and the lowest and the
// highest (the first of equal ones), as a page decimated for its pixel columns keeps them.
struct KindSpan {
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t first = kNone;
    std::uint32_t last = 0;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    double low = 0;
    double high = 0;

    bool empty() const { return first == kNone; }
    void add(std::size_t index, double y);
    // Adds the span of points that all come after this one's.
    void add(const KindSpan& later);

    bool operator==(const KindSpan&) const = default;
};

// What the axes and a decimated page need of a range of points, without the points.
struct RangeSummary {
    std::array<KindSpan, 4> kinds;  // by PointKind
    PageExtents extents;

    const KindSpan& of(PointKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
    void add(std::size_t index, const PlotPoint& point);
    // Adds the summary of points that all come after this one's.
    void add(const RangeSummary& later);
};

// The plotted points a chart page is drawn from, X ascending: points held in memory, or read from
// the table as they are drawn. Indexes count from 0 in X order.
class PointSource {
  public:
    using Visit = std::function<void(std::size_t index, const SourcePoint& point)>;

    virtual ~PointSource() = default;

    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }
    virtual double xAt(std::size_t index) const = 0;
    virtual SourcePoint pointAt(std::size_t index) const = 0;
    virtual std::size_t rowAt(std::size_t index) const = 0;
    // Calls `visit` for each point of [begin, end), in order.
    virtual void read(std::size_t begin, std::size_t end, const Visit& visit) const = 0;
    // The summary of points [begin, end); this one reads every point.
    virtual RangeSummary summary(std::size_t begin, std::size_t end) const;
    // Whether a point of [from, to) has another function than the point before it; `from` > 0.
    virtual bool functionChanges(std::size_t from, std::size_t to) const;

    // The lowest index whose point is new or moved since the points were last shown; size() when
    // none is. Lets the display append what came at the end instead of redrawing the page.
    virtual std::size_t firstChange() const = 0;
};

// The first index in [begin, end) whose X is not below `x`, or above it.
std::size_t LowerBoundX(const PointSource& points, std::size_t begin, std::size_t end, double x);
std::size_t UpperBoundX(const PointSource& points, std::size_t begin, std::size_t end, double x);

// PageAxis for the X values of a source.
AxisRange PageAxisOf(const PointSource& points, std::size_t page, std::int32_t perPage);

}  // namespace irx::chart
