#include "history/trend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "filed_tests.h"
#include "recording/record_date.h"

namespace irx::history {
namespace {

using results::InsulationClass;
using results::Machine;
using ::testing::ElementsAre;

constexpr std::int64_t kMsPerDay = 86'400'000;

StoredTest stored(std::int64_t id, std::optional<std::int32_t> date,
                  std::optional<std::int32_t> startTimeMs = 8 * 3'600'000) {
    StoredTest test{id, test::listed(test::piTest("M-1", 0)), 3};
    test.test.date = date;
    test.test.startTimeMs = startTimeMs;
    return test;
}

std::vector<std::int64_t> idsOf(const Trend& trend) {
    std::vector<std::int64_t> ids;
    for (const TrendPoint& point : trend.points)
        ids.push_back(point.testId);
    return ids;
}

// Tests come in filing order; a test made early but filed late still goes first, tests of one day
// by start time (one without a start after those with one), and tests alike in both by id.
TEST(Trend, PointsRunByDateThenStartThenId) {
    const std::int32_t may1 = *recording::recordDay(2026, 5, 1);
    const std::int32_t may2 = *recording::recordDay(2026, 5, 2);
    const std::vector<StoredTest> tests = {
        stored(1, may2, 9 * 3'600'000),  stored(2, may2, 8 * 3'600'000),
        stored(3, may2, std::nullopt),   stored(4, may1, 14 * 3'600'000),
        stored(5, may1, 14 * 3'600'000),
    };
    const Trend trend = trendOf({tests[0], tests[4], tests[2], tests[1], tests[3]});
    EXPECT_THAT(idsOf(trend), ElementsAre(4, 5, 2, 1, 3));
    EXPECT_EQ(trend.points[0].date, may1);
    EXPECT_EQ(trend.points[4].date, may2);
}

// The trend shows the figures as they were filed: a later edition of the correction must not
// move points already decided on. An overload stays one; a test with neither figure is left out.
TEST(Trend, PointsCarryTheFiledFiguresAndSkipTestsWithoutThem) {
    StoredTest overloaded = stored(1, 20'000);
    overloaded.test.figures.r60sAt40C = results::Resistance::above(1.6e11);
    overloaded.test.figures.pi.reset();
    StoredTest piOnly = stored(2, 20'001);
    piOnly.test.figures.r60sAt40C.reset();
    StoredTest neither = stored(3, 20'002);
    neither.test.figures.r60sAt40C.reset();
    neither.test.figures.pi.reset();

    const Trend trend = trendOf({overloaded, piOnly, neither});
    ASSERT_THAT(idsOf(trend), ElementsAre(1, 2));
    EXPECT_EQ(trend.points[0].r60sAt40C, results::Resistance::above(1.6e11));
    EXPECT_EQ(trend.points[0].pi, std::nullopt);
    EXPECT_EQ(trend.points[1].r60sAt40C, std::nullopt);
    EXPECT_EQ(trend.points[1].pi, piOnly.test.figures.pi);
}

// A test without a date (a table read from a file that had none) goes on the UTC day it was
// filed, among the dated tests.
TEST(Trend, AnUndatedTestTakesItsFilingDay) {
    StoredTest lateEvening = stored(1, std::nullopt);
    lateEvening.test.filedAtUtcMs = 20'005 * kMsPerDay + kMsPerDay - 1;  // 23:59:59.999 UTC
    StoredTest before1970 = stored(2, std::nullopt);
    before1970.test.filedAtUtcMs = -1;  // 1969-12-31 23:59:59.999 UTC
    const Trend trend = trendOf({lateEvening, stored(3, 20'006), stored(4, 20'004), before1970});
    EXPECT_THAT(idsOf(trend), ElementsAre(2, 4, 1, 3));
    EXPECT_EQ(trend.points[0].date, -1);
    EXPECT_EQ(trend.points[2].date, 20'005);
}

struct MinimumCase {
    const char* name;
    std::optional<Machine> latestMachine;
    std::optional<double> latestKv;
    std::optional<InsulationClass> latestClass;
    std::optional<double> minimumOhms;
    std::optional<double> minimumPi;
};

// The minimums follow the asset as its latest tests describe it, whatever the order of filing:
// each of machine, rating and class from the latest test that gives it (the earlier test here:
// form-wound, 4.16 kV, class F). Expected values from the recommended minimums of IEEE Std
// 43-2013: R(1 min) at 40 °C of 100 MΩ for form-wound windings, 5 MΩ for random-wound ones,
// kV + 1 MΩ for windings made before about 1970; PI 1.5 for class A, 2.0 for B, F and H.
TEST(Trend, MinimumsComeFromTheLatestTestsThatDescribeTheWinding) {
    const MinimumCase cases[] = {
        {"form-wound, class B", Machine::Form, std::nullopt, InsulationClass::B, 100e6, 2.0},
        {"random-wound, class A", Machine::Random, std::nullopt, InsulationClass::A, 5e6, 1.5},
        {"old 6.6 kV, class H", Machine::Old, 6.6, InsulationClass::H, 7.6e6, 2.0},
        {"old, the earlier rating", Machine::Old, std::nullopt, std::nullopt, 5.16e6, 2.0},
        {"undescribed: the earlier test's", std::nullopt, std::nullopt, std::nullopt, 100e6, 2.0},
    };
    for (const MinimumCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoredTest earlier = stored(1, 20'000);
        earlier.test.conditions.machine = Machine::Form;
        earlier.test.conditions.ratedKv = 4.16;
        earlier.test.conditions.insulationClass = InsulationClass::F;
        StoredTest latest = stored(2, 20'100);
        latest.test.conditions.machine = c.latestMachine;
        latest.test.conditions.ratedKv = c.latestKv;
        latest.test.conditions.insulationClass = c.latestClass;
        latest.test.figures = {};  // describes the winding without a figure to plot

        const Trend trend = trendOf({latest, earlier});
        ASSERT_TRUE(trend.minimumOhms.has_value());
        EXPECT_DOUBLE_EQ(*trend.minimumOhms, *c.minimumOhms);
        EXPECT_EQ(trend.minimumPi, c.minimumPi);
        EXPECT_THAT(idsOf(trend), ElementsAre(1));
    }
}

// Without a description, or for an old winding never given its rating (IEEE Std 43-2013 counts
// the rated kV for it), no minimum is drawn rather than a wrong one.
TEST(Trend, NoMinimumWithoutWhatItDependsOn) {
    EXPECT_TRUE(trendOf({}).points.empty());
    StoredTest bare = stored(1, 20'000);
    bare.test.conditions = {};
    Trend trend = trendOf({bare});
    EXPECT_EQ(trend.minimumOhms, std::nullopt);
    EXPECT_EQ(trend.minimumPi, std::nullopt);
    EXPECT_EQ(trend.points.size(), 1u);

    StoredTest oldUnrated = stored(2, 20'001);
    oldUnrated.test.conditions = {};
    oldUnrated.test.conditions.machine = Machine::Old;
    trend = trendOf({bare, oldUnrated});
    EXPECT_EQ(trend.minimumOhms, std::nullopt);
}

}  // namespace
}  // namespace irx::history
