#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "history/filed_test.h"
#include "results/verdict_rules.h"

namespace irx::history {

// One test on an asset's trend.
struct TrendPoint {
    std::int64_t testId = 0;
    std::int32_t date = 0;  // day number (recording/record_date.h)
    std::optional<std::int32_t> startTimeMs;
    std::optional<results::Resistance> r60sAt40C;
    std::optional<results::Ratio> pi;
};

// The trend of an asset's insulation across its tests: R(1 min) corrected to 40 °C and PI, by
// date then start time, with the minimums that apply to the asset as its latest test describes
// it (machine, rated voltage, insulation class), by `rules`.
struct Trend {
    std::vector<TrendPoint> points;
    std::optional<double> minimumOhms;  // the least R(1 min) at 40 °C
    std::optional<double> minimumPi;
};

// The trend of `tests` (as Store::testsOf gives them). A test without a date takes the day it
// was filed; a test with neither figure is left out.
Trend trendOf(const std::vector<StoredTest>& tests,
              const results::RuleSet& rules = results::ieee43Rules());

}  // namespace irx::history
