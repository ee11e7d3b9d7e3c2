#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "results/resistance.h"
#include "results/test_figures.h"
#include "results/verdict.h"

namespace irx::results {

// Texts for people, UTF-8, the same in every locale.

// Three significant digits with a prefix: "24.0 GΩ", "512 MΩ", "1.00 TΩ"; an overload as its
// bound, "> 20.0 GΩ", or "over the range" when the range is unknown; "unknown" for nullopt.
std::string resistanceText(const Resistance& reading);
std::string resistanceText(const std::optional<Resistance>& reading);
// The same in ohms, the digits in groups of three: "24 000 000 000 Ω", "> 40 000 000 000 Ω";
// empty for nullopt or an overload of unknown range.
std::string ohmsDigitsText(const std::optional<Resistance>& reading);

// "3.21"; a bound to one decimal, rounded outwards so that it stays true: "> 3.2", "< 1.1";
// "unknown".
std::string ratioText(const std::optional<Ratio>& ratio);

// "9:58", "10:00", "1:02:03" (to the nearest second).
std::string durationText(std::int64_t ms);

// The first record's date and time, "2026-12-14 08:00:00", or its time alone, "08:00:00";
// empty when the records had no time.
std::string startText(const TestFigures& test);

// "Continuous", "Timed", "PI", "COMP", or empty for a remark the meter never writes.
std::string_view modeText(TestMode mode);

// "pass", "fail", "not judged".
std::string_view outcomeText(Outcome outcome);

// The machine for people: "form-wound machine", "random-wound machine", "older machine or field
// winding".
std::string_view machineText(Machine machine);
// The machine as the command line's --machine names it: "form", "random", "old".
std::string_view machineWord(Machine machine);
// "A", "B", "F", "H".
std::string_view insulationClassText(InsulationClass insulationClass);

// What a reason says, with the minimums of the verdict: "R(1 min) at 40 °C below the minimum
// 100 MΩ", "no winding temperature".
std::string reasonText(Reason reason, const Verdict& verdict);

// Texts for machines (CSV, JSON), never with a decimal comma.

// A finite number as plain decimal digits and a ".", the shortest text that reads back as the
// same number: "24000000000", "3.2142857142857144", "0.5".
std::string numberText(double value);

// A bound as a comparison sign: ">" above, "<" below, empty when exact.
std::string_view boundSign(Bound bound);

// Milliseconds (not negative) as seconds, exactly: "600", "600.5", "0.025".
std::string secondsText(std::int64_t ms);

}  // namespace irx::results
