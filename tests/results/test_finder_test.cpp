/*
 * Checks how a table of meter records is cut into insulation tests and which figures each test
 * gets. Rows are built in memory, turned into a table and passed to findTests, or fed one at a
 * time to a TestFinder as a live session would do. The expected figures are worked out by hand
 * from a resistance that mostly rises by 1 MΩ a second, so a value also tells the second it was
 * taken at. The table cases cover where a test starts and ends; the later tests cover the meter's
 * own PI, the kept points and timing by the meter's timer.
 */
#include "results/test_finder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "result_rows.h"

namespace irx::results {
namespace {

using test::kDcv;
using test::kGOhm;
using test::kIr1000;
using test::kIr500;
using test::kMOhm;
using test::rising;
using test::Row;

// Returns an optional so that it can stand beside std::nullopt in the tables below. Whole megohms
// times 1e6 are exact in a double, which lets the resistances be compared with EXPECT_EQ.
std::optional<Resistance> megohms(double value) {
    return Resistance::measured(value * 1e6);
}

// What a test should give, worked out by hand from its rows.
struct Expected {
    // Row indexes count from 0 over the whole table, not within a test: after a first test of 121
    // rows the next one starts at 121.
    std::size_t firstRow = 0;
    std::size_t rowCount = 0;
    std::int64_t durationMs = 0;
    // Can be smaller than rowCount, because rows without a resistance, such as the meter's PI or a
    // voltage, belong to the test but are no readings. They do not lengthen durationMs either.
    std::size_t readings = 0;
    // Empty when the test ended before the mark or when no reading was recent enough at it.
    std::optional<Resistance> r15s, r30s, r60s, r600s;
    std::optional<Ratio> dar;  // R(1 min) / R(30 s)
    std::optional<Ratio> pi;   // R(10 min) / R(1 min)
    // Left empty, the mode is not checked; only a case that is about the mode sets it.
    std::optional<TestMode> mode = std::nullopt;
};

struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<Expected> tests;
    // The start and the date flag come last with defaults, so that most cases can leave them out.
    std::int32_t startMs = test::kEightOClockMs;
    bool dated = false;
};

void expectRatio(const std::optional<Ratio>& actual, const std::optional<Ratio>& expected,
                 const char* name) {
    // Stops before either optional is dereferenced when only one of them has a value. The ASSERT
    // leaves this helper alone, so the caller still goes on to the next figure.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name;
    if (!expected)
        return;
    // The expected quotients are written in megohms while the figures are in ohms, so the last
    // bits may differ; the tolerance allows for that and nothing more.
    EXPECT_NEAR(actual->value, expected->value, 1e-12) << name;
    EXPECT_EQ(actual->bound, expected->bound) << name;
}

void expectFigures(const TestFigures& actual, const Expected& expected) {
    EXPECT_EQ(actual.firstRow, expected.firstRow);
    EXPECT_EQ(actual.rowCount, expected.rowCount);
    EXPECT_EQ(actual.durationMs, expected.durationMs);
    EXPECT_EQ(actual.readings, expected.readings);
    EXPECT_EQ(actual.r15s, expected.r15s);
    EXPECT_EQ(actual.r30s, expected.r30s);
    EXPECT_EQ(actual.r60s, expected.r60s);
    EXPECT_EQ(actual.r600s, expected.r600s);
    // The ratios are not stored in the figures but derived from them here, so a wrong R(1 min)
    // shows up in the DAR and the PI as well.
    expectRatio(dar(actual), expected.dar, "DAR");
    expectRatio(polarizationIndex(actual), expected.pi, "PI");
    if (expected.mode) {
        EXPECT_EQ(actual.mode, *expected.mode);
    }
}

// A 10-min PI test at 10 GΩ that runs over the 40 GΩ range from 590 s on.
std::vector<Row> overloadingAtTheEnd() {
    std::vector<Row> rows;
    // Both ends are included, which gives 601 rows. The last 11, from 590 s to 600 s, are
    // overloads, so the mark at 10 min falls on a bound while the one at 1 min is still measured.
    for (int t = 0; t <= 600; ++t)
        rows.push_back({t * 1000, t < 590 ? "10.0" : "0L", kGOhm, kIr1000, "PI"});
    return rows;
}

// Readings at the comparator's verdicts, which change from reading to reading.
std::vector<Row> comparing() {
    std::vector<Row> rows = rising(0, 59, 1);
    // Rows 0, 3, 6 and so on say NG and the others GOOD. If each verdict counted as a mode of its
    // own, the 60 rows would fall apart into many tests.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].remark = i % 3 == 0 ? "COMP:NG" : "COMP:GOOD";
    return rows;
}

// R(t) = 1000 + t MΩ (test::rising) throughout, so R(15 s) of a test starting at t0 is the
// reading in force at t0 + 15 s.
const std::vector<Case>& cases() {
    // Some cases come in pairs on both sides of a limit. After steps of 1 s a gap of 60 s is
    // bridged and one of 61 s splits; a first gap, with no earlier step to go by, may last 660 s
    // but not 661 s. Continuous turns into COMP within one test when the verdict comes at 10 s,
    // but not at 11 s. A reading counts at a mark when it is 5.0 s old, not 5.1 s. A change to
    // either side of a limit breaks just one case of its pair.
    static const std::vector<Case> all = {
        {"a 10-min PI test recorded every second, the meter's PI after it",
         rising(0, 600, 1) + std::vector<Row>{{601'000, "1.51", "", kIr1000, "PI"}},
         // DAR 1060/1030 = 1.029, PI 1600/1060 = 1.509
         {{0, 602, 600'000, 601, megohms(1015), megohms(1030), megohms(1060), megohms(1600),
           Ratio{1060.0 / 1030}, Ratio{1600.0 / 1060}}}},
        {"sampled every 10 s: still one test, R(15 s) is the 5-s-old reading at 10 s",
         rising(0, 600, 10),
         {{0, 61, 600'000, 61, megohms(1010), megohms(1030), megohms(1060), megohms(1600),
           Ratio{1060.0 / 1030}, Ratio{1600.0 / 1060}}}},
        {"sampled every 60 s: one test, no reading young enough for 15 s and 30 s",
         rising(0, 600, 60),
         {{0, 11, 600'000, 11, std::nullopt, std::nullopt, megohms(1060), megohms(1600),
           std::nullopt, Ratio{1600.0 / 1060}}}},
        {"stopped at 4 min: no R(10 min), no PI",
         rising(0, 240, 1),
         {{0, 241, 240'000, 241, megohms(1015), megohms(1030), megohms(1060), std::nullopt,
           Ratio{1060.0 / 1030}, std::nullopt}}},
        {"a pause of 200 s after 2 min ends the test; the next counts from its own start",
         rising(0, 120, 1) + rising(320, 619, 1),
         // the second test starts at t = 320: R(15 s) is the reading at 335 s
         {{0, 121, 120'000, 121, megohms(1015), megohms(1030), megohms(1060), std::nullopt,
           Ratio{1060.0 / 1030}, std::nullopt},
          {121, 300, 299'000, 300, megohms(1335), megohms(1350), megohms(1380), std::nullopt,
           Ratio{1380.0 / 1350}, std::nullopt}}},
        {"a gap of 60 s is no pause",
         rising(0, 100, 1) + rising(160, 600, 1),
         {{0, 542, 600'000, 542, megohms(1015), megohms(1030), megohms(1060), megohms(1600),
           Ratio{1060.0 / 1030}, Ratio{1600.0 / 1060}}}},
        {"a gap of 61 s after gaps of 1 s is a pause",
         rising(0, 100, 1) + rising(161, 600, 1),
         {{0, 101, 100'000, 101, megohms(1015), megohms(1030), megohms(1060), std::nullopt,
           Ratio{1060.0 / 1030}, std::nullopt},
          {101, 440, 439'000, 440, megohms(1176), megohms(1191), megohms(1221), std::nullopt,
           Ratio{1221.0 / 1191}, std::nullopt}}},
        {"a first gap of 11 min is no pause",
         rising(0, 0, 1) + rising(660, 660, 1),
         {{0, 2, 660'000, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt}}},
        {"a first gap of 11 min and 1 s is a pause",
         rising(0, 0, 1) + rising(661, 661, 1),
         {{0, 1, 0, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt},
          {1, 1, 0, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt}}},
        {"overloads at 10 min: the PI is a lower bound, 40 GΩ / 10 GΩ",
         overloadingAtTheEnd(),
         {{0, 601, 600'000, 601, Resistance::measured(10e9), Resistance::measured(10e9),
           Resistance::measured(10e9), Resistance::above(40e9), Ratio{1.0},
           Ratio{4.0, Bound::Above}}}},
        {"across midnight without dates",
         rising(0, 600, 1),
         {{0, 601, 600'000, 601, megohms(1015), megohms(1030), megohms(1060), megohms(1600),
           Ratio{1060.0 / 1030}, Ratio{1600.0 / 1060}}},
         23 * 3600'000 + 55 * 60'000},
        {"across midnight with dates",
         rising(0, 600, 1),
         {{0, 601, 600'000, 601, megohms(1015), megohms(1030), megohms(1060), megohms(1600),
           Ratio{1060.0 / 1030}, Ratio{1600.0 / 1060}}},
         23 * 3600'000 + 55 * 60'000,
         true},
        {"two ranges back to back",
         rising(0, 59, 1, kIr500) + rising(60, 119, 1, kIr1000),
         {{0, 60, 59'000, 60, megohms(1015), megohms(1030), std::nullopt, std::nullopt,
           std::nullopt, std::nullopt},
          {60, 60, 59'000, 60, megohms(1075), megohms(1090), std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        {"volts between two tests",
         rising(0, 29, 1) + std::vector<Row>(5, {30'000, "12.5", "V", kDcv, "Continuous"}) +
             rising(35, 64, 1),
         {{0, 30, 29'000, 30, megohms(1015), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt},
          {35, 30, 29'000, 30, megohms(1050), std::nullopt, std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        {"the mode changes from Continuous to Timed",
         rising(0, 29, 1, kIr1000, "Continuous") + rising(30, 59, 1, kIr1000, "Timed"),
         {{0, 30, 29'000, 30, megohms(1015), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt},
          {30, 30, 29'000, 30, megohms(1045), std::nullopt, std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        {"the comparator's verdicts are one mode",
         comparing(),
         {{0, 60, 59'000, 60, megohms(1015), megohms(1030), std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        // Until the comparator shows its verdict the records say Continuous.
        {"a COMP test whose verdict appears at 10 s",
         rising(0, 9, 1, kIr1000, "Continuous") + rising(10, 40, 1, kIr1000, "COMP:GOOD"),
         {{0, 41, 40'000, 41, megohms(1015), megohms(1030), std::nullopt, std::nullopt,
           std::nullopt, std::nullopt, TestMode::Comp}}},
        {"a Continuous test of 11 s, then COMP",
         rising(0, 10, 1, kIr1000, "Continuous") + rising(11, 40, 1, kIr1000, "COMP:GOOD"),
         {{0, 11, 10'000, 11, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt},
          {11, 30, 29'000, 30, megohms(1026), std::nullopt, std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        {"records of no reading extend a test and never start one",
         std::vector<Row>{{0, "1000", "V", kIr1000, "PI"}} + rising(1, 40, 1) +
             std::vector<Row>{{41'000, "987", "V", kIr1000, "PI"}},
         // the test starts at t = 1 s: R(15 s) is the reading at 16 s
         {{1, 41, 39'000, 40, megohms(1016), megohms(1031), std::nullopt, std::nullopt,
           std::nullopt, std::nullopt}}},
        // The reading in force at 15 s is the last at or before it, at most 5 s old.
        {"a reading 5.0 s old is in force",
         {{0, "1000"}, {10'000, "1010"}, {15'100, "1015"}},
         {{0, 3, 15'100, 3, megohms(1010), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt}}},
        {"a reading 5.1 s old is not",
         {{0, "1000"}, {9'900, "1009"}, {15'100, "1015"}},
         {{0, 3, 15'100, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt}}},
        {"of two readings at the mark the later is in force",
         {{0, "1000"}, {15'000, "1014"}, {15'000, "1015"}, {16'000, "1016"}},
         {{0, 4, 16'000, 4, megohms(1015), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
           std::nullopt}}},
    };
    return all;
}

TEST(TestFinder, FindsTheTestsOfATableAndTheirFigures) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<TestFigures> tests =
            findTests(test::tableOf(c.rows, c.startMs, c.dated), ".");
        // Must hold before the loop indexes both lists. A mismatch ends the whole test, so the
        // cases after it do not run until it is resolved.
        ASSERT_EQ(tests.size(), c.tests.size());
        for (std::size_t i = 0; i < tests.size(); ++i) {
            SCOPED_TRACE("test " + std::to_string(i + 1));
            expectFigures(tests[i], c.tests[i]);
        }
    }
}

TEST(TestFinder, KeepsTheRangeTheMeterPiAndTheExtremes) {
    // Three pieces in one table: the 1000 V test of 601 rows, the meter's PI at 601 s, and a 500 V
    // test from 700 s on. The second test differs in range, mode and time, so a figure leaking
    // from one to the other shows.
    const std::vector<TestFigures> tests =
        findTests(test::tableOf(overloadingAtTheEnd() +
                                std::vector<Row>{{601'000, "4.13", "", kIr1000, "PI"}} +
                                rising(700, 760, 1, kIr500, "Timed")),
                  ".");
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].function, kIr1000);
    EXPECT_EQ(tests[0].rangeTopOhms, 40e9);
    EXPECT_EQ(tests[0].mode, TestMode::Pi);
    // The PI shown by the meter is kept as it was recorded, apart from the one worked out from the
    // readings, which here is only a bound, above 4.0.
    EXPECT_EQ(tests[0].meterPi, 4.13);
    EXPECT_EQ(tests[0].first, Resistance::measured(10e9));
    // The PI row comes later in the table but is no resistance, so the last reading stays the
    // overload at 600 s.
    EXPECT_EQ(tests[0].last, Resistance::above(40e9));
    EXPECT_EQ(tests[0].lowest, Resistance::measured(10e9));
    // A bound above 40 GΩ ranks over the measured 10 GΩ, so an overload becomes the highest
    // reading and never the lowest.
    EXPECT_EQ(tests[0].highest, Resistance::above(40e9));
    EXPECT_EQ(tests[0].startTimeMs, test::kEightOClockMs);
    EXPECT_EQ(tests[0].startDate, std::nullopt);

    EXPECT_EQ(tests[1].rangeTopOhms, 20e9);
    EXPECT_EQ(tests[1].mode, TestMode::Timed);
    EXPECT_EQ(tests[1].meterPi, std::nullopt);
    EXPECT_EQ(tests[1].lowest, megohms(1700));
    // The highest value is that of the last row, 1000 + 760 MΩ; the seconds run on from the
    // table's start, not from the test's.
    EXPECT_EQ(tests[1].highest, megohms(1760));
    // A time of day in milliseconds: the table's start plus the 700 s at which this test begins.
    EXPECT_EQ(tests[1].startTimeMs, test::kEightOClockMs + 700'000);
    // Nothing of the readings is kept unless asked.
    EXPECT_TRUE(tests[0].points.empty());
}

// The meter's PI as a table holds it: the ratio under the unit of the last resistance. A PI
// test of 1000 + t MΩ over 0..600 s ends at 1600 MΩ; R(10 min) / R(1 min) = 1600 / 1060 = 1.509.
TEST(TestFinder, TellsTheMetersPiRecordedUnderTheLastUnit) {
    const std::vector<Row> pi = rising(0, 600, 10);
    // The four tails differ in how far the value falls and in what follows. From 1600 to 1.51 is a
    // collapse that holds, so it is a ratio. From 1600 to 700 is also more than half, but the
    // value then moves on to 750, so both are readings. From 1600 to 900 keeps 56 %, so it is a
    // reading at once.
    const struct {
        const char* what;
        std::vector<Row> tail;
        std::optional<double> meterPi;
        std::optional<Resistance> last;
    } cases[] = {
        {"the ratio held to the end of the test",
         {{601'000, "1.51", test::kMOhm}, {602'000, "1.51", test::kMOhm}},
         1.51,
         megohms(1600)},
        {"followed by another test",
         {{601'000, "1.51", test::kMOhm}, {700'000, "2000", test::kMOhm, test::kIr500}},
         1.51,
         megohms(1600)},
        {"a fall then readings again: no ratio, the fall was readings",
         {{601'000, "700", test::kMOhm}, {602'000, "750", test::kMOhm}},
         std::nullopt,
         megohms(750)},
        {"a fall by less than half is a reading",
         {{601'000, "900", test::kMOhm}},
         std::nullopt,
         megohms(900)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TestFigures> tests = findTests(test::tableOf(pi + c.tail), ".");
        // Only asks for one test or more, since the tail on the 500 V range opens a second one.
        ASSERT_FALSE(tests.empty());
        EXPECT_EQ(tests[0].meterPi, c.meterPi);
        EXPECT_EQ(tests[0].last, c.last);
        // The row at exactly 600 s is in every table, so neither kind of tail may change R(10
        // min).
        EXPECT_EQ(tests[0].r600s, megohms(1600));
    }

    // The meter shows its PI in place of the reading at 10 min: the reading at 598 s, 2 s old,
    // is R(10 min); PI = 1598 / 1060 = 1.508.
    const std::vector<TestFigures> tests = findTests(
        test::tableOf(rising(0, 598, 2) + std::vector<Row>{{600'000, "1.51", test::kMOhm},
                                                           {601'000, "1.51", test::kMOhm}}),
        ".");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].meterPi, 1.51);
    EXPECT_EQ(tests[0].r600s, megohms(1598));
    // Compared with the quotient of the readings, 1.5075, and not with the 1.51 on the meter: the
    // displayed PI must not replace the computed one.
    EXPECT_NEAR(polarizationIndex(tests[0])->value, 1598.0 / 1060, 1e-12);
}

TEST(TestFinder, KeepsThePointsForDrawingWhenAsked) {
    const std::vector<TestFigures> tests =
        findTests(test::tableOf({{0, "1000"}, {1'500, "0L", kMOhm}, {3'000, "1003"}},
                                test::kEightOClockMs, true),
                  ".", {.keepPoints = true});
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].startDate, test::kDay);
    // Point times count from the start of the test, not from midnight, and an overload is kept as
    // a bound, so a drawing can tell it from a measured value.
    EXPECT_EQ(tests[0].points, (std::vector<TestPoint>{{0, Resistance::measured(1000e6)},
                                                       {1'500, Resistance::above(40e9)},
                                                       {3'000, Resistance::measured(1003e6)}}));
}

// A live session feeds the records as they come, with the meter's test timer, and shows the
// figures of the running test at any time.
class LiveFinder : public ::testing::Test {
  protected:
    // A reading at the meter's `meterSeconds`, two a second by the PC's clock.
    void reading(int meterSeconds, const std::string& value = "1000") {
        // The PC's time moves 500 ms a record whatever the meter's timer says, so a test can set
        // the two apart and see which one is followed.
        const std::int32_t timeMs = test::kEightOClockMs + static_cast<std::int32_t>(row_) * 500;
        finder_.add({.no = static_cast<std::int32_t>(row_ + 1),
                     .timeMs = timeMs,
                     .value = value,
                     .unit = kMOhm,
                     .vRange = kIr1000,
                     .iRange = "Timed"},
                    row_, meterSeconds);
        // Runs on across tests within one session, so firstRow of a later test counts all rows
        // before it. The record number is one higher because it starts at 1.
        ++row_;
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty finder and row
    // 0.
    TestFinder finder_{"."};
    std::size_t row_ = 0;
};

TEST_F(LiveFinder, TimesReadingsByTheMetersTimer) {
    // The meter had run 3 s before the first record: its timer, not the PC's clock, says where
    // 15 s and 30 s are.
    for (int half = 6; half <= 2 * 40; ++half)
        reading(half / 2, std::to_string(1000 + half / 2));
    ASSERT_EQ(finder_.tests().size(), 1u);
    const TestFigures& running = finder_.tests().back();
    EXPECT_TRUE(finder_.lastOpen());
    // The 75 readings span only 37 s by the PC's clock. The 40 s come from the meter's timer and
    // include the 3 s before the first record.
    EXPECT_EQ(running.durationMs, 40'000);
    // By the PC's clock, 15 s after the first record would be the meter's second 18 and give 1018
    // MΩ.
    EXPECT_EQ(running.r15s, megohms(1015));
    EXPECT_EQ(running.r30s, megohms(1030));
    EXPECT_EQ(running.r60s, std::nullopt);  // not reached yet

    // The next reading, at 41 s, follows 40 s without a break, so only close() can make it open a
    // second test.
    finder_.close();
    EXPECT_FALSE(finder_.lastOpen());
    reading(41);  // after the run ended a reading starts a new test
    EXPECT_EQ(finder_.tests().size(), 2u);
}

TEST_F(LiveFinder, StartsANewTestWhenTheMetersTimerGoesBack) {
    for (int s = 0; s <= 20; ++s)
        reading(s);
    // Two readings a second share one timer value in normal use, so only a step back may split,
    // not a repeat.
    reading(20);  // the timer standing still is the same test
    for (int s = 0; s <= 5; ++s)
        reading(s);
    ASSERT_EQ(finder_.tests().size(), 2u);
    // 21 readings from 0 to 20 s and the repeated one at 20 s.
    EXPECT_EQ(finder_.tests()[0].rowCount, 22u);
    // The repeated reading adds a row but no time, since the timer did not move.
    EXPECT_EQ(finder_.tests()[0].durationMs, 20'000);
    EXPECT_EQ(finder_.tests()[1].firstRow, 22u);
    EXPECT_EQ(finder_.tests()[1].durationMs, 5'000);
    EXPECT_TRUE(finder_.lastOpen());
}

TEST_F(LiveFinder, AnotherFunctionClosesTheRunningTest) {
    reading(0);
    reading(1);
    EXPECT_TRUE(finder_.lastOpen());
    // A voltage record passed without a meter time, as the third row of the session. It ends the
    // running test, yet is neither counted in it nor the start of another, so the list still holds
    // one test of two rows.
    finder_.add({.no = 3,
                 .timeMs = test::kEightOClockMs + 1'000,
                 .value = "230",
                 .unit = "V",
                 .vRange = std::string_view("ACV  600V"),
                 .iRange = "Continuous"},
                row_++);
    EXPECT_FALSE(finder_.lastOpen());
    ASSERT_EQ(finder_.tests().size(), 1u);
    EXPECT_EQ(finder_.tests()[0].rowCount, 2u);
}

}  // namespace
}  // namespace irx::results
