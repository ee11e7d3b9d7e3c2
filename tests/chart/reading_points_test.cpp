/*
 * Checks the way from a recorded measurement to the points the chart draws. ReadingNumber parses a
 * value text, PlotPointOf makes a point of a whole record, AddRows does so for a range of table
 * rows, PlottedPoints keeps the results in X order, and DecimateForColumns thins them for drawing.
 * The tests share no state beyond the helper that builds a record. PlottedPoints merges late
 * points only when it is read, so the order of adding, reading and markShown() in its tests
 * matters.
 */
#include "chart/reading_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "chart/decimation.h"
#include "plotted_points.h"

namespace irx::chart {
namespace {

// The default unit is the plain ohm sign in GBK bytes, so the Y plotted is the very number in the
// value text.
recording::RecordView reading(std::optional<std::int32_t> no, std::optional<std::string_view> value,
                              std::optional<std::string_view> unit = "\xA6\xB8") {
    recording::RecordView record;
    record.no = no;
    record.value = value;
    record.unit = unit;
    return record;
}

// An empty number means that the text has to be refused.
struct NumberCase {
    const char* value;
    const char* decimalSep;
    std::optional<double> number;
};

// Besides digits only a leading minus and one separator are accepted, so exponents, plus signs and
// blanks are refused. Overload texts such as "0L" give no number here; PlotPointOf recognises them
// separately.
TEST(ReadingNumber, ReadsTheDecodersValueTexts) {
    const std::vector<NumberCase> cases = {
        {"1.234", ".", 1.234},
        {"-0.56", ".", -0.56},
        {"1000", ".", 1000},
        {"0.000", ".", 0},
        {"12.", ".", 12},  // a point lit after the last digit
        {"1,234", ",", 1.234},
        {"1.234", ",", std::nullopt},  // not this locale's separator
        {"1,234", ".", std::nullopt},
        {"2::5", "::", 2.5},  // a separator of more than one byte
        {"12", "", 12},       // the locale gave no separator
        {"0L", ".", std::nullopt},
        {"L.", ".", std::nullopt},
        {"-L", ".", std::nullopt},
        {"", ".", std::nullopt},
        {"-", ".", std::nullopt},
        {".", ".", std::nullopt},
        {"1.2.3", ".", std::nullopt},
        {" 1", ".", std::nullopt},
        {"1e5", ".", std::nullopt},
        {"+1", ".", std::nullopt},
        {"--1", ".", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.value + "' with '" + c.decimalSep + "'");
        EXPECT_EQ(ReadingNumber(c.value, c.decimalSep), c.number);
    }
}

// Points are compared without tolerance, so scaling by the prefix must land on the exact double:
// 963.8 megohms has to be 963'800'000 and not a neighbour of it. Infinity equals itself, so
// overloads can be compared in the same way.
TEST(PlotPointOf, TakesNoAsXAndTheValueInOhmsOrVolts) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        recording::RecordView record;
        const char* decimalSep;
        std::optional<PlotPoint> point;
    };
    const std::vector<Case> cases = {
        {"megohms, exactly", reading(7, "963.8", "M\xA6\xB8"), ".",
         PlotPoint{7, 963'800'000, PointKind::Ohms}},
        {"gigohms, exactly", reading(8, "1.248", "G\xA6\xB8"), ".",
         PlotPoint{8, 1'248'000'000, PointKind::Ohms}},
        {"kilohms with a comma", reading(9, "0,56", "k\xA6\xB8"), ",",
         PlotPoint{9, 560, PointKind::Ohms}},
        {"volts", reading(10, "-12.05", "V"), ".", PlotPoint{10, -12.05, PointKind::Volts}},
        {"an ohm sign in UTF-8", reading(11, "2.5", "T\xCE\xA9"), ".",
         PlotPoint{11, 2.5e12, PointKind::Ohms}},
        {"an overload of resistance", reading(12, "0L", "G\xA6\xB8"), ".",
         PlotPoint{12, kInf, PointKind::OhmsOverload}},
        {"an overload of voltage", reading(13, "OL.", "V"), ".",
         PlotPoint{13, kInf, PointKind::VoltsOverload}},
        {"no number", reading(14, "1-2", "V"), ".", std::nullopt},
        {"no unit", reading(15, "1.5", std::nullopt), ".", std::nullopt},
        {"an overload without a unit", reading(15, "0L", std::nullopt), ".", std::nullopt},
        {"a unit the chart has no axis for", reading(16, "1.5", "mA"), ".", std::nullopt},
        {"no value", reading(17, std::nullopt, "V"), ".", std::nullopt},
        {"no number of the record", reading(std::nullopt, "1.0", "V"), ".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlotPointOf(c.record, c.decimalSep), c.point);
    }
}

// Points 1, 2, 3 are in order; the second 2 comes before the last X and waits, and the 1 after it
// waits too. On reading, the waiting 2, 1 are sorted to 1, 2 and merged in behind their equals,
// which gives the rows 0, 4, 1, 3, 2.
TEST(PlottedPoints, KeepsXAscendingAndEqualXInArrivalOrder) {
    PlottedPoints points;
    // A file of readings 1 to 3, then recording on from number 2 again.
    std::size_t row = 0;
    for (const PlotPoint p : {PlotPoint{1, 10}, PlotPoint{2, 20}, PlotPoint{3, 30},
                              PlotPoint{2, 21, PointKind::Volts}, PlotPoint{1, 11}}) {
        points.add(p, row++);
    }
    // The first call of xs() does the merge, and the later reads find the points in place.
    EXPECT_EQ(std::vector<double>(points.xs().begin(), points.xs().end()),
              (std::vector<double>{1, 1, 2, 2, 3}));
    EXPECT_EQ(std::vector<double>(points.ys().begin(), points.ys().end()),
              (std::vector<double>{10, 11, 20, 21, 30}));
    // Kind and row move with their point.
    EXPECT_EQ(points.at(3), (PlotPoint{2, 21, PointKind::Volts}));
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < points.size(); ++i)
        rows.push_back(points.rowOf(i));
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 4, 1, 3, 2}));
}

