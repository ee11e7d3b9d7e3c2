/*
 * Checks how the readings of a chart page are cut into separate lines for resistance and voltage.
 * Short lists of readings become PlottedPoints numbered from 1, which go either to PageLinesOf,
 * for the lines reading by reading, or to DecimatedPageLines, for lines thinned to a number of
 * columns. As Y equals the reading's number, an expected line can be written as a range of
 * numbers. LineBreaks carries what was drawn from one PageLinesOf call to the next, so the
 * stretches of a page go in order through the same object.
 */
#include "chart/page_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "plotted_points.h"

namespace irx::chart {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr PointKind O = PointKind::Ohms;
constexpr PointKind V = PointKind::Volts;
constexpr PointKind OL = PointKind::OhmsOverload;
constexpr PointKind VL = PointKind::VoltsOverload;

// Functions as numbered by FunctionIds.
constexpr std::uint32_t k500V = 1;
constexpr std::uint32_t k2500V = 2;
constexpr std::uint32_t kDcv = 3;

// A kind written alone, as {V}, keeps the function k500V, so lists without functions can break
// only at overloads. The numbers go straight to PlottedPoints::add, not through functionOf, so
// they need only differ from each other and from 0, which stands for no function.
struct Reading {
    PointKind kind;
    std::uint32_t function = k500V;
};

// Readings numbered from 1, each with Y = its number (infinity for an overload).
PlottedPoints pointsOf(const std::vector<Reading>& readings) {
    // The numbers rise by one, so each point is appended in its place and nothing has to be
    // merged: index i holds reading i + 1.
    PlottedPoints points;
    double no = 0;
    for (const Reading& r : readings) {
        ++no;
        const bool overload = r.kind == OL || r.kind == VL;
        points.add({no, overload ? kInf : no, r.kind}, 0, r.function);
    }
    return points;
}

// A line of readings first to last, each with Y = its number.
Line numbers(int first, int last) {
    Line line;
    for (int no = first; no <= last; ++no)
        line.push_back({double(no), double(no)});
    return line;
}

// Overloads belong to no line and are expected by their X alone. In {O}, {OL}, {OL, k2500V}, {O,
// k2500V}, reading 1 is a line by itself, 2 and 3 are overloads, and 4 starts the second line.
TEST(PageLines, BreakAtAnOverloadOfTheirQuantityAndWhereTheFunctionChanges) {
    struct Case {
        const char* what;
        std::vector<Reading> readings;
        std::vector<Line> ohms;
        std::vector<Line> volts;
        std::vector<double> ohmOverloads;
        std::vector<double> voltOverloads;
    };
    const std::vector<Case> cases = {
        {"one test", {{O}, {O}, {O}}, {numbers(1, 3)}, {}, {}, {}},
        {"overloads within a test",
         {{O}, {O}, {OL}, {OL}, {O}, {O}},
         {numbers(1, 2), numbers(5, 6)},
         {},
         {3, 4},
         {}},
        {"a test at another voltage",
         {{O}, {O}, {O, k2500V}, {O, k2500V}},
         {numbers(1, 2), numbers(3, 4)},
         {},
         {},
         {}},
        {"a test ending in overloads, then the next test",
         {{O}, {OL}, {OL, k2500V}, {O, k2500V}},
         {numbers(1, 1), numbers(4, 4)},
         {},
         {2, 3},
         {}},
        {"volts between two tests of the same voltage",
         {{O}, {O}, {V, kDcv}, {V, kDcv}, {O}, {O}},
         {numbers(1, 2), numbers(5, 6)},
         {numbers(3, 4)},
         {},
         {}},
        {"an overload breaks only its own quantity's line",
         {{V}, {OL}, {V}, {VL}, {V}},
         {},
         {Line{{1, 1}, {3, 3}}, numbers(5, 5)},
         {2},
         {4}},
        {"readings without a function are one test", {{O, 0}, {O, 0}}, {numbers(1, 2)}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlottedPoints points = pointsOf(c.readings);
        // New for each case, so there is no earlier line to go on with and both continue flags
        // must be false.
        LineBreaks breaks;
        const PageLines lines = PageLinesOf(points, 0, points.size(), breaks);
        EXPECT_EQ(lines.ohms, c.ohms);
        EXPECT_EQ(lines.volts, c.volts);
        EXPECT_EQ(lines.ohmOverloads, c.ohmOverloads);
        EXPECT_EQ(lines.voltOverloads, c.voltOverloads);
        EXPECT_FALSE(lines.ohmsContinue);
        EXPECT_FALSE(lines.voltsContinue);
    }
}

// Readings that arrive after a page was drawn go on with its lines unless a break lies between.
TEST(PageLines, AStretchAppendedGoesOnWithTheLinesDrawnBefore) {
    // Index is number minus one and ranges are half open: the stretch 3 to 5 holds readings 4 and
    // 5, 5 to 8 holds 6 to 8, and 8 to 10 holds 9 and 10.
    const PlottedPoints points =
        pointsOf({{O}, {V}, {O}, {O}, {V}, {VL}, {O}, {V}, {O, k2500V}, {O, k2500V}});
    LineBreaks breaks;
    // Called only for what it leaves in breaks: a line of each quantity for the next stretch to
    // continue.
    PageLinesOf(points, 0, 3, breaks);

    PageLines grown = PageLinesOf(points, 3, 5, breaks);
    EXPECT_TRUE(grown.ohmsContinue);
    EXPECT_TRUE(grown.voltsContinue);
    EXPECT_EQ(grown.ohms, (std::vector<Line>{numbers(4, 4)}));
    EXPECT_EQ(grown.volts, (std::vector<Line>{numbers(5, 5)}));

    // Reading 6 is the overload of volts, so the volts of 8 start anew, while the ohms of 7 still
    // join those of 4.
    grown = PageLinesOf(points, 5, 8, breaks);
    EXPECT_TRUE(grown.ohmsContinue);
    EXPECT_FALSE(grown.voltsContinue) << "an overload of volts came between";
    EXPECT_EQ(grown.volts, (std::vector<Line>{numbers(8, 8)}));

    grown = PageLinesOf(points, 8, 10, breaks);
    EXPECT_FALSE(grown.ohmsContinue) << "another function";
    EXPECT_EQ(grown.ohms, (std::vector<Line>{numbers(9, 10)}));
}

// A page of 10 000 readings drawn into 100 columns: 100 readings a column.
TEST(PageLines, ADecimatedPageBreaksOnlyWhereTheGapWouldShow) {
    constexpr std::size_t kColumns = 100;
    struct Case {
        const char* what;
        std::function<Reading(int no)> reading;
        std::size_t ohmLines;
        std::size_t voltLines;
    };
    // The 1000 overloads of 4001 to 5000 fill ten columns and split the line, but the one at 5050
    // is a hundredth of a column and must not. Alternating functions change at each reading;
    // breaking there would leave 10 000 lines of one point.
    const std::vector<Case> cases = {
        {"overloads over ten columns",
         [](int no) { return Reading{no > 4000 && no <= 5000 ? OL : O}; }, 2, 0},
        {"a lone overload within a column", [](int no) { return Reading{no == 5050 ? OL : O}; }, 1,
         0},
        {"volts in between over twenty columns",
         [](int no) {
             return no > 3000 && no <= 5000 ? Reading{V, kDcv} : Reading{O};
         },
         2, 1},
        {"two files of different tests opened together, their numbers alternating",
         [](int no) {
             return Reading{O, no % 2 ? k500V : k2500V};
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Reading> readings;
        for (int no = 1; no <= 10'000; ++no)
            readings.push_back(c.reading(no));
        const PlottedPoints points = pointsOf(readings);
        const PageLines lines = DecimatedPageLines(points, {0, points.size()}, kColumns);
        EXPECT_EQ(lines.ohms.size(), c.ohmLines);
        EXPECT_EQ(lines.volts.size(), c.voltLines);
        // Counts the ohms side only, overloads and line points together, against a limit of 400
        // for the 100 columns.
        std::size_t drawn = lines.ohmOverloads.size();
        for (const Line& line : lines.ohms) {
            drawn += line.size();
            for (std::size_t i = 1; i < line.size(); ++i)
                EXPECT_LT(line[i - 1].x, line[i].x);
        }
        EXPECT_LE(drawn, 4 * kColumns) << "at most four points a column";
    }
}

// The ends of the lines either side of a wide gap are the readings next to it, so that the
// lines stop where the readings stop.
TEST(PageLines, ADecimatedLineEndsAtTheLastReadingBeforeTheGap) {
    std::vector<Reading> readings;
    for (int no = 1; no <= 10'000; ++no)
        readings.push_back({no > 4000 && no <= 5000 ? OL : O});
    const PlottedPoints points = pointsOf(readings);
    const PageLines lines = DecimatedPageLines(points, {0, points.size()}, 100);
    // Stops the test here if the count is wrong, since the lines are indexed next.
    ASSERT_EQ(lines.ohms.size(), 2U);
    EXPECT_EQ(lines.ohms[0].front(), (LinePoint{1, 1}));
    EXPECT_EQ(lines.ohms[0].back(), (LinePoint{4000, 4000}));
    EXPECT_EQ(lines.ohms[1].front(), (LinePoint{5001, 5001}));
    EXPECT_EQ(lines.ohms[1].back(), (LinePoint{10'000, 10'000}));
}

}  // namespace
}  // namespace irx::chart
