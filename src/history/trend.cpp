#include "history/trend.h"

#include <algorithm>
#include <tuple>

namespace irx::history {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// The day a test belongs on: its own date, else the UTC day it was filed (floored, so that a
// moment before 1970 still falls on its day).
std::optional<std::int32_t> dayOf(const FiledTest& test) {
    if (test.date)
        return test.date;
    if (!test.filedAtUtcMs)
        return std::nullopt;
    const std::int64_t ms = *test.filedAtUtcMs;
    const std::int64_t day = ms / kMsPerDay - (ms % kMsPerDay < 0 ? 1 : 0);
    return static_cast<std::int32_t>(day);
}

// Date, then start (a test without one after those with one), then id: the order a technician
// reads a history in, the same however the tests were filed.
auto orderKey(const TrendPoint& point) {
    return std::make_tuple(point.date, !point.startTimeMs.has_value(),
                           point.startTimeMs.value_or(0), point.testId);
}

struct DatedTest {
    TrendPoint point;
    const FiledTest* test;
};

}  // namespace

Trend trendOf(const std::vector<StoredTest>& tests, const results::RuleSet& rules) {
    // Every placeable test, figures or not: the latest description of the asset may come from a
    // test that has no figure to plot.
    std::vector<DatedTest> dated;
    dated.reserve(tests.size());
    for (const StoredTest& stored : tests) {
        const std::optional<std::int32_t> day = dayOf(stored.test);
        if (!day)
            continue;
        TrendPoint point;
        point.testId = stored.id;
        point.date = *day;
        point.startTimeMs = stored.test.startTimeMs;
        point.r60sAt40C = stored.test.figures.r60sAt40C;
        point.pi = stored.test.figures.pi;
        dated.push_back({point, &stored.test});
    }
    std::sort(dated.begin(), dated.end(), [](const DatedTest& a, const DatedTest& b) {
        return orderKey(a.point) < orderKey(b.point);
    });

    Trend trend;
    for (const DatedTest& entry : dated) {
        if (entry.point.r60sAt40C || entry.point.pi)
            trend.points.push_back(entry.point);
    }
    // The minimums follow the asset as described last: each of machine, rating and class from
    // the latest test that gives it, for a technician may leave out what has not changed.
    std::optional<results::Machine> machine;
    std::optional<double> ratedKv;
    std::optional<results::InsulationClass> insulationClass;
    for (auto it = dated.rbegin(); it != dated.rend(); ++it) {
        const TestConditions& conditions = it->test->conditions;
        if (!machine)
            machine = conditions.machine;
        if (!ratedKv)
            ratedKv = conditions.ratedKv;
        if (!insulationClass)
            insulationClass = conditions.insulationClass;
    }
    if (machine)
        trend.minimumOhms = results::minimumResistanceOhms(rules, *machine, ratedKv);
    if (insulationClass)
        trend.minimumPi = results::minimumPi(rules, *insulationClass);
    return trend;
}

}  // namespace irx::history
