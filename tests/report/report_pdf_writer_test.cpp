// The report's own PDF writer held to Qt's PDF writer on the same pages: the same text in the
// same places, word for word, and the same look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/io/byte_sink.h"
#include "pdf_pages_support.h"
#include "pdf_text.h"
#include "recording/record_date.h"
#include "report/report_output.h"
#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

using test::hms;
using test::kOhmGbk;

// Records that reach every kind of text the pages have: kerned pairs, Ω, a value long enough to
// run under the unit (a band painted text by text), a character the report's font lacks (drawn
// from another face), recording dates in the header, and an insulation test whose results page
// has headings and titles of its own.
recording::MeasurementTable variedTable() {
    recording::MeasurementTable table;
    const std::int32_t day = *recording::recordDay(2026, 12, 14);
    const std::string star = "\xA1\xEF";  // ★ in GBK
    table.append({1, hms(9, 0, 0), "88888888888888888888", "V", "ACV  600V", "AVAToWa", day});
    table.append(
        {2, hms(9, 0, 1), "1.234", "M" + kOhmGbk, "IR:1000V 40G" + kOhmGbk, "Timed " + star, day});
    table.append({3, hms(9, 0, 2), std::nullopt, "", "PI", "COMP:GOOD", day + 1});
    const std::string function = "IR:1000V 40G" + kOhmGbk;
    const std::pair<int, const char*> readings[] = {
        {0, "1.00"}, {15, "1.20"}, {30, "1.40"}, {45, "1.50"}, {60, "1.60"}};
    std::int32_t no = 3;
    for (const auto& [seconds, value] : readings)
        table.append({++no, hms(10, 0, seconds), value, "G" + kOhmGbk, function, "PI", day + 1});
    for (int minute = 2; minute <= 10; ++minute) {
        table.append({++no, hms(10, minute, 0), minute < 10 ? "2.00" : "4.00", "G" + kOhmGbk,
                      function, "PI", day + 1});
    }
    for (int i = 0; i < 40; ++i) {
        table.append({++no, hms(11, 0, i), std::to_string(100 + i * 7) + ".5", "k" + kOhmGbk,
                      "IR:500V 20G" + kOhmGbk, i % 2 ? "Continuous" : "Timed", day + 1});
    }
    return table;
}

class ReportPdfWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!irx::test::havePdfToText() || !test::havePdfToPpm())
            GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
        DataReportSettings settings = test::fixedSettings(dataReportPages(table_.size()));
        settings.results = ResultsSettings{".", std::nullopt};
        const DataReport report(table_, table_.size(), settings);
        ASSERT_EQ(report.recordPageCount(), 2u);
        ASSERT_GT(report.resultsPageCount(), 0u);
        pages_ = report.pageCount();
        write(own_, [&](files::ByteSink& sink) { return writeReportPdf(report, sink); });
        write(qt_, [&](files::ByteSink& sink) { return writeReportPdfWithQt(report, sink); });
    }

    template <typename Write>
    void write(const std::string& path, Write writePdf) {
        files::StringSink sink;
        ASSERT_TRUE(writePdf(sink));
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(sink.text().data(), 1, sink.text().size(), file);
        std::fclose(file);
    }

    const recording::MeasurementTable table_ = variedTable();
    const irx::test::TempFolder folder_;
    const std::string own_ = folder_.file("own.pdf");
    const std::string qt_ = folder_.file("qt.pdf");
    std::size_t pages_ = 0;
};

TEST_F(ReportPdfWriter, TextReadsTheSame) {
    const std::vector<std::string> own = irx::test::pdfPages(own_);
    const std::vector<std::string> qt = irx::test::pdfPages(qt_);
    ASSERT_EQ(own.size(), pages_);
    EXPECT_EQ(own, qt);
    EXPECT_NE(own[0].find("Timed \xE2\x98\x85"), std::string::npos) << own[0];
    EXPECT_NE(own[2].find("Test results"), std::string::npos) << own[2];
}

TEST_F(ReportPdfWriter, EveryWordSitsInTheSameBox) {
    const std::vector<test::PdfWord> own = test::pdfWords(own_);
    const std::vector<test::PdfWord> qt = test::pdfWords(qt_);
    ASSERT_GT(own.size(), 400u);
    ASSERT_EQ(own.size(), qt.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(own[i].page) + ", word \"" + own[i].text + "\"");
        ASSERT_EQ(own[i].page, qt[i].page);
        ASSERT_EQ(own[i].text, qt[i].text);
        EXPECT_NEAR(own[i].xMin, qt[i].xMin, 0.01);
        EXPECT_NEAR(own[i].yMin, qt[i].yMin, 0.01);
        EXPECT_NEAR(own[i].xMax, qt[i].xMax, 0.01);
        EXPECT_NEAR(own[i].yMax, qt[i].yMax, 0.01);
    }
}

// Qt embeds outlines it redraws from the font's; the report's writer keeps the font's own
// curves. Edges may differ by a shade; no glyph is anywhere else.
TEST_F(ReportPdfWriter, PagesLookTheSame) {
    const std::vector<test::GreyPage> own = test::pdfGreyPages(own_, 100);
    const std::vector<test::GreyPage> qt = test::pdfGreyPages(qt_, 100);
    ASSERT_EQ(own.size(), pages_);
    ASSERT_EQ(own.size(), qt.size());
    for (std::size_t page = 0; page < own.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ASSERT_EQ(own[page].width, qt[page].width);
        ASSERT_EQ(own[page].height, qt[page].height);
        int largest = 0;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < own[page].pixels.size(); ++i) {
            const int difference = std::abs(static_cast<unsigned char>(own[page].pixels[i]) -
                                            static_cast<unsigned char>(qt[page].pixels[i]));
            largest = std::max(largest, difference);
            differing += difference != 0;
        }
        EXPECT_LE(largest, 40);
        EXPECT_LT(differing, own[page].pixels.size() / 50);
        std::printf("page %zu: %zu of %zu pixels differ, by %d grey levels at most\n", page + 1,
                    differing, own[page].pixels.size(), largest);
    }
}

}  // namespace
}  // namespace irx::report
