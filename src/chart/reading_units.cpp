#include "chart/reading_units.h"

#include <array>
#include <charconv>
#include <string>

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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    // Rewritten with "." and an exponent for from_chars, which ignores the locale.
    std::string plain;
    plain.reserve(value.size() + 8);
    bool digits = false;
    bool separator = false;
    std::size_t i = 0;
    if (i < value.size() && value[i] == '-')
        plain.push_back(value[i++]);
    while (i < value.size()) {
        if (isDigit(value[i])) {
            digits = true;
            plain.push_back(value[i++]);
        } else if (!separator && !decimalSep.empty() && value.substr(i).starts_with(decimalSep)) {
            separator = true;
            plain.push_back('.');
            i += decimalSep.size();
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    if (plain.back() == '.')
        plain.pop_back();  // "12." reads as 12; "12.e3" would not read at all
    plain += 'e';
    plain += std::to_string(exponent);

    double number = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

}  // namespace irx::chart
