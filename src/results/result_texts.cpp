/*
 * Turns test figures and verdicts into text. Resistances for people pass through ohmsText(), which
 * rounds to three digits and picks a prefix, while ohmsDigitsText() groups the full digits that
 * numberText() yields. Fractional numbers are written by std::to_chars, which ignores the locale,
 * so the decimal separator is a point. The functions keep no state, and a missing figure comes out
 * as "unknown" or as an empty text, depending on the function.
 */
#include "results/result_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "recording/record_date.h"

namespace irx::results {
namespace {

constexpr std::string_view kOhmSign = "\xCE\xA9";  // U+03A9

// The largest double has 309 digits before the point, so 400 characters hold any value with the
// one or two decimals asked for here. A failed conversion gives an empty text.
std::string fixedText(double value, int decimals) {
    std::array<char, 400> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return {text.data(), end};
}

// Three significant digits and the prefix that keeps the number below 1000.
std::string ohmsText(double ohms) {
    constexpr std::array<std::string_view, 5> kPrefixes = {"", "k", "M", "G", "T"};
    // Zero has no magnitude to scale and would otherwise come out as "0.00 Ω".
    if (ohms == 0)
        return "0 " + std::string(kOhmSign);
    const double magnitude = std::abs(ohms);
    std::size_t prefix = 0;
    // Stops at "T", the last prefix, so 5e15 ohms stays "5000 TΩ" instead of reading past the
    // array.
    while (prefix + 1 < kPrefixes.size() && magnitude >= std::pow(1000.0, prefix + 1))
        ++prefix;
    std::string number;
    // Runs again only when rounding reaches 1000: 999.7 prints as "1000" without decimals, moves
    // to "k", is scaled to 0.9997 and prints as "1.00". The prefix grows on each repeat, so the
    // loop ends.
    for (;;) {
        const double scaled = magnitude / std::pow(1000.0, prefix);
        int decimals = scaled < 10 ? 2 : scaled < 100 ? 1 : 0;
        number = fixedText(scaled, decimals);
        // Rounding may carry into a further digit: 9.996 is "10.0", 999.7 is "1.00 k".
        const std::size_t whole =
            number.find('.') == std::string::npos ? number.size() : number.find('.');
        if (whole == 4 && prefix + 1 < kPrefixes.size()) {
            ++prefix;
            continue;
        }
        // 99.96 first prints as "100.0", four digits. Its three whole digits leave no room for
        // decimals, so it is formatted again from the scaled value, not from the rounded text, as
        // "100".
        if (static_cast<int>(whole) + decimals > 3 && decimals > 0) {
            decimals = std::max(0, 3 - static_cast<int>(whole));
            number = fixedText(scaled, decimals);
        }
        break;
    }
    return (ohms < 0 ? "-" : "") + number + " " + std::string(kPrefixes[prefix]) +
           std::string(kOhmSign);
}

// Holds for 0 to 99; from 100 on the first character would no longer be a digit.
std::string twoDigits(int value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string resistanceText(const Resistance& reading) {
    if (!reading.over)
        return ohmsText(reading.ohms);
    if (reading.ohms <= 0)
        return "over the range";
    return "> " + ohmsText(reading.ohms);
}

std::string resistanceText(const std::optional<Resistance>& reading) {
    return reading ? resistanceText(*reading) : "unknown";
}

std::string ohmsDigitsText(const std::optional<Resistance>& reading) {
    // A measured zero, a negative or an infinite value gives an empty text as well.
    if (!reading || reading->ohms <= 0 || !std::isfinite(reading->ohms))
        return {};
    const std::string number = numberText(reading->ohms);
    // Without a point, find() returns npos, and min() turns that into the text's length, so all
    // digits count as whole ones.
    const std::size_t point = std::min(number.find('.'), number.size());
    std::string grouped;
    for (std::size_t i = 0; i < point; ++i) {
        // A space goes in where a multiple of three whole digits remains: in "24000" that is
        // before index 2, as 5 - 2 = 3, giving "24 000". Digits after the point stay ungrouped.
        if (i > 0 && (point - i) % 3 == 0)
            grouped += ' ';
        grouped += number[i];
    }
    grouped += number.substr(point);
    return (reading->over ? "> " : "") + grouped + " \xCE\xA9";
}

std::string ratioText(const std::optional<Ratio>& ratio) {
    if (!ratio || !std::isfinite(ratio->value))
        return "unknown";
    switch (ratio->bound) {
        case Bound::Exact:
            return fixedText(ratio->value, 2);
        case Bound::Above:
            // A lower bound is cut, never raised: 3.27 becomes "> 3.2", whereas "> 3.3" would
            // claim more than the readings show. The Below case rounds up for the same reason,
            // 1.04 to "< 1.1".
            return "> " + fixedText(std::floor(ratio->value * 10) / 10, 1);
        case Bound::Below:
            return "< " + fixedText(std::ceil(ratio->value * 10) / 10, 1);
    }
    return "unknown";
}

std::string durationText(std::int64_t ms) {
    // Rounds before splitting, so that a carry reaches the minutes: 59 500 ms is 60 seconds and
    // reads "1:00", not "0:60". Negative times count as 0.
    const std::int64_t seconds = (std::max<std::int64_t>(ms, 0) + 500) / 1000;
    const std::int64_t hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int rest = static_cast<int>(seconds % 60);
    if (hours > 0)
        return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
    return std::to_string(minutes) + ":" + twoDigits(rest);
}

std::string startText(const TestFigures& test) {
    if (!test.startTimeMs)
        return {};
    // The time of day is cut to the second, not rounded, so 23:59:59.9 stays 23:59:59 and cannot
    // run into the next day beside an unchanged date.
    const int seconds = *test.startTimeMs / 1000;
    std::string text = twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
                       twoDigits(seconds % 60);
    if (test.startDate)
        text = recording::isoDateText(*test.startDate) + " " + text;
    return text;
}

std::string_view modeText(TestMode mode) {
    switch (mode) {
        case TestMode::Continuous:
            return "Continuous";
        case TestMode::Timed:
            return "Timed";
        case TestMode::Pi:
            return "PI";
        case TestMode::Comp:
            return "COMP";
        case TestMode::Other:
            break;
    }
    return {};
}

std::string_view outcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Pass:
            return "pass";
        case Outcome::Fail:
            return "fail";
        case Outcome::NotJudged:
            break;
    }
    return "not judged";
}

std::string_view machineText(Machine machine) {
    switch (machine) {
        case Machine::Form:
            return "form-wound machine";
        case Machine::Random:
            return "random-wound machine";
        case Machine::Old:
            return "older machine or field winding";
    }
    return {};
}

std::string_view machineWord(Machine machine) {
    switch (machine) {
        case Machine::Form:
            return "form";
        case Machine::Random:
            return "random";
        case Machine::Old:
            return "old";
    }
    return {};
}

std::string_view insulationClassText(InsulationClass insulationClass) {
    switch (insulationClass) {
        case InsulationClass::A:
            return "A";
        case InsulationClass::B:
            return "B";
        case InsulationClass::F:
            return "F";
        case InsulationClass::H:
            return "H";
    }
    return {};
}

std::string reasonText(Reason reason, const Verdict& verdict) {
    // Both minimums are prepared before the switch, as several reasons quote them; one the verdict
    // lacks reads "unknown".
    const std::string minimumOhms =
        verdict.minimumOhms ? ohmsText(*verdict.minimumOhms) : std::string("unknown");
    const std::string minimumPi =
        verdict.minimumPi ? fixedText(*verdict.minimumPi, 1) : std::string("unknown");
    switch (reason) {
        case Reason::ResistanceBelowMinimum:
            // The literal is split after the degree sign because C is a hexadecimal digit: in one
            // piece, "\xB0C" would be read as a single escape.
            return "R(1 min) at 40 \xC2\xB0"
                   "C below the minimum " +
                   minimumOhms;
        case Reason::PiBelowMinimum:
            return "PI below the minimum " + minimumPi;
        case Reason::NoWindingTemperature:
            return "no winding temperature";
        case Reason::NoRatedKv:
            return "no rated kV";
        case Reason::NoMinimumResistance:
            return "no minimum resistance for this machine";
        case Reason::NoMinimumPi:
            return "no minimum PI for this insulation class";
        case Reason::NoR60s:
            return "no R(1 min)";
        case Reason::TestShorterThan10Min:
            return "no PI: the test is shorter than 10 min";
        case Reason::NoR600s:
            return "no R(10 min)";
        case Reason::NoPi:
            return "no PI: R(1 min) and R(10 min) above the range";
        case Reason::ResistanceUndecided:
            return "R(1 min) at 40 \xC2\xB0"
                   "C above the range, but the range ends below the "
                   "minimum " +
                   minimumOhms;
        case Reason::PiUndecided:
            return "the PI's bound does not decide against the minimum " + minimumPi;
        case Reason::PiExemptionUndecided:
            return "PI below the minimum " + minimumPi +
                   ", but R(1 min) at 40 \xC2\xB0"
                   "C may be high enough for the PI not to count";
    }
    return {};
}

std::string numberText(double value) {
    std::array<char, 400> text{};
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // and the fixed format keeps exponents out. Even the tiniest doubles need fewer than 400
    // characters. An infinity would come out as "inf", so callers must pass a finite value.
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return {text.data(), end};
}

std::string_view boundSign(Bound bound) {
    switch (bound) {
        case Bound::Above:
            return ">";
        case Bound::Below:
            return "<";
        case Bound::Exact:
            break;
    }
    return {};
}

std::string secondsText(std::int64_t ms) {
    ms = std::max<std::int64_t>(ms, 0);
    std::string text = std::to_string(ms / 1000);
    const std::int64_t fraction = ms % 1000;
    if (fraction == 0)
        return text;
    // Built from integers, so no binary rounding creeps in. The leading zeros matter: 25 ms gives
    // "025" and the text "0.025".
    std::string digits = {static_cast<char>('0' + fraction / 100),
                          static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
    // The fraction is not 0 here, so a non-zero digit stops the loop before the string runs empty;
    // "500" becomes "5".
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

}  // namespace irx::results
