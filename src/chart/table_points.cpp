#include "chart/table_points.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace irx::chart {
namespace {

constexpr std::size_t kWordBits = 64;
// Points a block summary covers: a page of the whole table reads at most this many points at each
// edge of a pixel column, and the summaries cost a fraction of a byte a point.
constexpr std::size_t kBlockPoints = 256;
static_assert(kBlockPoints % kWordBits == 0);

constexpr std::uint64_t bitAt(std::size_t index) {
    return std::uint64_t{1} << (index % kWordBits);
}

// The bits of a word from `from` up to, not including, `to` (at most kWordBits).
constexpr std::uint64_t bitsBetween(std::size_t from, std::size_t to) {
    const std::uint64_t upTo = to >= kWordBits ? ~std::uint64_t{0} : bitAt(to) - 1;
    return upTo & ~(bitAt(from) - 1);
}

// A row and its record number, the key the points are ordered by.
struct KeyedRow {
    std::int32_t x = 0;
    std::uint32_t row = 0;
};

}  // namespace

TablePoints::TablePoints(const recording::MeasurementTable& table, std::string decimalSep)
    : table_(table), decimalSep_(std::move(decimalSep)) {}

void TablePoints::restart(std::size_t firstRow) {
    ids_.clear();
    firstRow_ = rowsRead_ = firstRow;
    count_ = 0;
    lastX_ = 0;
    // Assigned afresh rather than cleared, so that a large table's memory goes back at once.
    plotted_ = {};
    pointsBefore_ = {};
    listed_ = false;
    listing_ = false;
    wordsListed_ = 0;
    arrived_ = {};
    rows_ = {};
    ordered_ = 0;
    firstChange_ = 0;
    blocks_ = {};
    functionChanges_ = {};
    summarized_ = 0;
    lastFunction_ = 0;
}

std::optional<PlotPoint> TablePoints::plotPointOf(const recording::RecordView& record) const {
    if (!record.unit)
        return std::nullopt;
    if (*record.unit != lastUnit_ || lastUnit_.empty()) {
        lastUnit_ = *record.unit;
        lastScale_ = UnitScaleOf(lastUnit_);
    }
    return PlotPointOf(record, lastScale_, decimalSep_);
}

TablePoints::Computed TablePoints::computed(std::size_t row) const {
    if (row >= table_.size())
        return {};
    const recording::RecordView record = table_.readingAt(row);
    const std::optional<PlotPoint> point = plotPointOf(record);
    if (!point)
        return {{static_cast<double>(record.no.value_or(0)), 0, PointKind::Ohms}, 0};
    return {*point, ids_.of(record.vRange)};
}

void TablePoints::readRows(std::size_t to) {
    to = std::min(to, table_.size());
    for (std::size_t row = rowsRead_; row < to; ++row) {
        if (!listed_ && !listing_ && (row - firstRow_) % kWordBits == 0) {
            plotted_.push_back(0);
            pointsBefore_.push_back(static_cast<std::uint32_t>(count_));
        }
        const recording::RecordView record = table_.readingAt(row);
        if (const std::optional<PlotPoint> point = plotPointOf(record))
            add(row, {*point, ids_.of(record.vRange)});
    }
    rowsRead_ = std::max(rowsRead_, to);
}

void TablePoints::add(std::size_t row, const Computed& point) {
    // Readings arrive in number order, so this nearly always keeps the points in order.
    const bool stillInOrder = inOrder() && (count_ == 0 || point.point.x >= lastX_);
    if (!stillInOrder && !listed_ && !listing_) {
        listing_ = true;
        wordsListed_ = 0;
        rows_.reserve(count_ + 1);
    }
    if (listed_) {
        rows_.push_back(static_cast<std::uint32_t>(row));
    } else if (listing_) {
        arrived_.push_back(static_cast<std::uint32_t>(row));
    } else {
        plotted_.back() |= bitAt(row - firstRow_);
    }
    ++count_;
    if (!stillInOrder)
        return;
    ordered_ = count_;
    lastX_ = point.point.x;
    if (summarized_ + 1 == count_)
        summarizePoint(count_ - 1, point);
}

