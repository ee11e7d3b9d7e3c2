#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "chart/plot_point.h"

namespace irx::chart {

// The ohm axis, logarithmic: whole decades from 10^low to 10^high ohms, high > low.
struct OhmScale {
    int low = 5;
    int high = 12;

    double min() const;
    double max() const;
    bool operator==(const OhmScale&) const = default;
};

// The decades the ohm axis can show: 1 mΩ to 100 PΩ, far past what the meter reads either way.
inline constexpr int kLowestOhmDecade = -3;
inline constexpr int kHighestOhmDecade = 17;

// With no resistance on the page: the meter's own bar graph, 100 kΩ to 1 TΩ.
inline constexpr OhmScale kDefaultOhmScale{5, 12};

// The volt axis, linear: from min to max, labelled every `step`.
struct VoltScale {
    double min = 0;
    double max = 0;
    double step = 0;

    bool operator==(const VoltScale&) const = default;
};

inline constexpr VoltScale kDefaultVoltScale{0, 10, 2};

// 1, 2 or 5 times a power of ten, the smallest at least `step` (> 0).
double RoundStep(double step);

// The readings of a page as far as the axes care: the extremes of each quantity. Overloads and
// resistances of zero or less say nothing of where the ohm axis lies: they are drawn at its top
// and bottom.
class PageExtents {
  public:
    void add(const PlotPoint& point);
    // Adds the readings another range of the page holds.
    void add(const PageExtents& other);
    void clear() { *this = PageExtents(); }

    bool hasOhms() const { return ohmMin_ <= ohmMax_; }
    bool hasVolts() const { return volts_ > 0; }
    double ohmMin() const { return ohmMin_; }
    double ohmMax() const { return ohmMax_; }
    double voltMin() const { return voltMin_; }
    double voltMax() const { return voltMax_; }

  private:
    double ohmMin_ = std::numeric_limits<double>::infinity();
    double ohmMax_ = -std::numeric_limits<double>::infinity();
    double voltMin_ = std::numeric_limits<double>::infinity();
    double voltMax_ = -std::numeric_limits<double>::infinity();
    std::size_t volts_ = 0;
};

// Whole decades around the page's resistances, at least one; kDefaultOhmScale without any.
OhmScale FitOhmScale(const PageExtents& extents);

// Round numbers around the page's voltages, from 0 when they are all of one sign, in about five
// steps of 1, 2 or 5 times a power of ten; kDefaultVoltScale without any.
VoltScale FitVoltScale(const PageExtents& extents);

// A label of the ohm axis: `mantissa` (1 to 9) times 10^exponent ohms with the meter's prefixes,
// in UTF-8: "100KΩ", "1MΩ", "200MΩ", "1GΩ", "10Ω", "100mΩ".
std::string OhmLabel(int mantissa, int exponent);

struct AxisMark {
    double value = 0;
    std::string label;

    bool operator==(const AxisMark&) const = default;
};

// The labels of an ohm axis from `min` to `max` ohms: the decades within it, every second or
// third of them when there are more than `maxMarks`; where fewer than two decades fall within (a
// zoomed view), 1, 2 and 5 times each decade, then every multiple.
std::vector<AxisMark> OhmAxisMarks(double min, double max, std::size_t maxMarks = 10);

}  // namespace irx::chart
