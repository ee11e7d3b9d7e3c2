#include "chart/reading_points.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace irx::chart {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ReadingNumber(std::string_view value, std::string_view decimalSep) {
    // Rewritten with "." for from_chars, which ignores the locale.
    std::string plain;
    plain.reserve(value.size());
    bool digits = false;
    bool separator = false;
    std::size_t i = 0;
    if (i < value.size() && value[i] == '-')
        plain.push_back(value[i++]);
    while (i < value.size()) {
        if (isDigit(value[i])) {
            digits = true;
            plain.push_back(value[i++]);
        } else if (!separator && !decimalSep.empty() && value.substr(i).starts_with(decimalSep)) {
            separator = true;
            plain.push_back('.');
            i += decimalSep.size();
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;

    double number = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     std::string_view decimalSep) {
    if (!record.no || !record.value)
        return std::nullopt;
    const std::optional<double> y = ReadingNumber(*record.value, decimalSep);
    if (!y)
        return std::nullopt;
    return PlotPoint{static_cast<double>(*record.no), *y};
}

void PlottedPoints::add(PlotPoint point) {
    // Readings arrive in number order, so this is nearly always an append.
    std::size_t index = xs_.size();
    if (!xs_.empty() && point.x < xs_.back()) {
        index = static_cast<std::size_t>(std::upper_bound(xs_.begin(), xs_.end(), point.x) -
                                         xs_.begin());
    }
    xs_.insert(xs_.begin() + static_cast<std::ptrdiff_t>(index), point.x);
    ys_.insert(ys_.begin() + static_cast<std::ptrdiff_t>(index), point.y);
    firstChange_ = std::min(firstChange_, index);
}

void PlottedPoints::clear() {
    xs_.clear();
    ys_.clear();
    firstChange_ = 0;
}

void AddRows(const recording::MeasurementTable& table, std::size_t from, std::size_t to,
             std::string_view decimalSep, PlottedPoints& points) {
    for (std::size_t row = from; row < to; ++row) {
        if (const auto point = PlotPointOf(table.at(row), decimalSep))
            points.add(*point);
    }
}

}  // namespace irx::chart
