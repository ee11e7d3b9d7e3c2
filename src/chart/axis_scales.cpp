/*
 * Chooses the range and labels of the chart's ohm and volt axes from a page's readings. Readings
 * are folded into a PageExtents, point by point or range by range, and the Fit functions turn its
 * extremes into scales; OhmAxisMarks labels whichever stretch of the ohm axis it is given. On the
 * ohm side, range ends and marks come from powerOfTen, so equal decades compare equal exactly.
 */
#include "chart/axis_scales.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace irx::chart {
namespace {

// mantissa * 10^exponent as the nearest double, read from text as a table's value is, so that a
// decade compares equal to a reading of exactly that many ohms.
double powerOfTen(int mantissa, int exponent) {
    // from_chars reads text such as "2e-3" the same in every locale.
    const std::string text = std::to_string(mantissa) + 'e' + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The meter's prefixes by thousands, from milli (-1) to peta (5).
constexpr int kFirstPrefix = -1;
constexpr std::array<std::string_view, 7> kPrefixes = {"m", "", "K", "M", "G", "T", "P"};

int floorDiv(int a, int b) {
    // C++ division truncates toward zero, so a remainder with unlike signs takes one off: -1 by 3
    // gives -1, not 0.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The decade 10^e at or below `value` (> 0), and the one at or above it.
int decadeBelow(double value) {
    // log10 may round across a whole number, so its result is only a first guess; the loops settle
    // it against the exact decades.
    int e = static_cast<int>(std::floor(std::log10(value)));
    while (powerOfTen(1, e) > value)
        --e;
    while (powerOfTen(1, e + 1) <= value)
        ++e;
    return e;
}
int decadeAbove(double value) {
    // Mirrors decadeBelow: 1000 gives 3, 1001 gives 4.
    int e = static_cast<int>(std::ceil(std::log10(value)));
    while (powerOfTen(1, e) < value)
        ++e;
    while (powerOfTen(1, e - 1) >= value)
        --e;
    return e;
}

}  // namespace

double OhmScale::min() const {
    return powerOfTen(1, low);
}

double OhmScale::max() const {
    return powerOfTen(1, high);
}

double RoundStep(double step) {
    // For 1.74 the decade is 1 and the first factor to reach it is 2; for 0.3 the decade is 0.1
    // and the result 0.5.
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * decade >= step)
            return factor * decade;
    }
    return 10 * decade;
}

void PageExtents::add(const PlotPoint& point) {
    switch (point.kind) {
        case PointKind::Ohms:
            if (point.y > 0 && std::isfinite(point.y)) {
                ohmMin_ = std::min(ohmMin_, point.y);
                ohmMax_ = std::max(ohmMax_, point.y);
            }
            break;
        case PointKind::Volts:
            if (std::isfinite(point.y)) {
                voltMin_ = std::min(voltMin_, point.y);
                voltMax_ = std::max(voltMax_, point.y);
            }
            // Counted even without a finite value, so hasVolts() can be true while voltMin_ is
            // still above voltMax_.
            ++volts_;
            break;
        case PointKind::VoltsOverload:
            ++volts_;
            break;
        case PointKind::OhmsOverload:
            break;
    }
}

void PageExtents::add(const PageExtents& other) {
    // Empty extents hold +infinity and -infinity, which min and max pass over, so merging them
    // changes nothing.
    ohmMin_ = std::min(ohmMin_, other.ohmMin_);
    ohmMax_ = std::max(ohmMax_, other.ohmMax_);
    voltMin_ = std::min(voltMin_, other.voltMin_);
    voltMax_ = std::max(voltMax_, other.voltMax_);
    volts_ += other.volts_;
}

