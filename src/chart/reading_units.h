#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace irx::chart {

// What a reading measures; each has an axis of its own.
enum class Quantity : std::uint8_t { Resistance, Voltage };

// A unit text as a quantity and the power of ten that takes its readings to ohms or volts.
struct UnitScale {
    Quantity quantity = Quantity::Resistance;
    int exponent = 0;

    bool operator==(const UnitScale&) const = default;
};

// The unit of a record: "V" or the ohm sign after an optional prefix m, k, K, M, G or T. The
// ohm sign is GBK's A6 B8, as the table stores it, or U+03A9 / U+2126 in UTF-8 for a table
// written elsewhere. Anything else (an empty unit among them) is no unit the chart can plot.
std::optional<UnitScale> UnitScaleOf(std::string_view unit);

// The meter's overload as its digits show it: "L" after any zeros or letters O, with an optional
// "-", points and the decimal separator anywhere ("L", "0L", "OL", "L.", "0.L", "-0L").
bool IsOverloadText(std::string_view value, std::string_view decimalSep);

// The number in a value text (as ReadingNumber reads it) times 10^exponent. The decimal point is
// moved in the text before it is read, so 1.248 with exponent 9 is exactly 1248000000.
std::optional<double> ScaledReadingNumber(std::string_view value, std::string_view decimalSep,
                                          int exponent);

}  // namespace irx::chart
