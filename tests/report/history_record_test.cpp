// The one-page record of an asset's history, read back from the PDF.
#include "report/history_record.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "pdf_text.h"
#include "recording/record_date.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

using irx::test::havePdfToText;
using irx::test::pdfPages;

const history::Asset kAsset{"M-101", "feed pump motor", "hall B, bay 3"};

// A PI test on `date`: R(1 min) 1.06 GΩ at 20 °C, so 265 MΩ at 40 °C (halving every 10 °C,
// IEEE Std 43), PI above 37.7 (10 min over the range), form-wound, class F.
history::StoredTest piTest(std::int64_t id, std::int32_t date) {
    history::StoredTest stored;
    stored.id = id;
    history::FiledTest& t = stored.test;
    t.asset = kAsset;
    t.conditions.windingCelsius = 20;
    t.conditions.machine = results::Machine::Form;
    t.conditions.insulationClass = results::InsulationClass::F;
    t.conditions.operatorName = "J. Doe";
    t.conditions.instrumentSerial = "SN 0042-17";
    t.date = date;
    t.startTimeMs = 8 * 3'600'000;
    t.function = "IR:1000V 40G\u03A9";
    t.mode = "PI";
    t.figures.r60s = results::Resistance::measured(1.06e9);
    t.figures.r60sAt40C = results::Resistance::measured(0.265e9);
    t.figures.dar = results::Ratio{1.29, results::Bound::Exact};
    t.figures.pi = results::Ratio{40e9 / 1.06e9, results::Bound::Above};
    t.verdict = history::FiledVerdict{"pass", {}, "IEEE Std 43-2013"};
    return stored;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HistoryRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!havePdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    irx::test::TempFolder folder_;
    const std::string pdf_ = folder_.file("record.pdf");
};

TEST_F(HistoryRecord, OnePageHoldsTheAssetTheLatestConditionsTheTestsAndTheTrend) {
    std::vector<history::StoredTest> tests = {piTest(1, *recording::recordDay(2025, 11, 3)),
                                              piTest(2, *recording::recordDay(2026, 5, 4))};
    tests[1].test.conditions.operatorName = "A. Smith";
    tests[1].test.figures.r60s = results::Resistance::measured(80e6);
    tests[1].test.figures.r60sAt40C = results::Resistance::measured(20e6);
    tests[1].test.verdict = history::FiledVerdict{"fail", {"below"}, "IEEE Std 43-2013"};
    writeHistoryRecordPdf(kAsset, tests, pdf_);

    const std::vector<std::string> pages = pdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    for (const char* expected :
         {"Insulation history", "M-101", "feed pump motor", "hall B, bay 3",
          "form-wound machine", "A. Smith", "SN 0042-17", "2025-11-03", "2026-05-04",
          "1.06 G\u03A9", "265 M\u03A9", "80.0 M\u03A9", "20.0 M\u03A9", "> 37.7", "1.29", "pass",
          "fail",
          // The minimums of IEEE Std 43-2013 for a form-wound winding of class F.
          "min 100 M\u03A9", "min PI 2.0"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected << " in\n" << page;
    }
    // The conditions are the latest test's.
    EXPECT_EQ(page.find("J. Doe"), std::string::npos);
    EXPECT_EQ(page.find("not listed"), std::string::npos);
}

// However long the history, the record stays one page: the latest tests that fit, a line
// counting the others, which the trend still shows.
TEST_F(HistoryRecord, ALongHistoryListsTheLatestTestsAndCountsTheOthers) {
    constexpr int kTests = 300;
    const std::int32_t firstDay = *recording::recordDay(2000, 1, 1);
    std::vector<history::StoredTest> tests;
    for (int i = 0; i < kTests; ++i)
        tests.push_back(piTest(i + 1, firstDay + 30 * i));
    writeHistoryRecordPdf(kAsset, tests, pdf_);

    const std::vector<std::string> pages = pdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        pages[0], match, std::regex("(\\d+) earlier tests are not listed; the trend shows all")))
        << pages[0];
    const int left = std::stoi(match[1]);
    const std::size_t listed = occurrences(pages[0], "IR:1000V 40G\u03A9");
    EXPECT_GT(listed, 10u);
    EXPECT_EQ(static_cast<std::size_t>(left) + listed, static_cast<std::size_t>(kTests));
    EXPECT_NE(pages[0].find(recording::isoDateText(firstDay + 30 * (kTests - 1))),
              std::string::npos);
    EXPECT_NE(pages[0].find(recording::isoDateText(firstDay + 30 * left)), std::string::npos);
    EXPECT_EQ(pages[0].find(recording::isoDateText(firstDay + 30 * (left - 1))), std::string::npos);
}

TEST_F(HistoryRecord, AnAssetWithoutTestsStillGivesItsPage) {
    writeHistoryRecordPdf({"empty", std::nullopt, std::nullopt}, {}, pdf_);
    const std::vector<std::string> pages = pdfPages(pdf_);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("empty"), std::string::npos);
}

// A save that fails half way (a full disk) throws, naming the file, and the record saved before
// is still there, byte for byte.
TEST_F(HistoryRecord, AFailedSaveLeavesTheExistingFile) {
    const std::vector<history::StoredTest> tests = {piTest(1, 20'000)};
    writeHistoryRecordPdf(kAsset, tests, pdf_);
    const std::string before = irx::test::readFile(pdf_);
    ASSERT_GT(before.size(), 2000u);
    try {
        const irx::test::FileSizeLimit limit(1000);
        writeHistoryRecordPdf(kAsset, {piTest(1, 20'000), piTest(2, 20'100)}, pdf_);
        ADD_FAILURE() << "the save did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(pdf_), std::string::npos) << e.what();
    }
    EXPECT_EQ(irx::test::readFile(pdf_), before);
}

}  // namespace
}  // namespace irx::report
