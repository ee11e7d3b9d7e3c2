/*
 * Turns a record's unit and value texts into what the chart can plot: a unit becomes a quantity
 * with a power of ten, and a value is told apart as an overload or read as a number scaled by that
 * power. The functions keep no state and share the sign and prefix tables below. A unit that can't
 * be plotted comes back as nullopt.
 */
#include "chart/reading_units.h"

#include <array>
#include <charconv>
#include <string>

#include "recording/si_reading.h"

namespace irx::chart {
namespace {

// The ohm sign as the table holds it (GBK), then as U+03A9 and U+2126 in UTF-8.
constexpr std::array<std::string_view, 3> kOhmSigns = {"\xA6\xB8", "\xCE\xA9", "\xE2\x84\xA6"};

struct Prefix {
    char letter;
    int exponent;
};
constexpr std::array<Prefix, 6> kPrefixes = {
    {{'m', -3}, {'k', 3}, {'K', 3}, {'M', 6}, {'G', 9}, {'T', 12}}};

std::optional<Quantity> quantityOfSign(std::string_view sign) {
    if (sign == "V")
        return Quantity::Voltage;
    for (std::string_view ohm : kOhmSigns) {
        if (sign == ohm)
            return Quantity::Resistance;
    }
    return std::nullopt;
}

}  // namespace

std::optional<UnitScale> UnitScaleOf(std::string_view unit) {
    if (const auto quantity = quantityOfSign(unit))
        return UnitScale{*quantity, 0};
    if (unit.empty())
        return std::nullopt;
    // What follows the prefix has to be a whole sign: "kV" gives Voltage with exponent 3, while
    // "k" alone or "kkV" matches none.
    for (const Prefix& prefix : kPrefixes) {
        if (unit.front() != prefix.letter)
            continue;
        if (const auto quantity = quantityOfSign(unit.substr(1)))
            return UnitScale{*quantity, prefix.exponent};
    }
    return std::nullopt;
}

bool IsOverloadText(std::string_view value, std::string_view decimalSep) {
    std::size_t i = 0;
    if (i < value.size() && value[i] == '-')
        ++i;
    bool sawL = false;
    while (i < value.size()) {
        // An empty separator would match at each position without moving i on, and the loop would
        // not end.
        if (!decimalSep.empty() && value.substr(i).starts_with(decimalSep)) {
            i += decimalSep.size();
            continue;
        }
        const char c = value[i++];
        if (c == '.')
            continue;
        if (sawL)
            return false;  // nothing but points after the L
        if (c == 'L') {
            sawL = true;
        } else if (c != '0' && c != 'O') {
            return false;
        }
    }
    return sawL;
}

std::optional<double> ScaledReadingNumber(std::string_view value, std::string_view decimalSep,
                                          int exponent) {
    return recording::scaledDecimal(value, decimalSep, exponent);
}

}  // namespace irx::chart
