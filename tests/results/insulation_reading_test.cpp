/*
 * Checks how an InsulationReader turns a record's value, unit, function and remark into a
 * resistance, the meter's own PI or nothing, and how rangeTopOhms finds the top of the range in
 * the function's text. The reader is given the decimal separator once and then reads records one
 * by one. An overload has no figure of its own, so its resistance is "above" the top of the range
 * that the same record names.
 */
#include "results/insulation_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "result_rows.h"

namespace irx::results {
namespace {

using test::kGOhm;
using test::kIr1000;
using test::kMOhm;
using test::kOhm;

TEST(InsulationReading, TellsResistancesOverloadsAndTheMetersPi) {
    struct Case {
        const char* what;
        // nullopt is a field the record does not have, "" one that is present but empty; the
        // meter's PI is recognised with either as its unit.
        std::optional<std::string> value, unit, function, remark;
        std::string separator;
        InsulationReading expected;
    };
    // Expected when the function is an insulation one but the record gives neither a resistance
    // nor a PI.
    const InsulationReading nothing{ReadingKind::Nothing, {}, 0};
    // The default value, expected when the function is missing or is not an insulation one,
    // whatever the unit says.
    const InsulationReading otherFunction{};
    // Values are scaled to ohms by their unit: 1.234 GΩ is 1.234e9 and "963,8" MΩ is 963.8e6. An
    // overload on "IR:1000V 40GΩ" is above 40e9 whether its unit is GΩ, MΩ or Ω, and above 0 when
    // the function names no range. A number without a unit counts as the PI only in PI mode.
    const Case cases[] = {
        {"a reading in GΩ",
         "1.234",
         kGOhm,
         kIr1000,
         "PI",
         ".",
         {ReadingKind::Resistance, Resistance::measured(1.234e9), 0}},
        {"a reading with a decimal comma",
         "963,8",
         kMOhm,
         kIr1000,
         "Timed",
         ",",
         {ReadingKind::Resistance, Resistance::measured(963.8e6), 0}},
        {"an overload, above the range's top",
         "0L",
         kGOhm,
         kIr1000,
         "PI",
         ".",
         {ReadingKind::Resistance, Resistance::above(40e9), 0}},
        {"an overload with blanks",
         " 0 L ",
         kMOhm,
         kIr1000,
         "Continuous",
         ".",
         {ReadingKind::Resistance, Resistance::above(40e9), 0}},
        {"an overload OL in ohms",
         "OL",
         kOhm,
         kIr1000,
         "Timed",
         ".",
         {ReadingKind::Resistance, Resistance::above(40e9), 0}},
        {"an overload L without a unit",
         "L",
         std::nullopt,
         kIr1000,
         "Timed",
         ".",
         {ReadingKind::Resistance, Resistance::above(40e9), 0}},
        {"an overload of a range the text does not name",
         "0L",
         kGOhm,
         "IR:1000V",
         "Timed",
         ".",
         {ReadingKind::Resistance, Resistance::above(0), 0}},
        {"the meter's PI: a plain number in PI mode",
         "2.35",
         std::nullopt,
         kIr1000,
         "PI",
         ".",
         {ReadingKind::MeterPi, {}, 2.35}},
        {"the meter's PI with a decimal comma",
         " 2,35 ",
         "",
         kIr1000,
         "PI",
         ",",
         {ReadingKind::MeterPi, {}, 2.35}},
        {"no PI shown", "0L", std::nullopt, kIr1000, "PI", ".", nothing},
        {"a plain number outside PI mode", "2.35", std::nullopt, kIr1000, "Timed", ".", nothing},
        {"a voltage on an insulation range", "987", "V", kIr1000, "Timed", ".", nothing},
        {"an overload of volts", "0L", "V", kIr1000, "Timed", ".", nothing},
        {"a value of the wrong separator", "1.234", kGOhm, kIr1000, "Timed", ",", nothing},
        {"a digit before the L is no overload", "3L", kGOhm, kIr1000, "Timed", ".", nothing},
        {"volts", "12.5", "V", "DCV  600V", "Continuous", ".", otherFunction},
        {"ohms on another function", "12.5", kMOhm, "DCV  600V", "Continuous", ".", otherFunction},
        {"no function", "1.234", kGOhm, std::nullopt, "PI", ".", otherFunction},
    };
    for (const Case& c : cases) {
        // A new reader for each case, since the separator is fixed when it is built.
        InsulationReader reader(c.separator);
        recording::RecordView record;
        record.value = c.value;
        record.unit = c.unit;
        // The function travels in vRange and the mode in iRange.
        record.vRange = c.function;
        record.iRange = c.remark;
        EXPECT_EQ(reader.read(record), c.expected) << c.what;
    }
}

TEST(InsulationReading, ReadsTheRangesTopFromTheFunction) {
    struct Case {
        std::string function;
        std::optional<double> top;
    };
    // The top is the number before the prefix: 20G gives 20e9, 1000G gives 1e12 and 500M gives
    // 500e6. A missing V after the voltage or a blank at the end does no harm. There is no top
    // when the range is absent, is not in ohms or has no number, or when the function is not an
    // insulation one.
    const Case cases[] = {
        {"IR:500V 20G" + kOhm, 20e9},         {"IR:1000V 40G" + kOhm, 40e9},
        {"IR:2500 100G" + kOhm, 100e9},       {"IR:5000V 1000G" + kOhm, 1e12},
        {"IR:250V 500M" + kOhm + " ", 500e6}, {"IR:1000V", std::nullopt},
        {"IR:1000V 40GV", std::nullopt},      {"IR:1000V G" + kOhm, std::nullopt},
        {"DCV  600V", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rangeTopOhms(c.function), c.top) << c.function;
}

// The range's top follows the function as it changes from record to record.
TEST(InsulationReading, TakesEachRecordsOwnRange) {
    // One reader for all three records, because the test is about what it might carry over from
    // one to the next.
    InsulationReader reader(".");
    const std::string ir500 = "IR:500V 20G" + kOhm;
    // The records differ in their function alone, so a different result can come only from the
    // range.
    const auto overload = [&](const std::string& function) {
        return reader.read({.no = 1,
                            .timeMs = 0,
                            .value = "0L",
                            .unit = kGOhm,
                            .vRange = function,
                            .iRange = "Timed"});
    };
    EXPECT_EQ(overload(ir500).resistance, Resistance::above(20e9));
    EXPECT_EQ(overload(kIr1000).resistance, Resistance::above(40e9));
    // Going back to the first function shows that the top is not left at the 40e9 of the record
    // before.
    EXPECT_EQ(overload(ir500).resistance, Resistance::above(20e9));
}

}  // namespace
}  // namespace irx::results
