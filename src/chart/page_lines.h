#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/paging_rules.h"
#include "chart/point_source.h"
#include "chart/reading_points.h"

namespace irx::chart {

// Follows the points of a page in order and says where the line of each quantity breaks: at an
// overload of that quantity (the meter read no value there) and wherever the function (the test
// and its range) changes. A line never bridges readings that were not measured, nor joins the
// readings of one test to those of another.
class LineBreaks {
  public:
    // Whether a reading starts a new line of its quantity rather than going on with the one
    // drawn. An overload starts none (it is a marker) but ends its quantity's line.
    bool startsLine(PointKind kind, std::uint32_t function);

  private:
    std::optional<std::uint32_t> function_;
    std::array<bool, 2> open_{};  // a line of resistances, of voltages, is open
};

// A reading on a line: X = No, Y in ohms or volts.
struct LinePoint {
    double x = 0;
    double y = 0;

    bool operator==(const LinePoint&) const = default;
};

using Line = std::vector<LinePoint>;

// What a stretch of a page draws: the lines of each quantity, in order, and the X of each
// overload marker.
struct PageLines {
    std::vector<Line> ohms;
    std::vector<Line> volts;
    std::vector<double> ohmOverloads;
    std::vector<double> voltOverloads;
    // The first line of a quantity goes on with the last line drawn before the stretch.
    bool ohmsContinue = false;
    bool voltsContinue = false;

    bool operator==(const PageLines&) const = default;
};

// Points [begin, end) as lines; `breaks` carries on from the points drawn before `begin`, and a
// fresh one starts a page.
PageLines PageLinesOf(const PointSource& points, std::size_t begin, std::size_t end,
                      LineBreaks& breaks);

// A page of far more points than `columns` pixel columns as lines of the points that
// DecimatedIndexes keeps. A break shows only where the readings either side of it lie two
// columns apart or more: a narrower gap would not show, and the many of a dense page would each
// cost a line. Reads the summaries of the page's columns and the points kept, not every point.
PageLines DecimatedPageLines(const PointSource& points, PageSlice slice, std::size_t columns);

}  // namespace irx::chart