void TablePoints::listRows(std::size_t words) {
    const std::size_t end = std::min(plotted_.size(), wordsListed_ + words);
    for (std::size_t word = wordsListed_; word < end; ++word) {
        for (std::uint64_t bits = plotted_[word]; bits != 0; bits &= bits - 1) {
            rows_.push_back(
                static_cast<std::uint32_t>(firstRow_ + word * kWordBits + std::countr_zero(bits)));
        }
    }
    wordsListed_ = end;
    if (wordsListed_ < plotted_.size())
        return;
    rows_.insert(rows_.end(), arrived_.begin(), arrived_.end());
    arrived_ = {};
    listing_ = false;
    listed_ = true;
    plotted_ = {};
    pointsBefore_ = {};
}

std::int32_t TablePoints::numberOf(std::uint32_t row) const {
    return row < table_.size() ? table_.numberAt(row).value_or(0) : 0;
}

void TablePoints::order() {
    if (inOrder())
        return;
    if (listing_)
        listRows(plotted_.size());
    // The points that wait, sorted among themselves (stably: equal numbers keep the order they
    // came in; they mostly come in order already, a second file's numbers from 1 up).
    std::vector<KeyedRow> waiting;
    waiting.reserve(count_ - ordered_);
    for (std::size_t i = ordered_; i < count_; ++i)
        waiting.push_back({numberOf(rows_[i]), rows_[i]});
    const auto byX = [](const KeyedRow& a, const KeyedRow& b) { return a.x < b.x; };
    if (!std::is_sorted(waiting.begin(), waiting.end(), byX))
        std::stable_sort(waiting.begin(), waiting.end(), byX);
    // They go after the points in order of equal or lower X, merged in from the end: the points
    // before the first of them stay where they are. A few of them (readings after a big table)
    // each find their place by a binary search, and the points after it move as one block: a
    // copy of the table's rows rather than a look at every record's number. Many (a second
    // file) are merged point by point.
    std::size_t out = count_;
    std::size_t head = ordered_;
    if (waiting.size() * 64 >= head) {
        std::int32_t headX = numberOf(rows_[head - 1]);
        for (std::size_t left = waiting.size(); left > 0;) {
            if (head > 0 && headX > waiting[left - 1].x) {
                rows_[--out] = rows_[--head];
                headX = head > 0 ? numberOf(rows_[head - 1]) : 0;
            } else {
                rows_[--out] = waiting[--left].row;
            }
        }
    } else {
        for (std::size_t left = waiting.size(); left > 0;) {
            const KeyedRow& next = waiting[--left];
            std::size_t low = 0;
            std::size_t high = head;
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (numberOf(rows_[middle]) > next.x) {
                    high = middle;
                } else {
                    low = middle + 1;
                }
            }
            std::move_backward(rows_.begin() + static_cast<std::ptrdiff_t>(low),
                               rows_.begin() + static_cast<std::ptrdiff_t>(head),
                               rows_.begin() + static_cast<std::ptrdiff_t>(out));
            out -= head - low;
            head = low;
            rows_[--out] = next.row;
        }
    }
    const std::size_t from = out;
    ordered_ = count_;
    lastX_ = numberOf(rows_.back());
    firstChange_ = std::min(firstChange_, from);

    // The summaries of the points that moved are summarized again.
    const std::size_t kept = std::min(summarized_, from) / kBlockPoints * kBlockPoints;
    blocks_.resize(kept / kBlockPoints);
    functionChanges_.resize(kept / kWordBits);
    summarized_ = kept;
    lastFunction_ = kept > 0 ? computed(rows_[kept - 1]).function : 0;
}

