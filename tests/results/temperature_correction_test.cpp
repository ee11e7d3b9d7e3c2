#include "results/temperature_correction.h"

#include <gtest/gtest.h>

#include "result_rows.h"

namespace irx::results {
namespace {

// IEEE Std 43-2000's approximation: the resistance halves for every 10 °C, so a reading at T
// is 0.5^((40 - T) / 10) times itself at 40 °C.
TEST(TemperatureCorrection, HalvesTheResistanceForEvery10DegreesBelow40) {
    struct Case {
        double celsius;
        double factor;
    };
    const Case cases[] = {
        {20, 0.25},        // 0.5^2
        {40, 1},           // 0.5^0
        {50, 2},           // 0.5^-1
        {30, 0.5},         // 0.5^1
        {0, 0.0625},       // 0.5^4
        {25, 0.35355339},  // 0.5^1.5 = 1 / (2 sqrt 2)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(factorTo40C(c.celsius), c.factor, 1e-8) << c.celsius << " °C";
}

TEST(TemperatureCorrection, TakesR1MinTo40DegreesAndKeepsAnOverloadABound) {
    TestFigures test;
    test.r60s = Resistance::measured(2e9);
    EXPECT_EQ(r60sAt40C(test, 20), Resistance::measured(0.5e9));  // 2 GΩ × 0.25
    EXPECT_EQ(r60sAt40C(test, 50), Resistance::measured(4e9));    // 2 GΩ × 2
    EXPECT_EQ(r60sAt40C(test, std::nullopt), std::nullopt);

    // Above the 20 GΩ range at 20 °C: above 5 GΩ at 40 °C.
    test.r60s = Resistance::above(20e9);
    EXPECT_EQ(r60sAt40C(test, 20), Resistance::above(5e9));

    test.r60s.reset();
    EXPECT_EQ(r60sAt40C(test, 20), std::nullopt);
}

}  // namespace
}  // namespace irx::results
