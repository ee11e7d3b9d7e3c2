#pragma once

#include <vector>

#include "history/filed_test.h"

namespace irx::history {

// A filed test's readings as its curve draws them: resistance against the seconds since the
// test's first reading.
struct FiledCurve {
    struct Point {
        double seconds = 0;
        double ohms = 0;

        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points;
    std::vector<double> overloadSeconds;  // readings above the range ("0L")
    // The records' times do not advance (a clock that stood still, a table typed in): the
    // readings are spread by their order instead, one second apart, counted from 0.
    bool byOrder = false;
};

// The curve of `readings`. Voltages and readings without a time are left out; a test that ran
// past midnight goes on from the day before. With `meterPi` (the ratio the meter showed at the
// end of a PI test) the readings from the fall to less than half of the reading before, held to
// the end, are that ratio, not a resistance, and are left out as the test finder leaves them.
FiledCurve filedCurveOf(const std::vector<FiledReading>& readings, std::optional<double> meterPi);

}  // namespace irx::history
