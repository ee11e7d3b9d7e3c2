/*
 * Turns the value and unit texts of a table row into a number in plain ohms or volts, and writes
 * such a number back out as text. The unit is read first, since its prefix gives the power of ten
 * that is then appended to the digits before they are parsed. A text that does not fit yields
 * nullopt at the first step that refuses it, so a caller gets either a whole reading or none.
 */
#include "recording/si_reading.h"

#include <array>
#include <charconv>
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

}  // namespace

std::optional<double> scaledDecimal(std::string_view value, std::string_view decimalSep,
                                    int exponent) {
    // Rewritten with "." and the exponent for from_chars, which ignores the locale and rounds the
    // decimal number once, so no digit is lost to a multiplication.
    std::string plain;
    plain.reserve(value.size() + 8);
    bool digits = false;
    bool separator = false;
    std::size_t i = 0;
    if (i < value.size() && value[i] == '-')
        plain.push_back(value[i++]);
    // An empty separator must not reach starts_with, which would match it everywhere.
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
    // Refuses "", "-" and a lone separator.
    if (!digits)
        return std::nullopt;
    plain += 'e';
    plain += std::to_string(exponent);

    double number = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    // Reading must consume the whole text, and a number outside the range of double is an error
    // too.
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
