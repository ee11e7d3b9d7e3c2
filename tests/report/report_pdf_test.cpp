// The report read back from its PDF with pdftotext: what a reader of the file gets.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pdf_text.h"
#include "report/report_output.h"
#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

using irx::test::havePdfToText;
using irx::test::pdfPages;

// The empty braces become a default-constructed sregex_iterator, which marks the end of the
// matches. The text must outlive the call's iterators, so it is taken by reference.
std::size_t countMatches(const std::string& text, const std::regex& pattern) {
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

class ReportPdf : public ::testing::Test {
  protected:
    // A skip in SetUp() keeps the test body from running, so machines without the tool report
    // skipped tests and not failed ones.
    void SetUp() override {
        if (!havePdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // Saves through the same path as a user's file and gives one string per page. Calls within a
    // test reuse report.pdf, so each save replaces the one before it.
    std::vector<std::string> pagesOf(const recording::MeasurementTable& table) {
        const std::string pdf = folder_.file("report.pdf");
        EXPECT_TRUE(saveReportFile(test::reportOf(table), pdf));
        return pdfPages(pdf);
    }

    // GoogleTest builds a new fixture for each test, so tests do not share this folder.
    irx::test::TempFolder folder_;
};

TEST_F(ReportPdf, PagesRowsAndFootersForRecordCountsAroundAPage) {
    struct Case {
        std::size_t records;
        std::vector<std::size_t> linesPerPage;
    };
    // The counts sit on both sides of the 37-line limit. An empty table still gives one page with
    // no detail lines, and 74 records fill two pages without starting an empty third.
    const Case cases[] = {
        {0, {0}}, {1, {1}}, {37, {37}}, {38, {37, 1}}, {74, {37, 37}}, {75, {37, 37, 1}},
    };
    // A detail line: number, time, value, unit, function, remark.
    const std::regex detail(R"((^|\n)\s*\d+\s+\d\d:\d\d:\d\d\s+\d+\s+MΩ\s+IR:1000V 40GΩ\s+Timed)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records");
        const std::vector<std::string> pages = pagesOf(test::makeTable(c.records));
        ASSERT_EQ(pages.size(), c.linesPerPage.size());
        const std::string count = std::to_string(pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            EXPECT_EQ(countMatches(pages[i], detail), c.linesPerPage[i]) << pages[i];
            // The footer names the page from 1 and the total, so for 75 records the second page
            // must read "The Page 2 Of 3".
            const std::regex footer("The Page\\s+" + std::to_string(i + 1) + "\\s+Of\\s+" + count);
            EXPECT_EQ(countMatches(pages[i], footer), 1u) << pages[i];
            EXPECT_NE(pages[i].find("TEST DATA REPORT"), std::string::npos);
            EXPECT_NE(pages[i].find("Print Date:"), std::string::npos);
            // The column titles are repeated on every page and appear once on each.
            EXPECT_EQ(countMatches(pages[i],
                                   std::regex(R"(No\s+Time\s+Value\s+Unit\s+Function\s+Remark)")),
                      1u);
        }
    }
}

TEST_F(ReportPdf, LinesAreInTableOrderAndOhmIsText) {
    recording::MeasurementTable table;
    // Numbering starts at 7 to show that the printed number comes from the record and not from its
    // row.
    table.append({7, test::hms(14, 5, 9), "1.234", "M" + test::kOhmGbk,
                  "IR:1000V 40G" + test::kOhmGbk, "Timed"});
    table.append({8, test::hms(14, 5, 19), "0.56", "G" + test::kOhmGbk,
                  "IR:500V 20G" + test::kOhmGbk, "COMP:GOOD"});
    const std::vector<std::string> pages = pagesOf(table);
    ASSERT_EQ(pages.size(), 1u);
    // One pattern spans both lines with nothing but white space between them, which proves their
    // order and that nothing is printed in between.
    const std::regex lines(R"(7\s+14:05:09\s+1\.234\s+MΩ\s+IR:1000V 40GΩ\s+Timed\s*\n\s*)"
                           R"(8\s+14:05:19\s+0\.56\s+GΩ\s+IR:500V 20GΩ\s+COMP:GOOD)");
    EXPECT_TRUE(std::regex_search(pages[0], lines)) << pages[0];
    EXPECT_NE(pages[0].find("12/14/25"), std::string::npos);
}

}  // namespace
}  // namespace irx::report
