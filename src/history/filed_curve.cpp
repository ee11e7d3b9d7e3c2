#include "history/filed_curve.h"

#include <cmath>
#include <cstdint>

namespace irx::history {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

bool isResistance(const FiledReading& r) {
    return r.si && r.si->unit == recording::SiUnit::Ohm && r.si->value > 0 &&
           std::isfinite(r.si->value);
}

// An overload has no value: the meter shows "0L" (or "OL") where the digits go.
bool isOverload(const FiledReading& r) {
    return !r.si && r.value.find('L') != std::string::npos;
}

// Where the meter's PI begins, by the test finder's rule: the readings at the end that repeat
// one value and unit, after a fall to less than half of the resistance before them. The
// readings' end when there is no such fall.
std::size_t meterPiStart(const std::vector<FiledReading>& readings) {
    std::size_t start = readings.size();
    while (start > 0 && isResistance(readings[start - 1]) &&
           readings[start - 1].value == readings.back().value &&
           readings[start - 1].unit == readings.back().unit)
        --start;
    if (start == readings.size() || start == 0 || !isResistance(readings[start - 1]))
        return readings.size();
    return readings[start].si->value < readings[start - 1].si->value / 2 ? start : readings.size();
}

}  // namespace

FiledCurve filedCurveOf(const std::vector<FiledReading>& readings, std::optional<double> meterPi) {
    const std::size_t end = meterPi ? meterPiStart(readings) : readings.size();
    FiledCurve curve;
    std::optional<std::int32_t> firstMs;
    bool advances = false;
    std::size_t order = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const FiledReading& r = readings[i];
        const bool resistance = isResistance(r);
        if (!r.timeMs || (!resistance && !isOverload(r)))
            continue;
        if (!firstMs)
            firstMs = r.timeMs;
        std::int64_t since = std::int64_t{*r.timeMs} - *firstMs;
        if (since < 0)
            since += kMsPerDay;
        advances = advances || since != 0;
        const double seconds = static_cast<double>(since) / 1000;
        if (resistance)
            curve.points.push_back({seconds, r.si->value});
        else
            curve.overloadSeconds.push_back(seconds);
        ++order;
    }
    if (!advances && order > 1) {
        curve.byOrder = true;
        curve.points.clear();
        curve.overloadSeconds.clear();
        double next = 0;
        for (std::size_t i = 0; i < end; ++i) {
            const FiledReading& r = readings[i];
            if (!r.timeMs)
                continue;
            if (isResistance(r))
                curve.points.push_back({next++, r.si->value});
            else if (isOverload(r))
                curve.overloadSeconds.push_back(next++);
        }
    }
    return curve;
}

}  // namespace irx::history
