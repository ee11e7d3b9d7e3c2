#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording/measurement_table.h"
#include "report/placed_page.h"
#include "report/report_layout.h"
#include "report/results_page.h"
#include "text/time_text.h"

namespace irx::report {

// What stays the same for every page of one generation of the report.
struct DataReportSettings {
    std::int32_t allPages = 1;  // DataReportPages, printed after "Of"
    std::string printDate;      // UTF-8, in the regional short date format
    text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    // The test results pages after the records' pages; none: the records alone.
    std::optional<ResultsSettings> results = std::nullopt;
};

// One generation of the data report over the measurement table: the first `recordCount` records,
// 37 a page. The page header names the dates those records were recorded on, when any has one.
// Pages are laid out when asked for, from the table as it is then, so a report of any size costs
// nothing up front. Records appended to the table later are not in it; records that are gone (the
// table was emptied) are left out of their lines.
// With results settings the insulation tests among those records follow on pages of their own
// (results_page.h), found when the report is made; a report without a test has none. Every
// footer then counts them after `allPages`.
class DataReport {
  public:
    DataReport(const recording::MeasurementTable& table, std::size_t recordCount,
               DataReportSettings settings);

    std::size_t recordCount() const { return recordCount_; }
    std::size_t pageCount() const { return recordPageCount() + results_.pageCount(); }
    std::size_t recordPageCount() const { return reportPageCount(recordCount_); }
    std::size_t resultsPageCount() const { return results_.pageCount(); }
    std::size_t testCount() const { return results_.testCount(); }
    const DataReportSettings& settings() const { return settings_; }

    // Page `index` (from 0); an index past the last page throws std::out_of_range.
    ReportPage page(std::size_t index) const;

    // The six texts of a detail line, in column order, as the table displays them.
    std::array<std::string, recording::kFieldCount> detailTexts(
        const recording::RecordView& record) const;

  private:
    // The last GBK text converted for each text column: units, functions and remarks come in
    // long runs of the same text.
    struct Converted {
        std::string gbk;
        std::string utf8;
        bool valid = false;
    };
    static const std::string& utf8Text(const std::optional<std::string_view>& gbk, Converted& last);

    const recording::MeasurementTable& table_;
    std::size_t recordCount_;
    DataReportSettings settings_;
    std::string recordedText_;  // the dates of the records in the header; empty when none has one
    ResultsPages results_;
    mutable std::array<Converted, 4> converted_;
};

}  // namespace irx::report