OhmScale FitOhmScale(const PageExtents& extents) {
    if (!extents.hasOhms())
        return kDefaultOhmScale;
    // Stopping one short of the highest decade leaves room for high. Readings of exactly 100 kΩ
    // give 5 both ways, and the clamp below widens that to 5 and 6.
    const int low =
        std::clamp(decadeBelow(extents.ohmMin()), kLowestOhmDecade, kHighestOhmDecade - 1);
    const int high = std::clamp(decadeAbove(extents.ohmMax()), low + 1, kHighestOhmDecade);
    return {low, high};
}

VoltScale FitVoltScale(const PageExtents& extents) {
    // Tests the extremes rather than hasVolts(), since a page of voltage overloads alone has no
    // range to fit.
    if (!(extents.voltMin() <= extents.voltMax()))
        return kDefaultVoltScale;
    double low = std::min(0.0, extents.voltMin());
    double high = std::max(0.0, extents.voltMax());
    if (!(high > low))
        high = low + 1;  // readings of 0 V only
    // From -1.2 to 7.5 V the span of 8.7 gives step 2, and the ends move out to -2 and 8.
    const double step = RoundStep((high - low) / 5);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    return {low, high, step};
}

std::string OhmLabel(int mantissa, int exponent) {
    const int group = floorDiv(exponent, 3);
    const auto index = static_cast<std::size_t>(group - kFirstPrefix);
    // The group is tested first because a negative difference wraps to a huge index. Exponent -4
    // falls in group -2 and is written as "1e-4Ω".
    if (group < kFirstPrefix || index >= kPrefixes.size())
        return std::to_string(mantissa) + 'e' + std::to_string(exponent) + "\xCE\xA9";
    std::string label = std::to_string(mantissa);
    // Exponent 8 is group 2, which leaves two zeros: "200MΩ" for mantissa 2.
    label.append(static_cast<std::size_t>(exponent - 3 * group), '0');
    label += kPrefixes[index];
    label += "\xCE\xA9";
    return label;
}

std::vector<AxisMark> OhmAxisMarks(double min, double max, std::size_t maxMarks) {
    std::vector<AxisMark> marks;
    // Written as negations so that NaN is turned away too.
    if (!(min > 0) || !(max >= min) || !std::isfinite(max))
        return marks;
    // Also keeps the division below from dividing by zero.
    maxMarks = std::max<std::size_t>(maxMarks, 2);
    const int from = std::max(decadeBelow(min), kLowestOhmDecade - 1);
    const int to = std::min(decadeAbove(max), kHighestOhmDecade + 1);
    // Rounding of the axis' own range must not drop a label at its very ends.
    const double lowest = min * (1 - 1e-9);
    const double highest = max * (1 + 1e-9);
    auto within = [&](double value) { return value >= lowest && value <= highest; };

    // Whole decades; many of them only every second or third, so that the labels stay apart.
    std::vector<int> decades;
    for (int e = from; e <= to; ++e) {
        if (within(powerOfTen(1, e)))
            decades.push_back(e);
    }
    if (decades.size() >= 2) {
        // Rounded up: 13 decades with 10 marks allowed gives every second one, 7 labels.
        const std::size_t every = (decades.size() + maxMarks - 1) / maxMarks;
        for (std::size_t i = 0; i < decades.size(); i += every)
            marks.push_back({powerOfTen(1, decades[i]), OhmLabel(1, decades[i])});
        return marks;
    }
    // A zoomed view within about a decade.
    for (const std::vector<int>& mantissas :
         {std::vector<int>{1, 2, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        // The finer pass replaces the coarser one. From 2.5 to 4.5 MΩ, 1, 2 and 5 give nothing,
        // then 3MΩ and 4MΩ are found.
        marks.clear();
        for (int e = from; e <= to; ++e) {
            for (int m : mantissas) {
                if (within(powerOfTen(m, e)))
                    marks.push_back({powerOfTen(m, e), OhmLabel(m, e)});
            }
        }
        if (marks.size() >= 2)
            break;
    }
    // A very narrow view may still end with one mark or none.
    return marks;
}

}  // namespace irx::chart
