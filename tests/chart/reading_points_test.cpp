#include "chart/reading_points.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "chart/decimation.h"

namespace irx::chart {
namespace {

recording::RecordView reading(std::optional<std::int32_t> no,
                              std::optional<std::string_view> value) {
    recording::RecordView record;
    record.no = no;
    record.value = value;
    return record;
}

struct NumberCase {
    const char* value;
    const char* decimalSep;
    std::optional<double> number;
};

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

TEST(PlotPointOf, TakesNoAsXAndSkipsRecordsWithoutANumber) {
    EXPECT_EQ(PlotPointOf(reading(7, "-0.56"), "."), (PlotPoint{7, -0.56}));
    EXPECT_EQ(PlotPointOf(reading(7, "0L"), "."), std::nullopt);
    EXPECT_EQ(PlotPointOf(reading(7, std::nullopt), "."), std::nullopt);
    EXPECT_EQ(PlotPointOf(reading(std::nullopt, "1.0"), "."), std::nullopt);
}

TEST(PlottedPoints, KeepsXAscendingAndEqualXInArrivalOrder) {
    PlottedPoints points;
    // A file of readings 1 to 3, then recording on from number 2 again.
    for (const PlotPoint p : {PlotPoint{1, 10}, PlotPoint{2, 20}, PlotPoint{3, 30},
                              PlotPoint{2, 21}, PlotPoint{1, 11}}) {
        points.add(p);
    }
    EXPECT_EQ(std::vector<double>(points.xs().begin(), points.xs().end()),
              (std::vector<double>{1, 1, 2, 2, 3}));
    EXPECT_EQ(std::vector<double>(points.ys().begin(), points.ys().end()),
              (std::vector<double>{10, 11, 20, 21, 30}));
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
    points.add({2.5, 0});
    EXPECT_EQ(points.firstChange(), 2U) << "an insertion moves what follows it";
    points.markShown();
    points.clear();
    EXPECT_EQ(points.firstChange(), 0U);
}

TEST(AddRows, PlotsTheNumericReadingsOfTheRowsAsked) {
    recording::MeasurementTable table;
    for (const char* value : {"1.5", "0L", "2.5", "L.", "", "-3"}) {
        table.append(reading(static_cast<std::int32_t>(table.size() + 1), value));
    }
    PlottedPoints points;
    AddRows(table, 0, 3, ".", points);
    AddRows(table, 3, table.size(), ".", points);
    ASSERT_EQ(points.size(), 3U);
    EXPECT_EQ(points.at(0), (PlotPoint{1, 1.5}));
    EXPECT_EQ(points.at(1), (PlotPoint{3, 2.5}));
    EXPECT_EQ(points.at(2), (PlotPoint{6, -3}));
}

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
    for (std::size_t i = 1; i < kept.size(); ++i)
        EXPECT_LT(kept[i - 1].x, kept[i].x);
}

TEST(DecimateForColumns, OnlyPaysOffForFarMorePointsThanColumns) {
    EXPECT_FALSE(WorthDecimating(100, 359));
    EXPECT_FALSE(WorthDecimating(4 * 359, 359));
    EXPECT_TRUE(WorthDecimating(4 * 359 + 1, 359));
    // Points with one X all fall into one column.
    const std::vector<double> xs(50, 3.0), ys(50, 1.0);
    EXPECT_EQ(DecimateForColumns(xs, ys, 8).size(), 2U);
}

}  // namespace
}  // namespace irx::chart
