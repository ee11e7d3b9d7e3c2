#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "results/test_figures.h"
#include "results/verdict_rules.h"

namespace irx::results {

// What the technician tells about the winding a test was made on.
struct Conditions {
    std::optional<double> windingCelsius;
    std::optional<Machine> machine;  // no verdict without one
    std::optional<double> ratedKv;
    // With a class the PI is judged too; without one only the resistance is.
    std::optional<InsulationClass> insulationClass;
};

enum class Outcome : std::uint8_t { Pass, Fail, NotJudged };

enum class Reason : std::uint8_t {
    // A failed criterion.
    ResistanceBelowMinimum,
    PiBelowMinimum,
    // What a judgement is missing.
    NoWindingTemperature,
    NoRatedKv,
    NoMinimumResistance,  // the rules name no minimum for the machine
    NoMinimumPi,          // nor for the class
    NoR60s,
    TestShorterThan10Min,
    NoR600s,
    NoPi,                  // both readings of the ratio above the range
    ResistanceUndecided,   // above the range, but the range's top is below the minimum
    PiUndecided,           // a bound on the PI that does not decide
    PiExemptionUndecided,  // a failing PI, but R(1 min) at 40 °C may be high enough to ignore it
};

struct Verdict {
    Outcome outcome = Outcome::NotJudged;
    // Fail: each failed criterion; not judged: what is missing; pass: none.
    std::vector<Reason> reasons;
    std::optional<double> minimumOhms;  // the minimums that applied, for the texts
    std::optional<double> minimumPi;

    bool operator==(const Verdict&) const = default;
};

// Judges a test by the rules: R(1 min) at 40 °C against the machine's minimum and, with a class,
// the PI against the class's minimum. The PI does not count when R(1 min) at 40 °C is above the
// rules' limit for it. A reading or ratio bounded by an overload counts when the bound decides.
// The PI judged is R(10 min) / R(1 min) when that is a number, else the meter's own PI when it
// showed one, else the bound. Any failed criterion fails the test; otherwise anything missing
// leaves it not judged. nullopt when no machine is given.
std::optional<Verdict> judge(const TestFigures& test, const Conditions& conditions,
                             const RuleSet& rules = ieee43Rules());

}  // namespace irx::results
