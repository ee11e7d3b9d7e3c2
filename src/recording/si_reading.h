#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace irx::recording {

enum class SiUnit { Ohm, Volt };

// A reading in the plain unit, ohms or volts, for a spreadsheet to sort and plot: 1.234 GΩ is
// 1234000000 Ω.
struct SiReading {
    double value = 0;
    SiUnit unit = SiUnit::Ohm;

    bool operator==(const SiReading&) const = default;
};

// The reading that a value text and a unit text (GBK bytes, as the table holds them) stand for.
// The value is an optional "-", digits and at most one `decimalSep`, with blanks around it
// allowed; the unit is "Ω" or "V" after an optional prefix m, k, M, G or T. Anything else (an
// overload "L" or "0L", an empty text, a "." where the separator is ",", an unknown unit) gives
// nullopt. The prefix moves the decimal point before the number is read, so 1.234 GΩ gives
// exactly 1234000000.
std::optional<SiReading> siReading(std::string_view value, std::string_view unit,
                                   std::string_view decimalSep);

// The number in a value text (an optional "-", digits and at most one `decimalSep`, nothing
// else) times 10^exponent. The decimal point is moved in the text before it is read, so 1.248
// with exponent 9 is exactly 1248000000.
std::optional<double> scaledDecimal(std::string_view value, std::string_view decimalSep,
                                    int exponent);

// The value as plain decimal digits with a "." and no exponent, the shortest text that reads
// back as the same number ("1234000000", "0.35"); at most kSiValueTextBytes bytes.
inline constexpr std::size_t kSiValueTextBytes = 64;
char* putSiValue(char* out, double value);

// The unit's sign in UTF-8: "Ω" (U+03A9) or "V".
std::string_view siUnitUtf8(SiUnit unit);

}  // namespace irx::recording
