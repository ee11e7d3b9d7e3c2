/*
 * Turns table records into chart points and function texts into small numbers. A record without a
 * number, value or plottable unit gives no point; otherwise its value is tried as an overload
 * first, then as a scaled number. Function numbers depend on the order texts arrive in, so they
 * compare only between two calls of clear().
 */
#include "chart/reading_points.h"

#include <limits>

#include "chart/reading_units.h"

namespace irx::chart {

std::optional<double> ReadingNumber(std::string_view value, std::string_view decimalSep) {
    return ScaledReadingNumber(value, decimalSep, 0);
}

std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     std::string_view decimalSep) {
    if (!record.unit)
        return std::nullopt;
    return PlotPointOf(record, UnitScaleOf(*record.unit), decimalSep);
}

std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     const std::optional<UnitScale>& unit,
                                     std::string_view decimalSep) {
    if (!record.no || !record.value || !record.unit)
        return std::nullopt;
    if (!unit)
        return std::nullopt;
    const bool ohms = unit->quantity == Quantity::Resistance;
    const auto x = static_cast<double>(*record.no);
    // Must come before the parse: overload text is no number, so the point would be dropped
    // instead of carrying infinity and an overload kind.
    if (IsOverloadText(*record.value, decimalSep)) {
        return PlotPoint{x, std::numeric_limits<double>::infinity(),
                         ohms ? PointKind::OhmsOverload : PointKind::VoltsOverload};
    }
    const std::optional<double> y = ScaledReadingNumber(*record.value, decimalSep, unit->exponent);
    if (!y)
        return std::nullopt;
    return PlotPoint{x, *y, ohms ? PointKind::Ohms : PointKind::Volts};
}

std::uint32_t FunctionIds::of(std::optional<std::string_view> text) {
    if (!text || text->empty())
        return 0;
    if (lastId_ != 0 && *text == last_)
        return lastId_;
    // Numbers start at 1, keeping 0 for no function. With two texts stored next is 3, but
    // try_emplace leaves a known text its old number.
    const auto next = static_cast<std::uint32_t>(ids_.size() + 1);
    lastId_ = ids_.try_emplace(std::string(*text), next).first->second;
    last_ = *text;
    return lastId_;
}

void FunctionIds::clear() {
    last_.clear();
    // Reset along with the map, or a repeated text would keep a number that is about to be given
    // out again.
    lastId_ = 0;
    ids_.clear();
}

}  // namespace irx::chart