// Points that come before the last wait at the end and are merged in once they are read. Many
// equal numbers and runs that start again, checked against a stable sort of the same points.
TEST(PlottedPoints, PointsOutOfOrderAreMergedAsAStableSortWouldPlaceThem) {
    struct Case {
        const char* what;
        std::vector<double> xs;  // in the order they come
    };
    // The second pass is already ascending, so mergeTail skips its sort and only merges, starting
    // behind the first 1.
    std::vector<double> twice;  // a file of 1 to 500 opened twice
    for (int pass = 0; pass < 2; ++pass) {
        for (int no = 1; no <= 500; ++no)
            twice.push_back(no);
    }
    std::vector<double> shuffled;  // numbers 0 to 19, each many times, in no order
    unsigned state = 12345;
    for (int i = 0; i < 2000; ++i) {
        // A fixed seed and unsigned arithmetic, which wraps without undefined behaviour, give the
        // same sequence on each run. The value is taken from bit 16 upwards because the low bits
        // of such a generator repeat after a short period.
        state = state * 1103515245U + 12345U;
        shuffled.push_back(static_cast<double>((state >> 16) % 20));
    }
    // The descending case leaves only the 9 in order; 7, 7, 5, 3, 1 wait, are sorted with the two
    // 7s in arrival order, and all go before it.
    const std::vector<Case> cases = {
        {"in order", {1, 2, 2, 3}},         {"a file opened twice", twice},
        {"descending", {9, 7, 7, 5, 3, 1}}, {"in order, then one that goes first", {2, 3, 4, 5, 1}},
        {"numbers in no order", shuffled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlottedPoints points;
        // Y, row and function all hold the arrival index and the kind follows from it, so an array
        // left out of the sort or the merge would no longer match the others.
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            // The row and the function tell each point from its equals.
            const auto kind = i % 3 == 0 ? PointKind::Volts : PointKind::Ohms;
            points.add({c.xs[i], static_cast<double>(i), kind}, i, static_cast<std::uint32_t>(i));
        }
        // Has to come before the first read, which would merge the points and make this true in
        // each case.
        EXPECT_EQ(points.inOrder(), std::is_sorted(c.xs.begin(), c.xs.end()));

        // Entry i becomes the arrival index of the point that belongs at i: for 2, 3, 4, 5, 1 that
        // is 4, 0, 1, 2, 3.
        std::vector<std::size_t> expected(c.xs.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](std::size_t a, std::size_t b) { return c.xs[a] < c.xs[b]; });
        // The loop below indexes by the expected size and the accessors check no bounds, so a
        // wrong size must end the test.
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::size_t came = expected[i];
            ASSERT_EQ(points.rowOf(i), came) << "at " << i;
            EXPECT_EQ(points.at(i),
                      (PlotPoint{c.xs[came], static_cast<double>(came),
                                 came % 3 == 0 ? PointKind::Volts : PointKind::Ohms}));
            EXPECT_EQ(points.functions()[i], came);
        }
        EXPECT_TRUE(points.inOrder());
    }
}

