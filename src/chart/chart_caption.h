#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "chart/paging_rules.h"
#include "chart/point_source.h"
#include "chart/reading_points.h"
#include "recording/measurement_table.h"

namespace irx::chart {

// The records a picture shows: the first and last number among the points in view, and the
// span of their dates where the table knows them (records recorded in this run).
struct RecordsInView {
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> last;
    std::optional<recording::DateSpan> dates;

    bool operator==(const RecordsInView&) const = default;
};

// The records of points [slice) whose X lies within `visible`. Reads the page's rows alone.
RecordsInView RecordsIn(const PointSource& points, PageSlice slice, AxisRange visible,
                        const recording::MeasurementTable& table);

// What the caption line of a saved picture states.
struct CaptionFacts {
    RecordsInView records;
    std::int32_t today = 0;  // the day the picture is made, for records without a date
    std::size_t page = 1;
    std::size_t pageCount = 1;
    bool volts = false;  // the volt axis is shown
};

// One line in UTF-8: the date, the page, the records and the axis titles, e.g.
// "Recorded 2024-03-07 · Page 3 of 5 · Records 201 to 300 · X: Record No. · Y: Resistance (Ω,
// logarithmic) · Right: Voltage (V)".
std::string ChartCaption(const CaptionFacts& facts);

}  // namespace irx::chart
