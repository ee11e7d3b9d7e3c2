// Units, overloads and the axes fitted to a page's readings, as tables of cases.
#include "chart/axis_scales.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/reading_units.h"

namespace irx::chart {
namespace {

// The second member of a UnitScale is a power of ten, so kV is 3 and MΩ is 6. The text has to
// match whole and by case, except that k and K mean the same: a lower-case g, a trailing space, a
// bare prefix or half a symbol gives nullopt.
TEST(UnitScaleOf, KnowsVoltsAndOhmsWithTheMetersPrefixes) {
    struct Case {
        const char* unit;
        std::optional<UnitScale> scale;
    };
    const std::vector<Case> cases = {
        {"V", UnitScale{Quantity::Voltage, 0}},
        {"mV", UnitScale{Quantity::Voltage, -3}},
        {"kV", UnitScale{Quantity::Voltage, 3}},
        {"\xA6\xB8", UnitScale{Quantity::Resistance, 0}},  // GBK, as the table holds it
        {"k\xA6\xB8", UnitScale{Quantity::Resistance, 3}},
        {"K\xA6\xB8", UnitScale{Quantity::Resistance, 3}},
        {"M\xA6\xB8", UnitScale{Quantity::Resistance, 6}},
        {"G\xA6\xB8", UnitScale{Quantity::Resistance, 9}},
        {"T\xA6\xB8", UnitScale{Quantity::Resistance, 12}},
        {"M\xCE\xA9", UnitScale{Quantity::Resistance, 6}},      // U+03A9 in UTF-8
        {"G\xE2\x84\xA6", UnitScale{Quantity::Resistance, 9}},  // U+2126 OHM SIGN
        {"", std::nullopt},
        {"A", std::nullopt},
        {"MV\xA6\xB8", std::nullopt},
        {"\xA6", std::nullopt},  // half an ohm sign
        {"g\xA6\xB8", std::nullopt},
        {"M", std::nullopt},
        {"V ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(UnitScaleOf(c.unit), c.scale);
    }
}

// The accepted texts hold a single capital L. Before it come at most a minus sign, zeros, a letter
// O or a decimal sign, and after it at most a decimal sign, so 00L passes while 1L, L0 and LL
// fail. A point is taken even where the separator is a comma, as "0L." shows.
TEST(IsOverloadText, TakesTheMetersOverloadDigitsOnly) {
    struct Case {
        const char* value;
        const char* decimalSep;
        bool overload;
    };
    const std::vector<Case> cases = {
        {"L", ".", true},   {"0L", ".", true},   {"OL", ".", true},     {"L.", ".", true},
        {"0.L", ".", true}, {".0L", ".", true},  {"-0L", ".", true},    {"0,L", ",", true},
        {"0L.", ",", true}, {"00L", ".", true},  {"", ".", false},      {"0", ".", false},
        {"1L", ".", false}, {"L0", ".", false},  {"LL", ".", false},    {"0L-", ".", false},
        {"l", ".", false},  {" 0L", ".", false}, {"1.234", ".", false}, {"--", ".", false},
    };
    for (const Case& c : cases) {
        // The quotes make an empty value or a leading space visible in a failure.
        SCOPED_TRACE(std::string("'") + c.value + "' with '" + c.decimalSep + "'");
        EXPECT_EQ(IsOverloadText(c.value, c.decimalSep), c.overload);
    }
}

TEST(ScaledReadingNumber, MovesTheDecimalPointBeforeReading) {
    // Multiplying 1.248 by 1e9 would give 1248000000.0000002.
    EXPECT_EQ(ScaledReadingNumber("1.248", ".", 9), 1'248'000'000.0);
    // EXPECT_EQ compares doubles exactly, so an error in the last bit fails here.
    EXPECT_EQ(ScaledReadingNumber("963.8", ".", 6), 963'800'000.0);
    // A separator with no digits after it still reads as 12, and the shift has to supply the
    // zeros.
    EXPECT_EQ(ScaledReadingNumber("12.", ".", 3), 12'000.0);
    EXPECT_EQ(ScaledReadingNumber("-0,5", ",", -3), -0.0005);
    EXPECT_EQ(ScaledReadingNumber("0L", ".", 9), std::nullopt);
}

// A point given as two values counts as a resistance; volts and overloads have to name their kind.
// An empty list leaves the extents untouched, which is how the "none" cases are made.
PageExtents extentsOf(std::initializer_list<PlotPoint> points) {
    PageExtents extents;
    for (const PlotPoint& p : points)
        extents.add(p);
    return extents;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The low end is the power of ten at or below the smallest reading, the high end the one at or
// above the largest: 963.8e6 lies above 1e8 and 1.248e9 below 1e10, hence 8 and 10. Where both
// ends would meet, as for 1e9 alone, the high end moves up one. Exponents stay within -3 to 17, so
// 1e30 gives 16 and 17, still a decade apart.
TEST(FitOhmScale, WholeDecadesAroundTheResistancesAtLeastOne) {
    struct Case {
        const char* what;
        PageExtents extents;
        OhmScale scale;
    };
    const std::vector<Case> cases = {
        {"none: the bar graph's 100 kΩ to 1 TΩ", extentsOf({}), {5, 12}},
        {"963.8 MΩ to 1.248 GΩ", extentsOf({{1, 963.8e6}, {2, 1.248e9}}), {8, 10}},
        {"one reading", extentsOf({{1, 5.5e6}}), {6, 7}},
        {"a reading on a decade starts it", extentsOf({{1, 1e9}}), {9, 10}},
        {"and ends it", extentsOf({{1, 1e8}, {2, 1e9}}), {8, 9}},
        {"just under a decade", extentsOf({{1, 999.9e6}}), {8, 9}},
        {"overloads and zero say nothing",
         extentsOf({{1, 2e6}, {2, kInf, PointKind::OhmsOverload}, {3, 0}, {4, -5}}),
         {6, 7}},
        {"overloads alone", extentsOf({{1, kInf, PointKind::OhmsOverload}}), {5, 12}},
        {"voltages are not resistances", extentsOf({{1, 230, PointKind::Volts}}), {5, 12}},
        {"below a milliohm", extentsOf({{1, 1e-9}}), {-3, -2}},
        {"past the highest decade", extentsOf({{1, 1e30}}), {16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OhmScale scale = FitOhmScale(c.extents);
        EXPECT_EQ(scale.low, c.scale.low);
        EXPECT_EQ(scale.high, c.scale.high);
    }
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ((OhmScale{8, 10}.min()), 1e8);
    EXPECT_EQ((OhmScale{-3, 17}.min()), 1e-3);
    EXPECT_EQ((OhmScale{-3, 17}.max()), 1e17);
}

// The axis takes in zero as well as the readings, and both ends are multiples of the step. For -12
// and 230 the step is 50, so the ends move out to -50 and 250. With no finite voltage the axis
// runs from 0 to 10, and a lone zero gives 0 to 1 so that the axis has a length.
TEST(FitVoltScale, RoundNumbersFromZero) {
    struct Case {
        const char* what;
        PageExtents extents;
        VoltScale scale;
    };
    const std::vector<Case> cases = {
        {"none", extentsOf({}), {0, 10, 2}},
        {"a battery",
         extentsOf({{1, 11.96, PointKind::Volts}, {2, 12.05, PointKind::Volts}}),
         {0, 15, 5}},
        {"the mains",
         extentsOf({{1, 229.1, PointKind::Volts}, {2, 230.8, PointKind::Volts}}),
         {0, 250, 50}},
        {"a round reading ends the axis", extentsOf({{1, 500, PointKind::Volts}}), {0, 500, 100}},
        {"negative", extentsOf({{1, -12, PointKind::Volts}}), {-15, 0, 5}},
        {"either side",
         extentsOf({{1, -12, PointKind::Volts}, {2, 230, PointKind::Volts}}),
         {-50, 250, 50}},
        {"small", extentsOf({{1, 0.312, PointKind::Volts}}), {0, 0.4, 0.1}},
        {"zero only", extentsOf({{1, 0, PointKind::Volts}}), {0, 1, 0.2}},
        {"an overload alone", extentsOf({{1, kInf, PointKind::VoltsOverload}}), {0, 10, 2}},
        {"resistances are not voltages", extentsOf({{1, 5e9}}), {0, 10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoltScale scale = FitVoltScale(c.extents);
        // Steps such as 0.1 have no exact binary form, so the comparison allows a few units in the
        // last place.
        EXPECT_DOUBLE_EQ(scale.min, c.scale.min);
        EXPECT_DOUBLE_EQ(scale.max, c.scale.max);
        EXPECT_DOUBLE_EQ(scale.step, c.scale.step);
    }
    // An overload in volts counts as volts although it adds nothing to the fitted range.
    EXPECT_TRUE(extentsOf({{1, kInf, PointKind::VoltsOverload}}).hasVolts());
    EXPECT_FALSE(extentsOf({{1, kInf, PointKind::OhmsOverload}}).hasVolts());
}

// The value is the mantissa times ten to the exponent: 2 and 8 make 200 times 10^6, hence 200MΩ.
// At 1e-4 and at 1e18 no prefix fits and the label turns to exponent form.
TEST(OhmLabel, TheMetersDecadesAndOnBelow) {
    struct Case {
        int mantissa;
        int exponent;
        const char* label;
    };
    const std::vector<Case> cases = {
        {1, 5, "100KΩ"},  {1, 6, "1MΩ"},    {1, 7, "10MΩ"},  {1, 8, "100MΩ"},  {1, 9, "1GΩ"},
        {1, 10, "10GΩ"},  {1, 11, "100GΩ"}, {1, 12, "1TΩ"},  {1, 4, "10KΩ"},   {1, 3, "1KΩ"},
        {1, 2, "100Ω"},   {1, 1, "10Ω"},    {1, 0, "1Ω"},    {1, -1, "100mΩ"}, {1, -3, "1mΩ"},
        {1, 15, "1PΩ"},   {1, 17, "100PΩ"}, {2, 8, "200MΩ"}, {5, 9, "5GΩ"},    {1, -4, "1e-4Ω"},
        {1, 18, "1e18Ω"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OhmLabel(c.mantissa, c.exponent), c.label) << c.mantissa << "e" << c.exponent;
}

std::vector<std::string> labelsOf(const std::vector<AxisMark>& marks) {
    std::vector<std::string> labels;
    for (const AxisMark& mark : marks)
        labels.push_back(mark.label);
    return labels;
}

// Eight decades with room for five are thinned to every second one, which makes four marks. A
// range with a single decade in it gets finer marks: 3e8 to 4e9 holds only 1e9, so 1, 2 and 5
// times a decade are used. From 2.5e8 to 9e8 only 5e8 would be left of those, so each whole
// multiple is marked. A range from zero has no logarithm and gets no marks.
TEST(OhmAxisMarks, DecadesOrFinerMarksWhenZoomed) {
    struct Case {
        const char* what;
        double min, max;
        std::size_t room;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"the bar graph",
         1e5,
         1e12,
         10,
         {"100KΩ", "1MΩ", "10MΩ", "100MΩ", "1GΩ", "10GΩ", "100GΩ", "1TΩ"}},
        {"a page", 1e8, 1e10, 10, {"100MΩ", "1GΩ", "10GΩ"}},
        {"little room: every second decade", 1e5, 1e12, 5, {"100KΩ", "10MΩ", "1GΩ", "100GΩ"}},
        {"zoomed into part of two decades", 3e8, 4e9, 10, {"500MΩ", "1GΩ", "2GΩ"}},
        {"zoomed into a decade",
         2.5e8,
         9e8,
         10,
         {"300MΩ", "400MΩ", "500MΩ", "600MΩ", "700MΩ", "800MΩ", "900MΩ"}},
        {"no room for two", 2.1e8, 2.9e8, 10, {}},
        {"the ends, rounded", 1e8 * (1 + 1e-12), 1e9 * (1 - 1e-12), 10, {"100MΩ", "1GΩ"}},
        {"no range", 0, 1e9, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<AxisMark> marks = OhmAxisMarks(c.min, c.max, c.room);
        EXPECT_EQ(labelsOf(marks), c.labels);
        for (const AxisMark& mark : marks) {
            // The slack is for the rounded ends: there the 1e8 mark lies about one part in 10^12
            // below the range and still counts as inside.
            EXPECT_GE(mark.value, c.min * (1 - 1e-9));
            EXPECT_LE(mark.value, c.max * (1 + 1e-9));
        }
    }
}

}  // namespace
}  // namespace irx::chart
