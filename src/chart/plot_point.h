#pragma once

#include <cstdint>

namespace irx::chart {

// Which series a point goes to: resistances and voltages each on an axis of their own, and an
// overload of either as a marker at the top of its axis.
enum class PointKind : std::uint8_t { Ohms, Volts, OhmsOverload, VoltsOverload };

// A reading on the chart: X = No, Y in ohms or volts (infinity for an overload).
struct PlotPoint {
    double x = 0;
    double y = 0;
    PointKind kind = PointKind::Ohms;

    bool operator==(const PlotPoint&) const = default;
};

}  // namespace irx::chart
