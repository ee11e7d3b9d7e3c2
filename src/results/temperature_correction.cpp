/*
 * Brings resistances to 40 °C so that readings taken at different winding temperatures can be
 * compared.
 */
#include "results/temperature_correction.h"

#include <cmath>

namespace irx::results {

double factorTo40C(double windingCelsius) {
    return std::exp2((windingCelsius - kReferenceCelsius) / 10);
}

Resistance correctedTo40C(const Resistance& reading, double windingCelsius) {
    // An unknown range's 0 stays 0 under any finite factor, so it still bounds nothing.
    return {reading.ohms * factorTo40C(windingCelsius), reading.over};
}

std::optional<Resistance> r60sAt40C(const TestFigures& test, std::optional<double> windingCelsius) {
    if (!test.r60s || !windingCelsius)
        return std::nullopt;
    return correctedTo40C(*test.r60s, *windingCelsius);
}

}  // namespace irx::results
