/*
 * Checks the caption of a saved chart in two halves: composing the text from ready-made facts, and
 * working out from plotted points which records are in view. The first half needs no table. The
 * second fills a table and its points in step, then narrows them by page slice and by visible
 * range.
 */
#include "chart/chart_caption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotted_points.h"
#include "recording/record_date.h"

namespace irx::chart {
namespace {

// Days counted from 1970-01-01.
constexpr std::int32_t kMarch7 = 19'789;  // 2024-03-07
constexpr std::int32_t kMarch8 = kMarch7 + 1;

TEST(ChartCaption, StatesTheDatePageRecordsAndAxes) {
    struct Case {
        const char* what;
        CaptionFacts facts;
        std::string caption;
    };
    // The symbols are spelled as UTF-8 bytes; the space or comma after each one ends its hex
    // escape.
    const std::string axes =
        " \xC2\xB7 X: Record No. \xC2\xB7 Y: Resistance (\xCE\xA9, logarithmic)";
    // The save day is 8 March throughout, so a caption starting with 7 March must take it from the
    // records' span.
    const std::vector<Case> cases = {
        {"recorded today",
         {{201, 300, recording::DateSpan{kMarch7, kMarch7}}, kMarch8, 3, 5, false},
         "Recorded 2024-03-07 \xC2\xB7 Page 3 of 5 \xC2\xB7 Records 201 to 300" + axes},
        {"recorded over midnight, with volts",
         {{1, 40, recording::DateSpan{kMarch7, kMarch8}}, kMarch8, 1, 1, true},
         "Recorded 2024-03-07 to 2024-03-08 \xC2\xB7 Page 1 of 1 \xC2\xB7 Records 1 to 40" + axes +
             " \xC2\xB7 Right: Voltage (V)"},
        {"loaded from a file: the day it is saved",
         {{7, 7, std::nullopt}, kMarch8, 2, 2, false},
         "Saved 2024-03-08 \xC2\xB7 Page 2 of 2 \xC2\xB7 Record 7" + axes},
        {"nothing in view",
         {{}, kMarch8, 1, 1, false},
         "Saved 2024-03-08 \xC2\xB7 Page 1 of 1 \xC2\xB7 No records" + axes},
    };
    // The expected captions spell these dates out, so a wrong day number stops the test here.
    ASSERT_EQ(recording::isoDateText(kMarch7), "2024-03-07");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChartCaption(c.facts), c.caption);
    }
}

// The records in view are those of the page within the horizontal range shown, with the dates
// the table knows of them.
TEST(ChartCaption, TakesTheRecordsInViewOnThePage) {
    recording::MeasurementTable table;
    PlottedPoints points;
    // Records 1 to 6 from a file (no date), then 1 to 6 recorded over two days.
    for (std::int32_t pass = 0; pass < 2; ++pass) {
        for (std::int32_t no = 1; no <= 6; ++no) {
            recording::RecordView record;
            record.no = no;
            if (pass == 1)
                record.date = no <= 3 ? kMarch7 : kMarch8;
            table.append(record);
            // The point refers to its row by index, so the record must be appended first.
            points.add({double(no), 1.0}, table.size() - 1);
        }
    }
    struct Case {
        const char* what;
        // Half-open positions in number order, not table rows: {2, 3} holds just the undated
        // record 2, as positions 0 and 1 are both record 1.
        PageSlice slice;
        AxisRange visible;
        RecordsInView records;
    };
    const std::vector<Case> cases = {
        {"the whole table", {0, 12}, {1, 6}, {1, 6, recording::DateSpan{kMarch7, kMarch8}}},
        {"a page of file records and one recorded",
         {0, 3},
         {1, 6},
         {1, 2, recording::DateSpan{kMarch7, kMarch7}}},
        {"a zoom onto 4 and 5", {0, 12}, {3.5, 5.2}, {4, 5, recording::DateSpan{kMarch8, kMarch8}}},
        {"a zoom between two numbers", {0, 12}, {2.2, 2.8}, {}},
        {"file records only", {2, 3}, {1, 6}, {2, 2, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordsIn(points, c.slice, c.visible, table), c.records);
    }
}

}  // namespace
}  // namespace irx::chart
