/*
 * Checks how a table of records becomes printed pages: how many pages there are, which bands and
 * texts each one holds, and where they sit in millimetres. A test fills a measurement table,
 * builds a report over it and asks for pages by zero-based index. Each page comes back as bands in
 * print order, and the two helpers reduce those to plain strings for comparison. The report keeps
 * the record count it was built with but reads the rows from the table when a page is asked for,
 * so several tests depend on what happens to the table in between.
 */
#include "report/data_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/record_date.h"
#include "report_test_support.h"

namespace irx::report {
namespace {

using test::kOhmGbk;
using test::kOhmUtf8;

// Returns the first band of the kind as a reference into the page, so the page must live as long
// as the result is used.
const PlacedBand& bandOf(const ReportPage& page, BandKind kind) {
    for (const PlacedBand& band : page.bands) {
        if (band.kind == kind)
            return band;
    }
    // Throwing makes the running test fail at once, where a reference to a missing band could not
    // be returned.
    throw std::logic_error("no such band");
}

std::vector<std::string> textsOf(const PlacedBand& band) {
    std::vector<std::string> texts;
    for (const PlacedText& text : band.texts)
        texts.push_back(text.text);
    return texts;
}

TEST(DataReportPages, ThirtySevenRecordsAPageAndOnePageForNone) {
    struct Case {
        std::size_t records;
        std::int32_t pages;
    };
    // The cases sit on both sides of each page boundary: 37 records fill one page and 38 need a
    // second. The large ones round up too: 10,000 / 37 is 270.27, so 271 pages.
    const Case cases[] = {
        {0, 1},
        {1, 1},
        {36, 1},
        {37, 1},
        {38, 2},
        {73, 2},
        {74, 2},
        {75, 3},
        {10'000, 271},
        {1'000'000, 27'028},
        {10'000'000, 270'271},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataReportPages(c.records), c.pages) << c.records << " records";
        // The pages generated agree with the count the footer shows.
        EXPECT_EQ(reportPageCount(c.records), static_cast<std::size_t>(c.pages))
            << c.records << " records";
    }
}

TEST(DataReport, PagesHoldThirtySevenDetailLinesAndEveryFooterTheCount) {
    struct Case {
        std::size_t records;
        std::vector<std::size_t> linesPerPage;
    };
    // An empty table still gives one page, with zero detail lines, hence {0} rather than an empty
    // list.
    const Case cases[] = {
        {0, {0}}, {1, {1}}, {37, {37}}, {38, {37, 1}}, {74, {37, 37}}, {75, {37, 37, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records");
        const recording::MeasurementTable table = test::makeTable(c.records);
        const DataReport report = test::reportOf(table);
        ASSERT_EQ(report.pageCount(), c.linesPerPage.size());
        const std::string pages = std::to_string(c.linesPerPage.size());
        // Runs on across the pages of one report, so a record repeated or skipped at a page break
        // shows up as a wrong number.
        std::int32_t expectedNo = 1;
        for (std::size_t index = 0; index < report.pageCount(); ++index) {
            const ReportPage page = report.page(index);
            EXPECT_EQ(page.number, index + 1);
            EXPECT_EQ(page.detailCount(), c.linesPerPage[index]);
            // Records in table order, each once.
            for (const PlacedBand& band : page.bands) {
                if (band.kind != BandKind::Detail)
                    continue;
                EXPECT_EQ(band.texts.front().text, std::to_string(expectedNo++));
            }
            EXPECT_EQ(
                textsOf(bandOf(page, BandKind::PageFooter)),
                (std::vector<std::string>{"The Page", std::to_string(index + 1), "Of", pages}));
            EXPECT_EQ(textsOf(bandOf(page, BandKind::PageHeader)),
                      (std::vector<std::string>{" TEST DATA REPORT", "Print Date:", "12/14/25"}));
            EXPECT_EQ(
                textsOf(bandOf(page, BandKind::ColumnHeader)),
                (std::vector<std::string>{"No", "Time", "Value", "Unit", "Function", "Remark"}));
        }
        // The loop above only checks the lines it meets; this proves that none were missing at the
        // end.
        EXPECT_EQ(expectedNo, static_cast<std::int32_t>(c.records) + 1);
    }
}

// The positions of the band table, from the paper's corner: band tops follow the margin and
// the band heights, element positions add the band's corner.
TEST(DataReport, PlacesBandsAndTextsInMillimetres) {
    const recording::MeasurementTable table = test::makeTable(37);
    const ReportPage page = test::reportOf(table).page(0);
    // Page header, column header and page footer, plus one detail band for each of the 37 records.
    ASSERT_EQ(page.bands.size(), 3u + 37u);

    const PlacedBand& header = page.bands[0];
    EXPECT_EQ(header.kind, BandKind::PageHeader);
    EXPECT_DOUBLE_EQ(header.topMm, 10.0);
    EXPECT_DOUBLE_EQ(header.heightMm, 10.58);
    const PlacedText& title = header.texts[0];
    EXPECT_EQ(title.style, TextStyle::Title);
    EXPECT_NEAR(title.leftMm + title.boxWidthMm / 2, 10 + 189.97 / 2, 1e-9);  // centred
    EXPECT_DOUBLE_EQ(title.boxWidthMm, 78.32);
    EXPECT_DOUBLE_EQ(title.boxHeightMm, 6.61);
    EXPECT_NEAR(title.topMm, 12.12, 1e-9);
    EXPECT_NEAR(header.texts[1].leftMm, 168.75, 1e-9);
    EXPECT_NEAR(header.texts[1].topMm, 15.29, 1e-9);
    EXPECT_NEAR(header.texts[2].leftMm, 181.45, 1e-9);

    const PlacedBand& titles = page.bands[1];
    EXPECT_EQ(titles.kind, BandKind::ColumnHeader);
    // The header's top plus its height: 10.00 + 10.58.
    EXPECT_NEAR(titles.topMm, 20.58, 1e-9);
    const double titleLefts[] = {18.47, 43.87, 74.29, 109.48, 133.83, 172.98};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(titles.texts[i].leftMm, titleLefts[i], 1e-9) << i;
        EXPECT_NEAR(titles.texts[i].topMm, 24.81, 1e-9) << i;
    }

    // Differs from the title positions in two columns: the values start at 75.62 under a title at
    // 74.29, and the remarks at 174.04 under one at 172.98.
    const double fieldLefts[] = {18.47, 43.87, 75.62, 109.48, 133.83, 174.04};
    // The first and last lines of a full page, so an error in the line height would show
    // multiplied by 36.
    for (int row : {0, 36}) {
        // Skips the page header and the column header, which come before the detail bands.
        const PlacedBand& detail = page.bands[2 + static_cast<std::size_t>(row)];
        EXPECT_EQ(detail.kind, BandKind::Detail);
        const double top = 31.16 + row * 6.61;
        EXPECT_NEAR(detail.topMm, top, 1e-9);
        EXPECT_DOUBLE_EQ(detail.heightMm, 6.61);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(detail.texts[i].leftMm, fieldLefts[i], 1e-9) << i;
            // The function text sits half a millimetre higher than the others.
            EXPECT_NEAR(detail.texts[i].topMm, top + (i == 4 ? 1.59 : 2.12), 1e-9) << i;
        }
    }
    // The last detail band ends above the footer, which sits at the foot of the page.
    const PlacedBand& footer = page.bands.back();
    EXPECT_EQ(footer.kind, BandKind::PageFooter);
    EXPECT_NEAR(footer.topMm, 276.42, 1e-9);
    // Band 38 is the 37th detail line. It starts at 31.16 + 36 * 6.61 = 269.12 and ends at 275.73,
    // just above 276.42; one more line would run into the footer.
    EXPECT_LE(page.bands[38].topMm + page.bands[38].heightMm, footer.topMm);
    const double footerLefts[] = {18.47, 34.34, 41.75, 47.04};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(footer.texts[i].leftMm, footerLefts[i], 1e-9) << i;
        EXPECT_NEAR(footer.texts[i].topMm, 280.65, 1e-9) << i;
    }
}

TEST(DataReport, DetailLinesShowFieldsAsTheTableDisplaysThem) {
    recording::MeasurementTable table;
    // The extra 250 ms must vanish from the printed time, and the ohm sign goes in as GBK bytes
    // but comes out as UTF-8.
    table.append({12, test::hms(14, 5, 9) + 250, "1.234", "G" + kOhmGbk, "IR:5000V 1000G" + kOhmGbk,
                  "COMP:GOOD"});
    table.append({-7, test::hms(0, 0, 0), "-0.56", "V", "DCV  600V", "Continuous"});
    table.append(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // 999 ms past the last second of the day must be cut off, not rounded up to the next second.
    table.append(
        {3, test::hms(23, 59, 59) + 999, "0L", "M" + kOhmGbk, "IR:500V 20G" + kOhmGbk, "PI"});
    const ReportPage page = test::reportOf(table).page(0);
    ASSERT_EQ(page.detailCount(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"12", "14:05:09", "1.234", "G" + kOhmUtf8, "IR:5000V 1000G" + kOhmUtf8, "COMP:GOOD"},
        {"-7", "00:00:00", "-0.56", "V", "DCV  600V", "Continuous"},
        {"", "", "", "", "", ""},  // null fields print nothing
        {"3", "23:59:59", "0L", "M" + kOhmUtf8, "IR:500V 20G" + kOhmUtf8, "PI"},
    };
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(textsOf(page.bands[2 + row]), expected[row]) << "line " << row + 1;
    }
}

TEST(DataReport, KeepsItsRecordCountWhileTheTableChanges) {
    recording::MeasurementTable table = test::makeTable(37);
    const DataReport report = test::reportOf(table);

    // Recording goes on: a report already generated neither grows a page nor changes its count.
    for (int i = 0; i < 5; ++i)
        table.append({100 + i, 0, "9", "V", "ACV  600V", "Continuous"});
    ASSERT_EQ(report.pageCount(), 1u);
    EXPECT_EQ(report.page(0).detailCount(), 37u);
    // The table now holds 42 records, enough for a second page, yet the report still counts 37.
    EXPECT_THROW(report.page(1), std::out_of_range);

    // A report generated again takes the new records, with the count it was given.
    const DataReport again(table, table.size(), test::fixedSettings(report.settings().allPages));
    ASSERT_EQ(again.pageCount(), 2u);
    EXPECT_EQ(again.page(1).detailCount(), 5u);
    // The footer's total comes from the settings, here carried over from the first report, so it
    // reads 1 although this report has two pages.
    EXPECT_EQ(bandOf(again.page(1), BandKind::PageFooter).texts[3].text, "1");

    // Emptied under the report: its pages lose their lines instead of failing.
    table.clear();
    EXPECT_EQ(report.page(0).detailCount(), 0u);
}

// The page header names the days the reported records were recorded on, on every page, at the
// band's left on the print date's line; records loaded from a file have no date.
TEST(DataReport, HeaderNamesTheRecordingDatesWhenTheRecordsHaveThem) {
    const std::int32_t day = *recording::recordDay(2026, 12, 14);
    const auto tableOf = [](std::vector<std::optional<std::int32_t>> dates) {
        recording::MeasurementTable table;
        std::int32_t no = 1;
        for (const auto& date : dates)
            table.append({no++, 0, "1", "V", "DCV  600V", "Timed", date});
        return table;
    };
    struct Case {
        const char* what;
        std::vector<std::optional<std::int32_t>> dates;
        std::size_t reported;
        const char* recorded;  // nullptr: no such line
    };
    // Parentheses matter here: they make 40 copies of the day, while braces would make a list of
    // two dates, 40 and the day. Forty records spill onto a second page.
    const std::vector<std::optional<std::int32_t>> acrossMidnight(40, day);
    std::vector<std::optional<std::int32_t>> twoDays = acrossMidnight;
    twoDays.push_back(day + 1);
    // The range runs from the earliest day to the latest, whatever the record order: in the mixed
    // case the later day comes first in the table. Only the reported records count, so 40 of the
    // 41 leave out the last one's date.
    const Case cases[] = {
        {"one day, two pages", acrossMidnight, 40, "Recorded 2026-12-14"},
        {"past midnight", twoDays, 41, "Recorded 2026-12-14 to 2026-12-15"},
        {"the next day not reported", twoDays, 40, "Recorded 2026-12-14"},
        {"loaded records among them",
         {std::nullopt, day + 1, std::nullopt, day},
         4,
         "Recorded 2026-12-14 to 2026-12-15"},
        {"loaded records only", {std::nullopt, std::nullopt}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const recording::MeasurementTable table = tableOf(c.dates);
        const DataReport report(table, c.reported, test::fixedSettings(1));
        for (std::size_t index = 0; index < report.pageCount(); ++index) {
            const ReportPage page = report.page(index);
            const PlacedBand& header = bandOf(page, BandKind::PageHeader);
            std::vector<std::string> expected = {" TEST DATA REPORT", "Print Date:", "12/14/25"};
            if (c.recorded)
                expected.push_back(c.recorded);
            // Must stop the test on a mismatch, because the checks below take the last text to be
            // the recorded line.
            ASSERT_EQ(textsOf(header), expected);
            if (!c.recorded)
                continue;
            const PlacedText& recorded = header.texts.back();
            EXPECT_EQ(recorded.style, TextStyle::Date);
            // The same left edge as the first column of the table.
            EXPECT_NEAR(recorded.leftMm, 18.47, 1e-9);
            EXPECT_NEAR(recorded.topMm, 15.29, 1e-9);
        }
    }
}

}  // namespace
}  // namespace irx::report
