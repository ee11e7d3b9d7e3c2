#include "chart/page_lines.h"

#include <span>
#include <utility>

#include "chart/decimation.h"

namespace irx::chart {
namespace {

bool isOverload(PointKind kind) {
    return kind == PointKind::OhmsOverload || kind == PointKind::VoltsOverload;
}

std::size_t quantityOf(PointKind kind) {
    return kind == PointKind::Volts || kind == PointKind::VoltsOverload ? 1 : 0;
}

// Adds a reading to its quantity's lines: to the last line, or as a new one.
void addReading(PageLines& lines, PointKind kind, LinePoint point, bool newLine) {
    const bool volts = quantityOf(kind) == 1;
    std::vector<Line>& quantity = volts ? lines.volts : lines.ohms;
    if (quantity.empty() && !newLine)
        (volts ? lines.voltsContinue : lines.ohmsContinue) = true;
    if (quantity.empty() || newLine)
        quantity.emplace_back();
    quantity.back().push_back(point);
}

void addOverload(PageLines& lines, PointKind kind, double x) {
    (kind == PointKind::VoltsOverload ? lines.voltOverloads : lines.ohmOverloads).push_back(x);
}

}  // namespace

bool LineBreaks::startsLine(PointKind kind, std::uint32_t function) {
    if (function_ && *function_ != function)
        open_ = {};
    function_ = function;
    bool& open = open_[quantityOf(kind)];
    if (isOverload(kind)) {
        open = false;
        return false;
    }
    return !std::exchange(open, true);
}

PageLines PageLinesOf(const PlottedPoints& points, std::size_t begin, std::size_t end,
                      LineBreaks& breaks) {
    PageLines lines;
    const std::span<const double> xs = points.xs();
    const std::span<const double> ys = points.ys();
    const std::span<const PointKind> kinds = points.kinds();
    const std::span<const std::uint32_t> functions = points.functions();
    for (std::size_t i = begin; i < end; ++i) {
        const bool starts = breaks.startsLine(kinds[i], functions[i]);
        if (isOverload(kinds[i])) {
            addOverload(lines, kinds[i], xs[i]);
        } else {
            addReading(lines, kinds[i], {xs[i], ys[i]}, starts);
        }
    }
    return lines;
}

PageLines DecimatedPageLines(const PlottedPoints& points, PageSlice slice, std::size_t columns) {
    const std::span<const double> xs = points.xs().subspan(slice.begin, slice.size());
    const std::span<const double> ys = points.ys().subspan(slice.begin, slice.size());
    const std::span<const PointKind> kinds = points.kinds().subspan(slice.begin, slice.size());
    const std::span<const std::uint32_t> functions =
        points.functions().subspan(slice.begin, slice.size());

    // Where each reading of the page starts a line, before any point is left out.
    std::vector<bool> starts(slice.size());
    LineBreaks breaks;
    for (std::size_t i = 0; i < slice.size(); ++i)
        starts[i] = breaks.startsLine(kinds[i], functions[i]);

    // Points of a kind kept in different columns are neighbours among all readings of that kind
    // (the last of one column, the first of the next), so a break between them is the later
    // one's own.
    PageLines lines;
    std::array<std::optional<std::size_t>, 2> lastColumn;
    for (const KeptPoint& kept : DecimatedIndexes(xs, ys, kinds, columns)) {
        const std::size_t i = kept.index;
        if (isOverload(kinds[i])) {
            addOverload(lines, kinds[i], xs[i]);
            continue;
        }
        std::optional<std::size_t>& last = lastColumn[quantityOf(kinds[i])];
        addReading(lines, kinds[i], {xs[i], ys[i]},
                   !last || (starts[i] && kept.column >= *last + 2));
        last = kept.column;
    }
    return lines;
}

}  // namespace irx::chart
