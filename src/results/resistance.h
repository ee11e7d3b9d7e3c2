#pragma once

#include <cstdint>
#include <optional>

namespace irx::results {

// An insulation reading: a number of ohms, or "above the range" (the meter's overload, "0L").
// An overload is never a number; it only says the resistance exceeds the range's top, which
// `ohms` then holds (0 when the range is unknown, so the reading bounds nothing).
struct Resistance {
    double ohms = 0;
    bool over = false;

    static constexpr Resistance measured(double ohms) { return {ohms, false}; }
    static constexpr Resistance above(double rangeTop) { return {rangeTop, true}; }

    bool operator==(const Resistance&) const = default;
};

// Orders readings for the lowest and the highest of a test: an overload ranks above every number.
bool lowerThan(const Resistance& a, const Resistance& b);

// How a ratio's value relates to the true ratio: equal to it, or a bound left by an overload.
enum class Bound : std::uint8_t {
    Exact,
    Above,  // the ratio is greater than `value`
    Below,  // the ratio is less than `value`
};

struct Ratio {
    double value = 0;
    Bound bound = Bound::Exact;

    bool operator==(const Ratio&) const = default;
};

// numerator / denominator. An overload on top gives a lower bound (top / denominator), one below
// an upper bound (numerator / top); two overloads, an unknown reading, an unknown range or a
// denominator that is not positive leave the ratio unknown.
std::optional<Ratio> ratioOf(const std::optional<Resistance>& numerator,
                             const std::optional<Resistance>& denominator);

}  // namespace irx::results
