/*
 * Checks the strings built from test figures and verdicts: resistances, ratios, durations, start
 * times and reasons. Most tests walk a table of inputs and compare each result with the exact
 * text, so spacing, digit count and unit count as much as the value. Missing values and open
 * bounds sit beside ordinary ones because each has its own wording. The ohm and degree signs are
 * written as UTF-8 bytes, which keeps the comparison independent of the source encoding.
 */
#include "results/result_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "result_rows.h"

namespace irx::results {
namespace {

// These run under every test locale: none may bring a decimal comma.

TEST(ResultTexts, WritesResistancesWithThreeDigitsAndAPrefix) {
    struct Case {
        std::optional<Resistance> reading;
        const char* text;
    };
    // The prefix has to be chosen after rounding: 999.7e6 rounds to 1000 M at three digits, so it
    // must come out as 1.00 G. A bound of 0 carries no number, hence words instead of "> 0".
    const Case cases[] = {
        {Resistance::measured(24e9), "24.0 G\xCE\xA9"},
        {Resistance::measured(1.234e9), "1.23 G\xCE\xA9"},
        {Resistance::measured(512e6), "512 M\xCE\xA9"},
        {Resistance::measured(100e6), "100 M\xCE\xA9"},
        {Resistance::measured(999.7e6), "1.00 G\xCE\xA9"},  // rounding carries into the prefix
        {Resistance::measured(9.996e6), "10.0 M\xCE\xA9"},  // and into a digit
        {Resistance::measured(1e12), "1.00 T\xCE\xA9"},
        {Resistance::measured(1500), "1.50 k\xCE\xA9"},
        {Resistance::measured(470), "470 \xCE\xA9"},
        {Resistance::measured(0), "0 \xCE\xA9"},
        {Resistance::above(20e9), "> 20.0 G\xCE\xA9"},
        {Resistance::above(0), "over the range"},
        {std::nullopt, "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resistanceText(c.reading), c.text);
}

TEST(ResultTexts, WritesResistancesInOhmsInGroupsOfThree) {
    // Unlike the prefixed form, this one keeps the digits beyond the third, so 1234.5 keeps its
    // fraction. Where no number exists the text is empty, not a word.
    const struct {
        std::optional<Resistance> reading;
        std::string text;
    } cases[] = {
        {Resistance::measured(24e9), "24 000 000 000 \xCE\xA9"},
        {Resistance::above(40e9), "> 40 000 000 000 \xCE\xA9"},
        {Resistance::measured(350e6), "350 000 000 \xCE\xA9"},
        {Resistance::measured(512), "512 \xCE\xA9"},
        {Resistance::measured(1234.5), "1 234.5 \xCE\xA9"},
        {Resistance::above(0), ""},  // above a range nobody knows: no number to give
        {std::nullopt, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ohmsDigitsText(c.reading), c.text) << c.text;
}

TEST(ResultTexts, WritesRatiosAndRoundsBoundsOutwards) {
    struct Case {
        std::optional<Ratio> ratio;
        const char* text;
    };
    // Plain ratios get two decimals and bounds one. A bound already on a tenth must stay there:
    // 0.9 has no exact binary form, yet it may not slip out to 1.0.
    const Case cases[] = {
        {Ratio{1600.0 / 1060}, "1.51"},
        {Ratio{3.2142857}, "3.21"},
        {Ratio{3.24, Bound::Above}, "> 3.2"},  // the ratio is above 3.24, so above 3.2
        {Ratio{4.0, Bound::Above}, "> 4.0"},
        {Ratio{1.06, Bound::Below}, "< 1.1"},  // below 1.06, so below 1.1
        {Ratio{0.9, Bound::Below}, "< 0.9"},
        {std::nullopt, "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratioText(c.ratio), c.text);
}

TEST(ResultTexts, WritesNumbersForMachinesWithoutExponentOrComma) {
    EXPECT_EQ(numberText(24e9), "24000000000");
    EXPECT_EQ(numberText(0.5), "0.5");
    EXPECT_EQ(numberText(1600.0 / 1060), "1.509433962264151");
    EXPECT_EQ(secondsText(600'000), "600");
    // Milliseconds go in and seconds come out, with a fraction only where there is one.
    EXPECT_EQ(secondsText(600'500), "600.5");
    EXPECT_EQ(secondsText(25), "0.025");
}

TEST(ResultTexts, WritesTimesForPeople) {
    EXPECT_EQ(durationText(600'000), "10:00");
    EXPECT_EQ(durationText(598'400), "9:58");
    EXPECT_EQ(durationText(3'723'000), "1:02:03");

    TestFigures test;
    EXPECT_EQ(startText(test), "");
    // The 7.25 s part shows as 07, since the text stops at whole seconds.
    test.startTimeMs = 23 * 3600'000 + 55 * 60'000 + 7'250;
    EXPECT_EQ(startText(test), "23:55:07");
    test.startDate = test::kDay;
    EXPECT_EQ(startText(test), "2026-12-14 23:55:07");
}

TEST(ResultTexts, SaysWhyWithTheMinimums) {
    Verdict verdict;
    verdict.minimumOhms = 7.6e6;
    verdict.minimumPi = 2.0;
    // The literal is split after the degree sign because C is a hex digit: joined, the escape
    // would read as \xB0C and not fit a char.
    EXPECT_EQ(reasonText(Reason::ResistanceBelowMinimum, verdict),
              "R(1 min) at 40 \xC2\xB0"
              "C below the minimum 7.60 M\xCE\xA9");
    EXPECT_EQ(reasonText(Reason::PiBelowMinimum, verdict), "PI below the minimum 2.0");
    EXPECT_EQ(reasonText(Reason::TestShorterThan10Min, verdict),
              "no PI: the test is shorter than 10 min");
}

}  // namespace
}  // namespace irx::results
