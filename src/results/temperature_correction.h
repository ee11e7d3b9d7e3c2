#pragma once

#include <optional>

#include "results/resistance.h"
#include "results/test_figures.h"

namespace irx::results {

// Insulation resistance falls as the winding warms: it roughly halves for every 10 °C (the
// approximation of IEEE Std 43-2000). Readings are compared at 40 °C.
inline constexpr double kReferenceCelsius = 40;

// The factor that takes a resistance measured at `windingCelsius` to 40 °C:
// 0.5^((40 - T) / 10), so 0.25 at 20 °C, 1 at 40 °C and 2 at 50 °C.
double factorTo40C(double windingCelsius);

// The resistance at 40 °C; an overload stays one, above the range's top times the factor.
Resistance correctedTo40C(const Resistance& reading, double windingCelsius);

// R(1 min) at 40 °C; unknown without a winding temperature or without R(1 min).
std::optional<Resistance> r60sAt40C(const TestFigures& test, std::optional<double> windingCelsius);

}  // namespace irx::results
