#include "history/filed_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace irx::history {
namespace {

using Point = FiledCurve::Point;

FiledReading ohms(std::int32_t timeMs, double value, const char* text = "x",
                  const char* unit = "GΩ") {
    FiledReading r;
    r.timeMs = timeMs;
    r.value = text;
    r.unit = unit;
    r.si = recording::SiReading{value, recording::SiUnit::Ohm};
    return r;
}

FiledReading overload(std::int32_t timeMs) {
    FiledReading r;
    r.timeMs = timeMs;
    r.value = "0L";
    r.unit = "GΩ";
    return r;
}

FiledReading volts(std::int32_t timeMs) {
    FiledReading r = ohms(timeMs, 512);
    r.si->unit = recording::SiUnit::Volt;
    return r;
}

// Seconds from the first reading, across midnight; voltages and untimed records left out.
TEST(FiledCurve, DrawsResistanceAgainstSecondsIntoTheTest) {
    FiledReading untimed = ohms(0, 9e9);
    untimed.timeMs.reset();
    const std::vector<FiledReading> readings = {
        volts(86'399'000), ohms(86'399'500, 1e9), untimed, ohms(500, 2e9), overload(1'500),
    };
    const FiledCurve curve = filedCurveOf(readings, std::nullopt);
    EXPECT_EQ(curve.points, (std::vector<Point>{{0, 1e9}, {1, 2e9}}));
    EXPECT_EQ(curve.overloadSeconds, std::vector<double>{2});
    EXPECT_FALSE(curve.byOrder);
}

// The meter's PI at the end of a PI test is a ratio recorded under the last resistance's unit:
// it is left out only when the test has one and it follows the finder's rule (a fall to under
// half, repeated unchanged to the end).
TEST(FiledCurve, TheMetersPiAtTheEndIsNoResistance) {
    const std::vector<FiledReading> piEnd = {
        ohms(0, 6.0e9, "6.00"),
        ohms(1000, 6.77e9, "6.77"),
        ohms(2000, 2.97e9, "2.97"),
        ohms(3000, 2.97e9, "2.97"),
    };
    struct Case {
        const char* name;
        std::vector<FiledReading> readings;
        std::optional<double> meterPi;
        std::size_t points;
    };
    std::vector<FiledReading> noFall = piEnd;
    noFall[2] = ohms(2000, 3.5e9, "3.50");  // not under half of 6.77
    noFall[3] = ohms(3000, 3.5e9, "3.50");
    std::vector<FiledReading> notHeld = piEnd;
    notHeld[3] = ohms(3000, 2.98e9, "2.98");  // the fall does not repeat unchanged
    const Case cases[] = {
        {"a PI test", piEnd, 2.97, 2},
        {"no meter PI", piEnd, std::nullopt, 4},
        {"no fall", noFall, 3.5, 4},
        {"not held", notHeld, 2.98, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filedCurveOf(c.readings, c.meterPi).points.size(), c.points) << c.name;
}

// A clock that stood still gives no times to spread by: the readings go by their order.
TEST(FiledCurve, RecordsOfOneTimeAreDrawnByTheirOrder) {
    const std::vector<FiledReading> readings = {ohms(5000, 1e9), overload(5000), ohms(5000, 3e9)};
    const FiledCurve curve = filedCurveOf(readings, std::nullopt);
    EXPECT_TRUE(curve.byOrder);
    EXPECT_EQ(curve.points, (std::vector<Point>{{0, 1e9}, {2, 3e9}}));
    EXPECT_EQ(curve.overloadSeconds, std::vector<double>{1});
    EXPECT_FALSE(filedCurveOf({ohms(5000, 1e9)}, std::nullopt).byOrder);
}

}  // namespace
}  // namespace irx::history
