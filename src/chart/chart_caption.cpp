/*
 * Builds the one-line caption of a saved chart picture. RecordsIn gathers the record numbers and
 * dates of the points in view; ChartCaption turns them, with the page and axis facts, into text.
 * The current day comes in through the facts, so the same facts give the same line.
 */
#include "chart/chart_caption.h"

#include <algorithm>
#include <cmath>

#include "recording/record_date.h"

namespace irx::chart {
namespace {

constexpr std::string_view kSeparator = " \xC2\xB7 ";  // a middle dot between spaces

std::string dateText(const CaptionFacts& facts) {
    const std::optional<recording::DateSpan>& dates = facts.records.dates;
    // Without a known date the caption gives the day of saving instead, under a different word.
    if (!dates)
        return "Saved " + recording::isoDateText(facts.today);
    std::string text = "Recorded " + recording::isoDateText(dates->first);
    if (dates->last != dates->first)
        text += " to " + recording::isoDateText(dates->last);
    return text;
}

std::string recordsText(const RecordsInView& records) {
    // Matches the empty result RecordsIn returns when no point is in view.
    if (!records.first || !records.last)
        return "No records";
    if (*records.first == *records.last)
        return "Record " + std::to_string(*records.first);
    return "Records " + std::to_string(*records.first) + " to " + std::to_string(*records.last);
}

}  // namespace

RecordsInView RecordsIn(const PointSource& points, PageSlice slice, AxisRange visible,
                        const recording::MeasurementTable& table) {
    const std::size_t begin = LowerBoundX(points, slice.begin, slice.end, visible.min);
    // The search starts at begin, and the points in view are the half-open range from begin to
    // end.
    const std::size_t end = UpperBoundX(points, begin, slice.end, visible.max);
    RecordsInView records;
    if (begin == end)
        return records;
    // The numbers come from the two end points alone, which relies on X ascending through the
    // slice. Fractions round inwards: 200.4 gives 201 and 300.6 gives 300.
    records.first = static_cast<std::int64_t>(std::ceil(points.xAt(begin)));
    records.last = static_cast<std::int64_t>(std::floor(points.xAt(end - 1)));
    for (std::size_t at = begin; at != end; ++at) {
        const std::size_t row = points.rowAt(at);
        // A point whose row the table lacks adds no date but still counts in the record numbers.
        if (row >= table.size())
            continue;
        const std::optional<std::int32_t> day = table.at(row).date;
        if (!day)
            continue;
        if (!records.dates) {
            records.dates = recording::DateSpan{*day, *day};
        } else {
            // Dates need not ascend with the rows, so both ends are compared for each one.
            records.dates->first = std::min(records.dates->first, *day);
            records.dates->last = std::max(records.dates->last, *day);
        }
    }
    return records;
}

std::string ChartCaption(const CaptionFacts& facts) {
    std::string caption = dateText(facts);
    caption += kSeparator;
    caption += "Page " + std::to_string(facts.page) + " of " + std::to_string(facts.pageCount);
    caption += kSeparator;
    caption += recordsText(facts.records);
    caption += kSeparator;
    caption += "X: Record No.";
    caption += kSeparator;
    caption += "Y: Resistance (\xCE\xA9, logarithmic)";
    if (facts.volts) {
        caption += kSeparator;
        caption += "Right: Voltage (V)";
    }
    return caption;
}

}  // namespace irx::chart
