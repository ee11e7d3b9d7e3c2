/*
 * Compares and divides readings that may be overloads, carrying an overload's one-sided bound into
 * the ratio.
 */
#include "results/resistance.h"

namespace irx::results {

bool lowerThan(const Resistance& a, const Resistance& b) {
    // When just one is an overload, b.over alone tells whether a is the number and so the lower;
    // two overloads compare by their ranges' tops.
    if (a.over != b.over)
        return b.over;
    return a.ohms < b.ohms;
}

std::optional<Ratio> ratioOf(const std::optional<Resistance>& numerator,
                             const std::optional<Resistance>& denominator) {
    if (!numerator || !denominator || (numerator->over && denominator->over))
        return std::nullopt;
    // An overload's top is the bound; without one (0) the ratio says nothing.
    if (denominator->ohms <= 0 || numerator->ohms < 0 || (numerator->over && numerator->ohms <= 0))
        return std::nullopt;
    // Above 40e9 over a measured 10e9 gives 4, marked Above.
    const double value = numerator->ohms / denominator->ohms;
    if (numerator->over)
        return Ratio{value, Bound::Above};
    if (denominator->over)
        return Ratio{value, Bound::Below};
    return Ratio{value, Bound::Exact};
}

}  // namespace irx::results
