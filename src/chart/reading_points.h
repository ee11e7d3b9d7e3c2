#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart/plot_point.h"
#include "chart/reading_units.h"
#include "recording/measurement_table.h"

namespace irx::chart {

// The number in a reading's value text: an optional "-", digits and at most one decimal
// separator (the locale's, as the decoder writes it). Anything else ("0L", "L.", an empty text,
// a "." where the separator is ",") is no number.
std::optional<double> ReadingNumber(std::string_view value, std::string_view decimalSep);

// A record as a point: X = No, Y = the number in Value in the SI unit that Unit names. None when
// No is missing, the unit is none the chart plots, or the value is neither a number nor the
// meter's overload.
std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     std::string_view decimalSep);
// The same for a record whose unit is known to have this scale (UnitScaleOf(*record.unit)), for
// a reader of many records, which come in long runs of one unit.
std::optional<PlotPoint> PlotPointOf(const recording::RecordView& record,
                                     const std::optional<UnitScale>& unit,
                                     std::string_view decimalSep);

// Numbers the functions (the records' V_Range texts, the test and its range) so that a point
// carries its function in four bytes: equal texts get equal numbers, a record without one gets 0.
class FunctionIds {
  public:
    std::uint32_t of(std::optional<std::string_view> text);
    void clear();

  private:
    // Readings come in long runs of one function; this spares a lookup for each.
    std::string last_;
    std::uint32_t lastId_ = 0;
    std::unordered_map<std::string, std::uint32_t> ids_;
};

}  // namespace irx::chart
