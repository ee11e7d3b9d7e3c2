#include "recording/si_reading.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "util/blank_trim.h"

namespace irx::recording {
namespace {

// Two bytes long, so it has to be matched and removed as a whole.
constexpr std::string_view kOhmGbk = "\xA6\xB8";

struct Prefix {
    char sign;
    int exponent;
};
constexpr std::array<Prefix, 5> kPrefixes{{{'m', -3}, {'k', 3}, {'M', 6}, {'G', 9}, {'T', 12}}};

struct UnitOf {
    SiUnit unit;
    int exponent;
};

// Strips the base unit from the end and looks up what is left: "kV" leaves "k" and gives Volt with
// exponent 3.
std::optional<UnitOf> unitOf(std::string_view unit) {
    unit = util::trimBlanks(unit);
    std::optional<SiUnit> base;
    if (unit.ends_with(kOhmGbk)) {
        base = SiUnit::Ohm;
        unit.remove_suffix(kOhmGbk.size());
    } else if (unit.ends_with('V')) {
        base = SiUnit::Volt;
        unit.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    if (unit.empty())
        return UnitOf{*base, 0};
    if (unit.size() == 1) {
        for (const Prefix& prefix : kPrefixes) {
            if (unit.front() == prefix.sign)
                return UnitOf{*base, prefix.exponent};
        }
    }
    return std::nullopt;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Digits whose number a double holds exactly, whatever they are.
constexpr int kExactDigits = 15;

// What the quick reading below makes of a text.
enum class QuickRead { Number, NoNumber, TooLong };

// The meter's texts, a few digits with a point, read without building a text for from_chars:
// the digits as a whole number and the power of ten both exact, one multiplication or division
// rounds once and gives what from_chars gives. Longer numbers and larger powers are left to it.
QuickRead readQuickly(std::string_view value, std::string_view decimalSep, int exponent,
                      double& number) {
    std::size_t i = 0;
    const bool negative = i < value.size() && value[i] == '-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int fractionDigits = 0;
    bool separator = false;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') {
            if (++count > kExactDigits)
                return QuickRead::TooLong;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += separator ? 1 : 0;
        } else if (!separator && !decimalSep.empty() &&
                   value.compare(i, decimalSep.size(), decimalSep) == 0) {
            separator = true;
            i += decimalSep.size() - 1;
        } else {
            return QuickRead::NoNumber;
        }
    }
    if (count == 0)
        return QuickRead::NoNumber;
    const int power = exponent - fractionDigits;
    const auto magnitude = static_cast<std::size_t>(power < 0 ? -power : power);
    if (magnitude >= kExactPowers.size())
        return QuickRead::TooLong;
    const auto whole = static_cast<double>(digits);
    number = power < 0 ? whole / kExactPowers[magnitude] : whole * kExactPowers[magnitude];
    if (negative)
        number = -number;
    return QuickRead::Number;
}

}  // namespace

std::optional<double> scaledDecimal(std::string_view value, std::string_view decimalSep,
                                    int exponent) {
    double quick = 0;
    switch (readQuickly(value, decimalSep, exponent, quick)) {
        case QuickRead::Number:
            return quick;
        case QuickRead::NoNumber:
            return std::nullopt;
        case QuickRead::TooLong:
            break;
    }
    // Rewritten with "." and the exponent for from_chars, which ignores the locale and rounds the
    // decimal number once, so no digit is lost to a multiplication.
    std::string plain;
    plain.reserve(value.size() + 8);
    bool digits = false;
    bool separator = false;
    std::size_t i = 0;
    if (i < value.size() && value[i] == '-')
        plain.push_back(value[i++]);
    while (i < value.size()) {
        if (value[i] >= '0' && value[i] <= '9') {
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
    plain += 'e';
    plain += std::to_string(exponent);

    double number = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<SiReading> siReading(std::string_view value, std::string_view unit,
                                   std::string_view decimalSep) {
    const std::optional<UnitOf> si = unitOf(unit);
    if (!si)
        return std::nullopt;
    value = util::trimBlanks(value);
    const std::optional<double> read = scaledDecimal(value, decimalSep, si->exponent);
    if (!read)
        return std::nullopt;
    double number = *read;
    // "-0.000" is a zero reading; a spreadsheet has no use for its sign.
    if (number == 0)
        number = 0;
    return SiReading{number, si->unit};
}

// Writes no terminating zero; the returned end pointer gives the length.
char* putSiValue(char* out, double value) {
    return std::to_chars(out, out + kSiValueTextBytes, value, std::chars_format::fixed).ptr;
}

std::string_view siUnitUtf8(SiUnit unit) {
    return unit == SiUnit::Ohm ? "\xCE\xA9" : "V";
}

}  // namespace irx::recording
