#include "chart/table_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chart/axis_scales.h"
#include "chart/decimation.h"
#include "chart/page_lines.h"
#include "chart/reading_points.h"
#include "plotted_points.h"

namespace irx::chart {
namespace {

// The units as the table holds them (GBK): plain and mega ohms, volts, and one the chart does not
// plot.
constexpr std::array<std::string_view, 4> kUnits = {"\xA6\xB8", "M\xA6\xB8", "V", "A"};
constexpr std::array<std::string_view, 3> kFunctions = {"IR:500V 20G\xA6\xB8", "DCV  600V",
                                                        "IR:1000V 40G\xA6\xB8"};

// A small generator, so that the tables are the same on every run.
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed) {}
    unsigned roll(unsigned sides) {
        state_ = state_ * 1103515245U + 12345U;
        return (state_ >> 16) % sides;
    }

  private:
    unsigned state_;
};

struct TableShape {
    const char* what;
    std::size_t records;
    unsigned seed;
    bool restarts;        // the numbers start again now and then (files opened one after another)
    unsigned runLength;   // records between changes of unit and function
    unsigned noiseEvery;  // one record in this many does not plot (no number, an unknown unit)
};

// Readings of the meter's shapes: numbers of both signs, zero, overloads (for long stretches
// now and then, off the scale), and a few records the chart leaves out.
recording::MeasurementTable tableOf(const TableShape& shape) {
    recording::MeasurementTable table;
    Dice dice(shape.seed);
    std::int32_t no = 0;
    std::size_t unit = 0, function = 0;
    bool offScale = false;
    for (std::size_t row = 0; row < shape.records; ++row) {
        if (shape.restarts && dice.roll(1500) == 0)
            no = static_cast<std::int32_t>(dice.roll(400));
        no += static_cast<std::int32_t>(dice.roll(3) == 0 ? 0 : 1);
        if (dice.roll(shape.runLength) == 0) {
            unit = dice.roll(3);
            function = dice.roll(static_cast<unsigned>(kFunctions.size()));
            offScale = dice.roll(4) == 0;
        }
        std::string value;
        switch (offScale ? dice.roll(12) % 2 * 3 : dice.roll(12)) {
            case 0:
                value = "0L";
                break;
            case 1:
                value = "-0.000";
                break;
            case 2:
                value = "-" + std::to_string(dice.roll(50)) + ".5";
                break;
            default:
                value = std::to_string(dice.roll(2000)) + "." + std::to_string(dice.roll(1000));
        }
        recording::RecordView record;
        record.no = no;
        record.value = value;
        record.unit = kUnits[unit];
        record.vRange = kFunctions[function];
        if (dice.roll(shape.noiseEvery) == 0) {
            if (dice.roll(2) == 0) {
                record.no.reset();
            } else {
                record.unit = kUnits[3];
            }
        }
        table.append(record);
    }
    return table;
}