// A second file opened after the first, then recording on past both: the merge puts the second
// file's points among the first's, and what comes after is appended as before.
TEST(PlottedPoints, AppendsInOrderAgainAfterAMerge) {
    PlottedPoints points;
    for (double x : {1, 2, 3, 1, 2, 3})
        points.add({x, x});
    // markShown() does not merge: it notes the size, 6, while the second 1, 2, 3 still wait. The
    // merge run by firstChange() then lowers that to 1, so a move is reported even when it happens
    // after the marking.
    points.markShown();
    EXPECT_EQ(points.firstChange(), 1U) << "the first file's 1 stays where it was";
    // With the points now merged the mark stays at 6, which is the index the appended 4 takes.
    points.markShown();
    points.add({4, 4});
    EXPECT_TRUE(points.inOrder());
    EXPECT_EQ(points.firstChange(), 6U);
    EXPECT_EQ(std::vector<double>(points.xs().begin(), points.xs().end()),
              (std::vector<double>{1, 1, 2, 2, 3, 3, 4}));
}

TEST(PlottedPoints, TellsWhereTheFirstChangeSinceShowingIs) {
    PlottedPoints points;
    EXPECT_EQ(points.firstChange(), 0U);
    for (double x : {1, 2, 3, 4})
        points.add({x, 0});
    points.markShown();
    EXPECT_EQ(points.firstChange(), 4U);

    points.add({5, 0});
    EXPECT_EQ(points.firstChange(), 4U) << "an append changes only the end";
    // 2.5 belongs behind 1 and 2, so the merge starts at index 2 and the lower of 4 and 2 is kept.
    points.add({2.5, 0});
    EXPECT_EQ(points.firstChange(), 2U) << "an insertion moves what follows it";
    points.markShown();
    // Clearing resets the mark to 0 although all six points had been marked as shown, so whatever
    // is added next counts as new from the start.
    points.clear();
    EXPECT_EQ(points.firstChange(), 0U);
}

// The record numbers are the row plus one, so X and row can be told apart: the last point has X 6
// and row 5. Rows that give no point leave a gap in the rows but none in the indexes.
TEST(AddRows, PlotsTheNumericReadingsOfTheRowsAsked) {
    recording::MeasurementTable table;
    for (const char* value : {"1.5", "0L", "2.5", "--", "", "-3"}) {
        table.append(reading(static_cast<std::int32_t>(table.size() + 1), value));
    }
    PlottedPoints points;
    AddRows(table, 0, 3, ".", points);
    // The row range excludes its end, so starting at 3 again neither repeats nor skips a row.
    AddRows(table, 3, table.size(), ".", points);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_EQ(points.at(0), (PlotPoint{1, 1.5}));
    EXPECT_EQ(points.at(1),
              (PlotPoint{2, std::numeric_limits<double>::infinity(), PointKind::OhmsOverload}));
    EXPECT_EQ(points.at(2), (PlotPoint{3, 2.5}));
    EXPECT_EQ(points.at(3), (PlotPoint{6, -3}));
    // Each point knows its row, for the hint that names the record.
    EXPECT_EQ(points.rowOf(2), 2U);
    EXPECT_EQ(points.rowOf(3), 5U);
}

// Only 0, for a record without a function, is a fixed number. The others are compared with one
// another, since what matters is that equal texts share a number and different ones do not.
TEST(AddRows, NumbersTheFunctionsOfTheRecords) {
    recording::MeasurementTable table;
    std::int32_t no = 0;
    for (const char* function :
         {"IR:500V 20G", "IR:500V 20G", "IR:1000V 40G", "", "IR:500V 20G", "DCV  600V"}) {
        recording::RecordView record = reading(++no, "1.5");
        record.vRange = *function ? std::optional<std::string_view>(function) : std::nullopt;
        table.append(record);
    }
    PlottedPoints points;
    AddRows(table, 0, table.size(), ".", points);
    const std::span<const std::uint32_t> functions = points.functions();
    ASSERT_EQ(functions.size(), 6U);
    EXPECT_EQ(functions[0], functions[1]);
    EXPECT_NE(functions[1], functions[2]);
    EXPECT_EQ(functions[3], 0U) << "no function";
    EXPECT_EQ(functions[4], functions[0]) << "the same text again, after others";
    EXPECT_NE(functions[5], functions[0]);
    EXPECT_NE(functions[5], functions[2]);
}

