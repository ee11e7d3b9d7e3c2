#include "plotted_points.h"

#include <algorithm>
#include <numeric>
#include <type_traits>

namespace irx::chart {

void PlottedPoints::add(PlotPoint point, std::size_t row, std::uint32_t function) {
    // Readings arrive in number order, so this nearly always keeps the points in order.
    const bool stillInOrder = inOrder() && (xs_.empty() || point.x >= xs_.back());
    xs_.push_back(point.x);
    ys_.push_back(point.y);
    kinds_.push_back(point.kind);
    rows_.push_back(static_cast<std::uint32_t>(row));
    functions_.push_back(function);
    if (stillInOrder)
        inOrder_ = xs_.size();
}

SourcePoint PlottedPoints::pointAt(std::size_t index) const {
    const PlottedPoints& p = ordered();
    return {{p.xs_[index], p.ys_[index], p.kinds_[index]}, p.functions_[index], p.rows_[index]};
}

void PlottedPoints::read(std::size_t begin, std::size_t end, const Visit& visit) const {
    for (std::size_t index = begin; index < end; ++index)
        visit(index, pointAt(index));
}

void PlottedPoints::reserve(std::size_t points) {
    xs_.reserve(points);
    ys_.reserve(points);
    kinds_.reserve(points);
    rows_.reserve(points);
    functions_.reserve(points);
}

void PlottedPoints::clear() {
    xs_.clear();
    ys_.clear();
    kinds_.clear();
    rows_.clear();
    functions_.clear();
    inOrder_ = 0;
    firstChange_ = 0;
    ids_.clear();
}

void PlottedPoints::mergeTail() const {
    const std::size_t size = xs_.size();
    const auto tailBegin = static_cast<std::ptrdiff_t>(inOrder_);
    // The points that wait mostly come in order among themselves (a second file's numbers from
    // 1 up); others are sorted first, stably, so that equal X keep the order they came in.
    if (!std::is_sorted(xs_.begin() + tailBegin, xs_.end())) {
        std::vector<std::uint32_t> order(size - inOrder_);
        std::iota(order.begin(), order.end(), static_cast<std::uint32_t>(inOrder_));
        std::stable_sort(order.begin(), order.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return xs_[a] < xs_[b]; });
        auto gather = [&](auto& values) {
            std::vector<typename std::remove_reference_t<decltype(values)>::value_type> sorted;
            sorted.reserve(order.size());
            for (const std::uint32_t index : order)
                sorted.push_back(values[index]);
            std::copy(sorted.begin(), sorted.end(), values.begin() + tailBegin);
        };
        gather(xs_);
        gather(ys_);
        gather(kinds_);
        gather(rows_);
        gather(functions_);
    }

    // They go after the points in order of equal or lower X: the points before the first of
    // them stay where they are, and the rest is merged in one pass, decided once by X and then
    // done to each array alike.
    const auto from = static_cast<std::size_t>(
        std::upper_bound(xs_.begin(), xs_.begin() + tailBegin, xs_[inOrder_]) - xs_.begin());
    std::vector<std::uint8_t> fromTail(size - from);
    for (std::size_t k = 0, i = from, j = inOrder_; k < fromTail.size(); ++k) {
        fromTail[k] = i == inOrder_ || (j < size && xs_[j] < xs_[i]);
        ++(fromTail[k] ? j : i);
    }
    auto merge = [&](auto& values) {
        const std::vector<typename std::remove_reference_t<decltype(values)>::value_type> both(
            values.begin() + static_cast<std::ptrdiff_t>(from), values.end());
        auto head = both.begin();
        auto tail = both.begin() + static_cast<std::ptrdiff_t>(inOrder_ - from);
        auto out = values.begin() + static_cast<std::ptrdiff_t>(from);
        for (const std::uint8_t takeTail : fromTail)
            *out++ = takeTail ? *tail++ : *head++;
    };
    merge(xs_);
    merge(ys_);
    merge(kinds_);
    merge(rows_);
    merge(functions_);
    inOrder_ = size;
    firstChange_ = std::min(firstChange_, from);
}

void AddRows(const recording::MeasurementTable& table, std::size_t from, std::size_t to,
             std::string_view decimalSep, PlottedPoints& points) {
    for (std::size_t row = from; row < to; ++row) {
        const recording::RecordView record = table.at(row);
        if (const auto point = PlotPointOf(record, decimalSep))
            points.add(*point, row, points.functionOf(record.vRange));
    }
}

}  // namespace irx::chart