const TableShape kShapes[] = {
    {"in order, long runs", 20'000, 1, false, 3000, 50},
    {"in order, a change every few records", 6'000, 2, false, 4, 7},
    {"numbers that start again", 20'000, 3, true, 500, 30},
    {"a few records", 37, 4, false, 5, 6},
};

void PrintTo(const TableShape& shape, std::ostream* out) {
    *out << shape.what;
}

// The table's points as PlottedPoints holds them: what TablePoints has to give without a copy.
PlottedPoints heldPoints(const recording::MeasurementTable& table) {
    PlottedPoints points;
    AddRows(table, 0, table.size(), ".", points);
    return points;
}

// The points read in uneven batches, as the window reads them.
TablePoints readInBatches(const recording::MeasurementTable& table) {
    TablePoints points(table, ".");
    for (std::size_t to = 0; to < table.size(); to += 777)
        points.readRows(to);
    points.readRows(table.size());
    points.order();
    points.summarize(table.size());
    return points;
}

// A decimated page as it was drawn from every point: each reading's line start found among all
// the page's readings, then the points DecimatedIndexes keeps.
PageLines decimatedFromEveryPoint(const PlottedPoints& points, PageSlice slice,
                                  std::size_t columns) {
    const auto part = [&](auto all) { return all.subspan(slice.begin, slice.size()); };
    const std::span<const double> xs = part(points.xs());
    const std::span<const double> ys = part(points.ys());
    const std::span<const PointKind> kinds = part(points.kinds());
    const std::span<const std::uint32_t> functions = part(points.functions());
    std::vector<bool> starts(slice.size());
    LineBreaks breaks;
    for (std::size_t i = 0; i < slice.size(); ++i)
        starts[i] = breaks.startsLine(kinds[i], functions[i]);
    PageLines lines;
    std::array<std::optional<std::size_t>, 2> lastColumn;
    for (const KeptPoint& kept : DecimatedIndexes(xs, ys, kinds, columns)) {
        const std::size_t i = kept.index;
        const PointKind kind = kinds[i];
        if (kind == PointKind::OhmsOverload || kind == PointKind::VoltsOverload) {
            (kind == PointKind::OhmsOverload ? lines.ohmOverloads : lines.voltOverloads)
                .push_back(xs[i]);
            continue;
        }
        const bool volts = kind == PointKind::Volts;
        std::optional<std::size_t>& last = lastColumn[volts ? 1 : 0];
        std::vector<Line>& quantity = volts ? lines.volts : lines.ohms;
        if (!last || (starts[i] && kept.column >= *last + 2))
            quantity.emplace_back();
        quantity.back().push_back({xs[i], ys[i]});
        last = kept.column;
    }
    return lines;
}

class TablePointsTest : public ::testing::TestWithParam<TableShape> {};

TEST_P(TablePointsTest, GiveThePointsPlottedPointsHolds) {
    const recording::MeasurementTable table = tableOf(GetParam());
    const PlottedPoints held = heldPoints(table);
    const TablePoints points = readInBatches(table);
    ASSERT_EQ(points.size(), held.size());
    EXPECT_TRUE(points.inOrder());
    EXPECT_TRUE(points.summarized());
    std::vector<SourcePoint> read;
    points.read(0, points.size(), [&](std::size_t index, const SourcePoint& point) {
        EXPECT_EQ(index, read.size());
        read.push_back(point);
    });
    for (std::size_t i = 0; i < held.size(); ++i) {
        ASSERT_EQ(read[i], held.pointAt(i)) << "at " << i;
        ASSERT_EQ(points.pointAt(i), held.pointAt(i)) << "at " << i;
        ASSERT_EQ(points.xAt(i), held.xAt(i)) << "at " << i;
        ASSERT_EQ(points.rowAt(i), held.rowOf(i)) << "at " << i;
    }
}

// The summaries of blocks and the function changes, for ranges that start and end anywhere.
TEST_P(TablePointsTest, SummarizeAnyRangeAsItsPointsDo) {
    const recording::MeasurementTable table = tableOf(GetParam());
    const PlottedPoints held = heldPoints(table);
    const TablePoints points = readInBatches(table);
    Dice dice(GetParam().seed);
    const auto size = static_cast<unsigned>(points.size());
    std::vector<PageSlice> ranges = {{0, points.size()}, {0, 0}, {1, points.size()}};
    for (int i = 0; i < 200; ++i) {
        const std::size_t a = dice.roll(size + 1), b = dice.roll(size + 1);
        ranges.push_back({std::min(a, b), std::max(a, b)});
    }
    for (const PageSlice range : ranges) {
        SCOPED_TRACE(::testing::Message() << range.begin << " to " << range.end);
        const RangeSummary expected = held.summary(range.begin, range.end);
        const RangeSummary got = points.summary(range.begin, range.end);
        EXPECT_EQ(got.kinds, expected.kinds);
        const PageExtents& e = expected.extents;
        EXPECT_EQ(got.extents.hasVolts(), e.hasVolts());
        EXPECT_EQ(FitOhmScale(got.extents), FitOhmScale(e));
        EXPECT_EQ(FitVoltScale(got.extents), FitVoltScale(e));
        if (range.begin > 0) {
            EXPECT_EQ(points.functionChanges(range.begin, range.end),
                      held.functionChanges(range.begin, range.end));
        }
    }
}

// A page of the whole table and pages of many points, decimated for a few widths, come out as
// they did when every point was read.
TEST_P(TablePointsTest, DecimateAPageAsFromEveryPoint) {
    const recording::MeasurementTable table = tableOf(GetParam());
    const PlottedPoints held = heldPoints(table);
    const TablePoints points = readInBatches(table);
    const std::size_t size = points.size();
    for (const std::size_t columns : {1, 7, 100, 359}) {
        for (const PageSlice slice : {PageSlice{0, size}, PageSlice{size / 3, size - size / 5},
                                      PageSlice{size / 2, size / 2 + 1}}) {
            SCOPED_TRACE(::testing::Message()
                         << columns << " columns, points " << slice.begin << " to " << slice.end);
            const PageLines expected = decimatedFromEveryPoint(held, slice, columns);
            EXPECT_EQ(DecimatedPageLines(held, slice, columns), expected);
            EXPECT_EQ(DecimatedPageLines(points, slice, columns), expected);
        }
    }
}

// The breaks a decimated page finds from its columns' summaries, where the readings either side
// lie two columns apart or more: 300 readings, three a column in 100 columns.
TEST(TablePoints, DecimatedBreaksAreThoseOfEveryPoint) {
    struct Case {
        const char* what;
        std::function<PointKind(int no)> kind;
        std::function<std::uint32_t(int no)> function;
    };
    const auto sameTest = [](int) { return std::uint32_t{1}; };
    const std::vector<Case> cases = {
        {"volts between, an ohm overload among them",
         [](int no) {
             if (no == 45)
                 return PointKind::OhmsOverload;
             return no > 30 && no <= 60 ? PointKind::Volts : PointKind::Ohms;
         },
         sameTest},
        {"volts between, the overload in the column after the last resistance",
         [](int no) {
             if (no == 32)
                 return PointKind::OhmsOverload;
             return no > 30 && no <= 60 ? PointKind::Volts : PointKind::Ohms;
         },
         sameTest},
        {"volts between, the overload in the column of the next resistance",
         [](int no) {
             if (no == 61)
                 return PointKind::OhmsOverload;
             return no > 30 && no <= 61 ? PointKind::Volts : PointKind::Ohms;
         },
         sameTest},
        {"volts between, a volt overload among them",
         [](int no) {
             if (no == 45)
                 return PointKind::VoltsOverload;
             return no > 30 && no <= 60 ? PointKind::Volts : PointKind::Ohms;
         },
         sameTest},
        {"volts of another test between",
         [](int no) { return no > 30 && no <= 60 ? PointKind::Volts : PointKind::Ohms; },
         [](int no) { return std::uint32_t{no > 30 && no <= 60 ? 2U : 1U}; }},
        {"the test changes at the next resistance",
         [](int no) { return no > 30 && no <= 60 ? PointKind::Volts : PointKind::Ohms; },
         [](int no) { return std::uint32_t{no > 60 ? 2U : 1U}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlottedPoints points;
        for (int no = 1; no <= 300; ++no) {
            const PointKind kind = c.kind(no);
            const bool overload =
                kind == PointKind::OhmsOverload || kind == PointKind::VoltsOverload;
            points.add({double(no), overload ? std::numeric_limits<double>::infinity() : no, kind},
                       0, c.function(no));
        }
        const PageSlice page{0, points.size()};
        const PageLines expected = decimatedFromEveryPoint(points, page, 100);
        EXPECT_EQ(DecimatedPageLines(points, page, 100), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePointsTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<TableShape>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

recording::RecordView numbered(std::int32_t no) {
    recording::RecordView record;
    record.no = no;
    record.value = "1.5";
    record.unit = kUnits[0];
    return record;
}

// A second file opened on the first and recording on past both, read as the window reads them:
// the points in order wait, then merge, and the merge tells where the points changed.
TEST(TablePoints, MergeASecondFileAndAppendInOrderAgain) {
    recording::MeasurementTable table;
    for (std::int32_t no : {1, 2, 3, 1, 2, 3})
        table.append(numbered(no));
    TablePoints points(table, ".");
    points.readRows(3);
    points.markShown();
    points.readRows(6);
    EXPECT_FALSE(points.inOrder());
    EXPECT_FALSE(points.summarized()) << "the points that wait are not summarized";
    points.order();
    EXPECT_TRUE(points.inOrder());
    EXPECT_EQ(points.firstChange(), 1U) << "the first file's 1 stays where it was";
    points.summarize(100);
    EXPECT_TRUE(points.summarized());
    points.markShown();
    table.append(numbered(4));
    points.readRows(table.size());
    EXPECT_TRUE(points.inOrder());
    EXPECT_TRUE(points.summarized());
    EXPECT_EQ(points.firstChange(), 6U);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < points.size(); ++i)
        rows.push_back(points.rowAt(i));
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 3, 1, 4, 2, 5, 6}));
}

// Readings numbered from where they were before a big file was opened come one at a time after
// it, each put in its place as the window does: among equal numbers after those already there.
// The first one out of order has the points in order listed first, a slice at a time.
TEST(TablePoints, PutEachReadingAfterABigTableInItsPlace) {
    recording::MeasurementTable table;
    for (std::int32_t no = 1; no <= 5000; ++no)
        table.append(numbered(no));
    TablePoints points(table, ".");
    points.readRows(table.size());
    for (std::int32_t no : {17, 17, 4999, 1, 5000, 6000, 2}) {
        table.append(numbered(no));
        points.readRows(table.size());
        // The points in order listed a few words at a time, readings coming meanwhile.
        for (int slice = 0; points.listing() && slice < 3; ++slice) {
            points.listSome(10);
            table.append(numbered(no + 1));
            points.readRows(table.size());
        }
        points.order();
        points.summarize(table.size());
        ASSERT_TRUE(points.inOrder());
    }
    const PlottedPoints held = heldPoints(table);
    ASSERT_EQ(points.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        ASSERT_EQ(points.rowAt(i), held.rowOf(i)) << "at " << i;
    const RangeSummary got = points.summary(0, points.size());
    const RangeSummary expected = held.summary(0, held.size());
    EXPECT_EQ(got.kinds, expected.kinds);
    EXPECT_EQ(FitOhmScale(got.extents), FitOhmScale(expected.extents));
}

// Delete Graphic starts the chart again from the next record; Delete Data from none.
TEST(TablePoints, RestartFromARowOn) {
    recording::MeasurementTable table;
    for (std::int32_t no = 1; no <= 200; ++no)
        table.append(numbered(no));
    TablePoints points(table, ".");
    points.readRows(table.size());
    points.restart(table.size());
    EXPECT_EQ(points.size(), 0U);
    EXPECT_EQ(points.firstChange(), 0U);
    for (std::int32_t no = 201; no <= 330; ++no)
        table.append(numbered(no));
    points.readRows(table.size());
    ASSERT_EQ(points.size(), 130U);
    EXPECT_EQ(points.xAt(0), 201);
    EXPECT_EQ(points.rowAt(129), 329U);
    EXPECT_EQ(points.summary(0, 130).of(PointKind::Ohms).last, 129U);
}

}  // namespace
}  // namespace irx::chart
