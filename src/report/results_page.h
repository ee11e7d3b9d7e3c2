#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "recording/measurement_table.h"
#include "report/placed_page.h"
#include "report/report_layout.h"
#include "results/test_figures.h"
#include "results/verdict.h"

// The test results pages that follow the records' pages: the same page header and footer, then
// the heading (with the conditions the tests were judged under, when given), the results' column
// titles and one band a test. A band holds the test on two lines (what was tested; the figures),
// and with conditions a third (R(1 min) at 40 °C and the verdict) and a line a reason.
namespace irx::report {

inline constexpr std::string_view kResultsHeadingText = "Test results";
inline constexpr double kResultsLineMm = 5.29;
inline constexpr double kResultsTextTopMm = 0.53;  // a text's top below its line's
inline constexpr double kResultsGapMm = 2.12;      // below the titles and below every test
inline constexpr double kResultsHeadingTopMm = 2.12;
inline constexpr double kResultsLeftMm = 8.47;     // the heading, the conditions, the test's number
inline constexpr double kResultsIndentMm = 21.17;  // the lines under the number, and the reasons

// What the test results pages are made with.
struct ResultsSettings {
    // The separator of the table's value texts, GBK bytes as the table holds them.
    std::string decimalSep = ".";
    // What the technician told about the winding: with it every test shows R(1 min) at 40 °C and
    // a verdict; without it neither.
    std::optional<results::Conditions> conditions = std::nullopt;
};

// The insulation tests among a report's records, and their pages. The tests are found and judged
// once, when made, and the pages divided among them; a page's bands are laid out when asked for.
// As many tests go on a page as fit above the footer; a test is never split.
class ResultsPages {
  public:
    ResultsPages() = default;  // no test, no page
    // The tests among the first `recordCount` records of `table`.
    ResultsPages(const recording::MeasurementTable& table, std::size_t recordCount,
                 ResultsSettings settings);

    std::size_t testCount() const { return tests_.size(); }
    std::size_t pageCount() const { return pageStarts_.size(); }

    // The bands of results page `index` (from 0) between the page header and the footer.
    std::vector<PlacedBand> bands(std::size_t index) const;

  private:
    struct Test {
        results::TestFigures figures;
        std::optional<results::Verdict> verdict;
    };

    double testHeightMm(const Test& test) const;

    std::optional<results::Conditions> conditions_;
    std::vector<Test> tests_;
    std::vector<std::size_t> pageStarts_;  // the first test of each page
};

}  // namespace irx::report
