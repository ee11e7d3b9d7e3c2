#include "chart/page_lines.h"

#include <algorithm>
#include <array>
#include <optional>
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

// The first, lowest, highest and last point of a kind, as its KindSpan names them.
using SpanEnds = std::array<PlotPoint, 4>;

// The points of a page that fall into one pixel column, and the ends of each kind's.
struct ColumnPoints {
    std::size_t column = 0;
    RangeSummary points;
    std::array<SpanEnds, 4> ends;  // by PointKind

    void add(std::size_t index, const PlotPoint& point) {
        points.add(index, point);
        const auto kind = static_cast<std::size_t>(point.kind);
        const KindSpan& span = points.kinds[kind];
        SpanEnds& at = ends[kind];
        if (span.first == index)
            at[0] = point;
        if (span.lowest == index)
            at[1] = point;
        if (span.highest == index)
            at[2] = point;
        at[3] = point;
    }
    // The ends of a column summarized rather than read.
    void findEnds(const PointSource& source) {
        for (std::size_t kind = 0; kind < ends.size(); ++kind) {
            const KindSpan& span = points.kinds[kind];
            if (span.empty())
                continue;
            ends[kind] = {source.pointAt(span.first).point, source.pointAt(span.lowest).point,
                          source.pointAt(span.highest).point, source.pointAt(span.last).point};
        }
    }
};

// The points a decimation keeps of one kind in a column, in their order: its first, lowest,
// highest and last, each once.
struct KeptPoints {
    std::array<std::size_t, 4> index{};
    std::array<PlotPoint, 4> point{};
    std::size_t count = 0;
};

KeptPoints keptOf(const ColumnPoints& column, PointKind kind) {
    KeptPoints kept;
    const KindSpan& span = column.points.of(kind);
    if (span.empty())
        return kept;
    const SpanEnds& ends = column.ends[static_cast<std::size_t>(kind)];
    std::array<std::pair<std::size_t, PlotPoint>, 4> picks{{{span.first, ends[0]},
                                                            {span.lowest, ends[1]},
                                                            {span.highest, ends[2]},
                                                            {span.last, ends[3]}}};
    std::sort(picks.begin(), picks.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, point] : picks) {
        if (kept.count > 0 && kept.index[kept.count - 1] == index)
            continue;
        kept.index[kept.count] = index;
        kept.point[kept.count] = point;
        ++kept.count;
    }
    return kept;
}

// Up to this many points a column, reading every point in order costs less than finding where
// each column starts and reading the summaries between.
constexpr std::size_t kReadPointsPerColumn = 256;

// The page's columns that hold points, in order. The points are in X order, so each column's
// are a run of indexes, found by its X alone.
std::vector<ColumnPoints> columnsOf(const PointSource& points, PageSlice slice,
                                    std::size_t columns) {
    const PixelColumns pixels(points.xAt(slice.begin), points.xAt(slice.end - 1), columns);
    std::vector<ColumnPoints> shown;
    shown.reserve(std::min(slice.size(), pixels.count()));
    if (slice.size() <= kReadPointsPerColumn * pixels.count()) {
        points.read(slice.begin, slice.end, [&](std::size_t index, const SourcePoint& p) {
            const std::size_t column = pixels.of(p.point.x);
            if (shown.empty() || shown.back().column != column)
                shown.push_back({column, {}, {}});
            shown.back().add(index, p.point);
        });
        return shown;
    }
    for (std::size_t begin = slice.begin; begin < slice.end;) {
        const std::size_t column = pixels.of(points.xAt(begin));
        std::size_t low = begin + 1;
        std::size_t high = slice.end;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (pixels.of(points.xAt(middle)) == column) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        shown.push_back({column, points.summary(begin, low), {}});
        shown.back().findEnds(points);
        begin = low;
    }
    return shown;
}

// Whether the line of `kind` breaks between its readings `before` (in column `from` of `shown`)
// and `after` (in column `to`), with none of its readings between them: at a change of function
// up to `after`, or at an overload of its quantity between the two.
bool breaksBetween(const PointSource& points, const std::vector<ColumnPoints>& shown,
                   PointKind kind, std::size_t before, std::size_t from, std::size_t after,
                   std::size_t to) {
    if (points.functionChanges(before + 1, after + 1))
        return true;
    const PointKind overload =
        kind == PointKind::Volts ? PointKind::VoltsOverload : PointKind::OhmsOverload;
    if (const KindSpan& first = shown[from].points.of(overload);
        !first.empty() && first.last > before) {
        return true;
    }
    for (std::size_t c = from + 1; c < to; ++c) {
        if (!shown[c].points.of(overload).empty())
            return true;
    }
    const KindSpan& last = shown[to].points.of(overload);
    return !last.empty() && last.first < after;
}

// The readings of `kind` a decimated page keeps, as lines. A reading that starts a line among
// all the page's readings starts one here too if the reading kept before it lies two columns
// back or more.
void addDecimatedReadings(PageLines& lines, const PointSource& points,
                          const std::vector<ColumnPoints>& shown, PointKind kind) {
    std::optional<std::size_t> lastAt;  // in `shown`, the column of the reading kept last
    std::size_t lastPick = 0;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const KeptPoints kept = keptOf(shown[at], kind);
        for (std::size_t i = 0; i < kept.count; ++i) {
            bool newLine = !lastAt;
            if (lastAt && i == 0 && shown[at].column >= shown[*lastAt].column + 2)
                newLine = breaksBetween(points, shown, kind, lastPick, *lastAt, kept.index[i], at);
            addReading(lines, kind, {kept.point[i].x, kept.point[i].y}, newLine);
            lastAt = at;
            lastPick = kept.index[i];
        }
    }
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

PageLines PageLinesOf(const PointSource& points, std::size_t begin, std::size_t end,
                      LineBreaks& breaks) {
    PageLines lines;
    points.read(begin, end, [&](std::size_t, const SourcePoint& p) {
        const bool starts = breaks.startsLine(p.point.kind, p.function);
        if (isOverload(p.point.kind)) {
            addOverload(lines, p.point.kind, p.point.x);
        } else {
            addReading(lines, p.point.kind, {p.point.x, p.point.y}, starts);
        }
    });
    return lines;
}

PageLines DecimatedPageLines(const PointSource& points, PageSlice slice, std::size_t columns) {
    PageLines lines;
    if (slice.size() == 0)
        return lines;
    const std::vector<ColumnPoints> shown = columnsOf(points, slice, columns);
    for (const PointKind kind : {PointKind::OhmsOverload, PointKind::VoltsOverload}) {
        for (const ColumnPoints& column : shown) {
            const KeptPoints kept = keptOf(column, kind);
            for (std::size_t i = 0; i < kept.count; ++i)
                addOverload(lines, kind, kept.point[i].x);
        }
    }
    for (const PointKind kind : {PointKind::Ohms, PointKind::Volts})
        addDecimatedReadings(lines, points, shown, kind);
    return lines;
}

}  // namespace irx::chart