void TablePoints::summarize(std::size_t points) {
    const std::size_t to = std::min(ordered_, summarized_ + points);
    if (to <= summarized_)
        return;
    read(summarized_, to, [this](std::size_t index, const SourcePoint& p) {
        summarizePoint(index, {p.point, p.function});
    });
}

void TablePoints::summarizePoint(std::size_t index, const Computed& point) {
    if (index % kBlockPoints == 0)
        blocks_.emplace_back();
    blocks_.back().add(index, point.point);
    if (index % kWordBits == 0)
        functionChanges_.push_back(0);
    if (index > 0 && point.function != lastFunction_)
        functionChanges_.back() |= bitAt(index);
    lastFunction_ = point.function;
    summarized_ = index + 1;
}

std::size_t TablePoints::rowOfBit(std::size_t index) const {
    // The last word with no more points before it than `index`: the word that holds it.
    const auto word = static_cast<std::size_t>(
        std::upper_bound(pointsBefore_.begin(), pointsBefore_.end(), index) -
        pointsBefore_.begin() - 1);
    std::uint64_t bits = plotted_[word];
    for (std::size_t skip = index - pointsBefore_[word]; skip > 0; --skip)
        bits &= bits - 1;
    return firstRow_ + word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t TablePoints::rowAt(std::size_t index) const {
    return listed_ ? rows_[index] : rowOfBit(index);
}

double TablePoints::xAt(std::size_t index) const {
    return numberOf(static_cast<std::uint32_t>(rowAt(index)));
}

SourcePoint TablePoints::pointAt(std::size_t index) const {
    const std::size_t row = rowAt(index);
    const Computed point = computed(row);
    return {point.point, point.function, row};
}

void TablePoints::read(std::size_t begin, std::size_t end, const Visit& visit) const {
    if (begin >= end)
        return;
    auto visitRow = [&](std::size_t index, std::size_t row) {
        const Computed point = computed(row);
        visit(index, {point.point, point.function, row});
    };
    if (listed_) {
        for (std::size_t index = begin; index < end; ++index)
            visitRow(index, rows_[index]);
        return;
    }
    // The rows of the points follow the bits on from the first one's.
    const std::size_t firstBit = rowOfBit(begin) - firstRow_;
    std::size_t word = firstBit / kWordBits;
    std::uint64_t bits = plotted_[word] & ~(bitAt(firstBit) - 1);
    for (std::size_t index = begin; index < end; ++index) {
        while (bits == 0)
            bits = plotted_[++word];
        visitRow(index, firstRow_ + word * kWordBits + std::countr_zero(bits));
        bits &= bits - 1;
    }
}

RangeSummary TablePoints::summary(std::size_t begin, std::size_t end) const {
    RangeSummary total;
    for (std::size_t at = begin; at < end;) {
        const std::size_t block = at / kBlockPoints;
        const std::size_t blockEnd = (block + 1) * kBlockPoints;
        if (at % kBlockPoints == 0 && blockEnd <= end && blockEnd <= summarized_) {
            total.add(blocks_[block]);
            at = blockEnd;
            continue;
        }
        const std::size_t to = std::min(end, blockEnd);
        read(at, to, [&](std::size_t index, const SourcePoint& p) { total.add(index, p.point); });
        at = to;
    }
    return total;
}

bool TablePoints::functionChanges(std::size_t from, std::size_t to) const {
    const std::size_t covered = std::min(to, summarized_);
    for (std::size_t at = from; at < covered;) {
        const std::size_t word = at / kWordBits;
        const std::size_t wordEnd = (word + 1) * kWordBits;
        const std::size_t upTo = std::min(covered, wordEnd);
        if ((functionChanges_[word] & bitsBetween(at % kWordBits, upTo - word * kWordBits)) != 0)
            return true;
        at = upTo;
    }
    // Points the summaries do not cover yet are read.
    return PointSource::functionChanges(std::max(from, covered), to);
}

}  // namespace irx::chart
