// The test results pages as the preview shows them and as the PDF gives them back.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pdf_text.h"
#include "preview_test_support.h"
#include "report/data_report_preview.h"
#include "report/report_output.h"
#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

using irx::test::havePdfToText;
using irx::test::pdfPages;

using test::hms;
using test::kOhmGbk;

// A PI test after 40 voltage readings: R(1 min) 1.60 GΩ, R(10 min) 4.00 GΩ, PI 2.50.
recording::MeasurementTable piTable() {
    recording::MeasurementTable table;
    // The voltages run from 07:00:01 to 07:00:40, one a second, and end before the test starts at
    // 08:00:00.
    for (std::int32_t no = 1; no <= 40; ++no)
        table.append({no, hms(7, 0, no), "230.1", "V", "ACV  600V", "Continuous"});
    const std::string function = "IR:1000V 40G" + kOhmGbk;
    // Offsets are seconds after 08:00:00; hms only adds them up, so 60 gives 08:01:00.
    const std::pair<int, const char*> readings[] = {
        {0, "1.00"}, {15, "1.20"}, {30, "1.40"}, {45, "1.50"}, {60, "1.60"}};
    // Numbering carries on from the voltages: ++no gives the first PI reading 41, and the 5 + 9
    // readings end at 54.
    std::int32_t no = 40;
    for (const auto& [seconds, value] : readings)
        table.append({++no, hms(8, 0, seconds), value, "G" + kOhmGbk, function, "PI"});
    // A reading a minute (a longer gap would end the test), 4.00 GΩ at 10 min.
    for (int minute = 2; minute <= 10; ++minute) {
        // Only the 10 min reading enters the PI, 4.00 / 1.60 = 2.50; the 2.00 values just keep the
        // test running.
        const std::string value = minute < 10 ? "2.00" : "4.00";
        table.append({++no, hms(8, minute, 0), value, "G" + kOhmGbk, function, "PI"});
    }
    return table;
}

using test::fixedOptions;

// The preview makes the results pages only when told the values' separator.
TEST(ResultsOutput, ThePreviewShowsTheResultsPagesWhenAskedFor) {
    const recording::MeasurementTable table = piTable();
    DataReportPreview plain(table, dataReportPages(table.size()), fixedOptions());
    // Without a separator the 54 records give their two pages and nothing more.
    EXPECT_EQ(plain.report().pageCount(), 2u);

    DataReportOptions options = fixedOptions();
    options.resultsDecimalSep = ".";
    DataReportPreview withResults(table, dataReportPages(table.size()), options);
    ASSERT_EQ(withResults.report().pageCount(), 3u);
    EXPECT_EQ(withResults.report().testCount(), 1u);
    // Pages are counted from 0 here, so 2 is the third page, the one after the records.
    withResults.showPage(2);
    EXPECT_TRUE(withResults.report().page(withResults.currentPage()).holdsResults());
}

// Saves a report with results as a PDF, has pdftotext read it back and looks for the texts page by
// page.
TEST(ResultsOutput, ThePdfEndsWithTheResultsPage) {
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const irx::test::TempFolder folder;
    const recording::MeasurementTable table = piTable();
    // The page count passed in covers the records alone, yet the footers below must count three
    // pages.
    DataReportSettings settings = test::fixedSettings(dataReportPages(table.size()));
    // No conditions are given, so the row ends with the meter's PI and has no verdict.
    settings.results = ResultsSettings{".", std::nullopt};
    const std::string pdf = folder.file("report.pdf");
    ASSERT_TRUE(saveReportFile(DataReport(table, table.size(), settings), pdf));

    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Any run of blanks is accepted between the words, since the extracted text need not keep
        // the report's exact spacing.
        const std::regex footer("The Page\\s+" + std::to_string(i + 1) + "\\s+Of\\s+3");
        EXPECT_TRUE(std::regex_search(pages[i], footer)) << pages[i];
    }
    const std::string& results = pages[2];
    EXPECT_NE(results.find("TEST DATA REPORT"), std::string::npos);
    EXPECT_NE(results.find("Test results"), std::string::npos);
    // The start has no date because piTable appends undated records. DAR is 1.60 / 1.40 =
    // 1.142..., printed 1.14, and the closing dash stands for the meter's PI, which this table
    // does not hold.
    const std::regex test(
        "1\\s+08:00:00\\s+10:00\\s+IR:1000V 40GΩ\\s+PI\\s+14\\s*\\n"
        "\\s+1\\.20 GΩ\\s+1\\.40 GΩ\\s+1\\.60 GΩ\\s+4\\.00 GΩ\\s+1\\.14\\s+2\\.50\\s+—");
    EXPECT_TRUE(std::regex_search(results, test)) << results;
}

}  // namespace
}  // namespace irx::report
