#include "chart/reading_points.h"

#include <algorithm>
#include <limits>

#include "chart/reading_units.h"

namespace irx::chart {

std::optional<double> ReadingNumber(std::string_view value, std::string_view decimalSep) {
    return ScaledReadingNumber(value, decimalSep, 0);
}

std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     std::string_view decimalSep) {
    if (!record.no || !record.value || !record.unit)
        return std::nullopt;
    const std::optional<UnitScale> unit = UnitScaleOf(*record.unit);
    if (!unit)
        return std::nullopt;
    const bool ohms = unit->quantity == Quantity::Resistance;
    const auto x = static_cast<double>(*record.no);
    if (IsOverloadText(*record.value, decimalSep)) {
        return PlotPoint{x, std::numeric_limits<double>::infinity(),
                         ohms ? PointKind::OhmsOverload : PointKind::VoltsOverload};
    }
    const std::optional<double> y = ScaledReadingNumber(*record.value, decimalSep, unit->exponent);
    if (!y)
        return std::nullopt;
    return PlotPoint{x, *y, ohms ? PointKind::Ohms : PointKind::Volts};
}

void PlottedPoints::add(PlotPoint point, std::size_t row) {
    // Readings arrive in number order, so this is nearly always an append.
    std::size_t index = xs_.size();
    if (!xs_.empty() && point.x < xs_.back()) {
        index = static_cast<std::size_t>(std::upper_bound(xs_.begin(), xs_.end(), point.x) -
                                         xs_.begin());
    }
    xs_.insert(xs_.begin() + static_cast<std::ptrdiff_t>(index), point.x);
    ys_.insert(ys_.begin() + static_cast<std::ptrdiff_t>(index), point.y);
    kinds_.insert(kinds_.begin() + static_cast<std::ptrdiff_t>(index), point.kind);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index),
                 static_cast<std::uint32_t>(row));
    firstChange_ = std::min(firstChange_, index);
}

void PlottedPoints::clear() {
    xs_.clear();
    ys_.clear();
    kinds_.clear();
    rows_.clear();
    firstChange_ = 0;
}

void AddRows(const recording::MeasurementTable& table, std::size_t from, std::size_t to,
             std::string_view decimalSep, PlottedPoints& points) {
    for (std::size_t row = from; row < to; ++row) {
        if (const auto point = PlotPointOf(table.at(row), decimalSep))
            points.add(*point, row);
    }
}

}  // namespace irx::chart