// At most four points are kept for each of the ten columns, hence the limit of 40. The sawtooth
// stays between 0 and 6, so 500 and -500 are the extremes of their columns and must survive; the
// last point is 9999 with 9999 % 7 = 3.
TEST(DecimateForColumns, KeepsTheEnvelopeAndTheEndsOfEachColumn) {
    // 10 000 points over 10 columns: a sawtooth with one spike and one dip.
    std::vector<double> xs, ys;
    for (int i = 0; i < 10'000; ++i) {
        xs.push_back(i);
        ys.push_back(i % 7);
    }
    ys[1234] = 500;
    ys[8765] = -500;

    const std::vector<PlotPoint> kept = DecimateForColumns(xs, ys, 10);
    ASSERT_LE(kept.size(), 40U);
    EXPECT_EQ(kept.front(), (PlotPoint{0, 0}));
    EXPECT_EQ(kept.back(), (PlotPoint{9999, 9999 % 7}));
    EXPECT_NE(std::find(kept.begin(), kept.end(), PlotPoint{1234, 500}), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), PlotPoint{8765, -500}), kept.end());
    // Strictly rising X also shows that a point kept for two reasons, such as the first one, which
    // is a lowest one too, is not listed twice.
    for (std::size_t i = 1; i < kept.size(); ++i)
        EXPECT_LT(kept[i - 1].x, kept[i].x);
}

// Three kinds occur, so the limit is three times 40. Even positions hold ohms and odd ones volts,
// which puts the spike at 2000 among the ohms and the dip at 7001 among the volts; position 5000
// is turned from ohms into an overload.
TEST(DecimateForColumns, KeepsTheEnvelopeOfEachKindApart) {
    // Resistances and voltages taking turns, with a spike in each and an overload.
    std::vector<double> xs, ys;
    std::vector<PointKind> kinds;
    for (int i = 0; i < 10'000; ++i) {
        xs.push_back(i);
        const bool volts = i % 2 == 1;
        kinds.push_back(volts ? PointKind::Volts : PointKind::Ohms);
        ys.push_back(volts ? 230 : 1e9);
    }
    ys[2000] = 5e10;
    ys[7001] = 12;
    kinds[5000] = PointKind::OhmsOverload;
    ys[5000] = std::numeric_limits<double>::infinity();

    const std::vector<PlotPoint> kept = DecimateForColumns(xs, ys, kinds, 10);
    ASSERT_LE(kept.size(), 3 * 40U);
    auto has = [&](PlotPoint p) { return std::find(kept.begin(), kept.end(), p) != kept.end(); };
    EXPECT_TRUE(has({2000, 5e10, PointKind::Ohms}));
    EXPECT_TRUE(has({7001, 12, PointKind::Volts}));
    EXPECT_TRUE(has({5000, std::numeric_limits<double>::infinity(), PointKind::OhmsOverload}));
    EXPECT_TRUE(has({0, 1e9, PointKind::Ohms}));
    EXPECT_TRUE(has({9999, 230, PointKind::Volts}));
    // Within each kind the points keep their order.
    for (PointKind kind : {PointKind::Ohms, PointKind::Volts}) {
        // Below the lowest X, 0, so that the first point of a kind passes the comparison.
        double lastX = -1;
        for (const PlotPoint& p : kept) {
            if (p.kind != kind)
                continue;
            EXPECT_LT(lastX, p.x);
            // Ties each kept Y to its kind: 1e9 and 5e10 occur only as ohms, so a value given the
            // wrong kind fails here.
            EXPECT_EQ(p.y != 1e9 && p.y != 5e10, kind == PointKind::Volts) << p.x;
            lastX = p.x;
        }
    }
}

// Four points a column is the limit: 4 * 359 = 1436 points are left as they are, and one more
// makes thinning worthwhile, as the result can itself hold four a column.
TEST(DecimateForColumns, OnlyPaysOffForFarMorePointsThanColumns) {
    EXPECT_FALSE(WorthDecimating(100, 359));
    EXPECT_FALSE(WorthDecimating(4 * 359, 359));
    EXPECT_TRUE(WorthDecimating(4 * 359 + 1, 359));
    // Points with one X all fall into one column.
    const std::vector<double> xs(50, 3.0), ys(50, 1.0);
    // The X range has no width here, and the flat Y leaves no separate extremes to keep, so 50
    // points come down to two.
    EXPECT_EQ(DecimateForColumns(xs, ys, 8).size(), 2U);
}

}  // namespace
}  // namespace irx::chart
