#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "recording/measurement_table.h"

namespace irx::chart {

// The number in a reading's value text: an optional "-", digits and at most one decimal
// separator (the locale's, as the decoder writes it). Anything else ("0L", "L.", an empty text,
// a "." where the separator is ",") is no number.
std::optional<double> ReadingNumber(std::string_view value, std::string_view decimalSep);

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

// A record as a point: X = No, Y = the number in Value in the SI unit that Unit names. None when
// No is missing, the unit is none the chart plots, or the value is neither a number nor the
// meter's overload.
std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     std::string_view decimalSep);

// The plotted points, X ascending; points of equal X stay in the order they came, so records
// with repeated numbers (a table loaded and then recorded on) keep table order. Each remembers
// the table row it came from, for the chart's hints.
class PlottedPoints {
  public:
    void add(PlotPoint point, std::size_t row = 0);
    void clear();
    void reserve(std::size_t points) {
        xs_.reserve(points);
        ys_.reserve(points);
        kinds_.reserve(points);
        rows_.reserve(points);
    }

    std::size_t size() const { return xs_.size(); }
    bool empty() const { return xs_.empty(); }
    std::span<const double> xs() const { return xs_; }
    std::span<const double> ys() const { return ys_; }
    std::span<const PointKind> kinds() const { return kinds_; }
    PlotPoint at(std::size_t index) const { return {xs_[index], ys_[index], kinds_[index]}; }
    std::size_t rowOf(std::size_t index) const { return rows_[index]; }

    // The lowest index whose point is new or moved since markShown(); size() when none is. Lets
    // the display append what came at the end instead of redrawing the page.
    std::size_t firstChange() const { return firstChange_; }
    void markShown() { firstChange_ = xs_.size(); }

  private:
    // Arrays rather than structs: the axis rules read the X values alone.
    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<PointKind> kinds_;
    std::vector<std::uint32_t> rows_;  // the table holds at most ten million records
    std::size_t firstChange_ = 0;
};

// Adds the points of table rows [from, to).
void AddRows(const recording::MeasurementTable& table, std::size_t from, std::size_t to,
             std::string_view decimalSep, PlottedPoints& points);

}  // namespace irx::chart
