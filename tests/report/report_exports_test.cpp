/*
 * Checks the plain text, CSV and HTML exports of a report by writing them into a string and
 * comparing that with golden files or searching it for telling fragments. A test builds a
 * measurement table, makes a report of it and passes the report with one of the three writers to a
 * shared helper. Table texts go in with the ohm sign in GBK and are expected back in UTF-8. The
 * tests also cover the locale, recording dates, texts that look like formulas or markup, column
 * positions, and stopping part way.
 */
#include "report/report_exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "csv_rows.h"
#include "recording/record_date.h"
#include "report_test_support.h"
#include "scoped_locale.h"

namespace irx::report {
namespace {

using test::kOhmGbk;
using test::kOhmUtf8;

// Two readings recorded with "," as the decimal separator, and one with nothing but a number.
recording::MeasurementTable smallTable() {
    // The first two values contain a comma, which the CSV export has to quote. The third record
    // leaves every optional field out, so that missing fields show up as empty ones instead of
    // shifting the row.
    recording::MeasurementTable table;
    table.append(
        {1, test::hms(14, 5, 9), "1,234", "M" + kOhmGbk, "IR:1000V 40G" + kOhmGbk, "Timed"});
    table.append(
        {2, test::hms(14, 5, 19), "0,56", "G" + kOhmGbk, "IR:500V 20G" + kOhmGbk, "COMP:GOOD"});
    table.append({3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    return table;
}

// Reads in binary mode so that line endings are compared byte for byte. A missing file fails the
// test here, with its path, and gives an empty string.
std::string readGolden(const std::string& name) {
    const std::string path = std::string(IRX_SOURCE_DIR) + "/tests/report/golden/" + name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << "missing golden file " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The empty PageProgress means nobody is asked whether to go on, so the writer must run to the end
// and return true. A false return fails the test but the text written so far is still handed back.
template <typename Write>
std::string exported(const DataReport& report, Write write) {
    files::StringSink sink;
    EXPECT_TRUE(write(report, sink, PageProgress{}));
    return sink.text();
}

TEST(ReportExports, SmallTableMatchesGoldenFiles) {
    const recording::MeasurementTable table = smallTable();
    const DataReport report = test::reportOf(table);
    EXPECT_EQ(exported(report, writeReportText), readGolden("small-table.txt"));
    EXPECT_EQ(exported(report, writeReportCsv), readGolden("small-table.csv"));
    EXPECT_EQ(exported(report, writeReportHtml), readGolden("small-table.html"));
}

// What the golden files are about, said outright.
TEST(ReportExports, KeepOhmCommasAndTheTitlesLeadingBlank) {
    const recording::MeasurementTable table = smallTable();
    const DataReport report = test::reportOf(table);

    const std::string text = exported(report, writeReportText);
    EXPECT_NE(text.find("  TEST DATA REPORT"), std::string::npos);
    EXPECT_NE(text.find("1,234"), std::string::npos);
    EXPECT_NE(text.find("IR:1000V 40G" + kOhmUtf8), std::string::npos);
    EXPECT_NE(text.find("The Page 1  Of 1"), std::string::npos);

    const std::string csv = exported(report, writeReportCsv);
    // The title is quoted although it holds no comma, which keeps its leading blank inside the
    // field.
    EXPECT_NE(csv.find("\" TEST DATA REPORT\",Print Date:,12/14/25\n"), std::string::npos);
    EXPECT_NE(
        csv.find("1,14:05:09,\"1,234\",M" + kOhmUtf8 + ",IR:1000V 40G" + kOhmUtf8 + ",Timed\n"),
        std::string::npos);
    // The record with nothing but a number still has six fields: the number, then five empty ones.
    EXPECT_NE(csv.find("3,,,,,\n"), std::string::npos);
    EXPECT_NE(csv.find("The Page,1,Of,1\n"), std::string::npos);

    const std::string html = exported(report, writeReportHtml);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("> TEST DATA REPORT</div>"), std::string::npos);
    EXPECT_NE(html.find(">1,234</td>"), std::string::npos);
    EXPECT_NE(html.find(">M" + kOhmUtf8 + "</td>"), std::string::npos);
}

// CSS lengths take a point whatever the locale the program runs in; a decimal comma would make
// the browser drop every length.
TEST(ReportExports, HtmlIsTheSameInADecimalCommaLocale) {
    const recording::MeasurementTable table = smallTable();
    const DataReport report = test::reportOf(table);
    const irx::test::ScopedLocale german("de_DE.UTF-8");
    // Without this check a machine that lacks the locale would run the export in its usual one and
    // the test would pass having shown nothing.
    ASSERT_TRUE(german.entered());
    const std::string html = exported(report, writeReportHtml);
    EXPECT_NE(html.find("width: 210.00mm"), std::string::npos);
    // Compared with == inside EXPECT_TRUE so that a difference prints one short message, not both
    // whole files.
    EXPECT_TRUE(html == readGolden("small-table.html")) << "differs from small-table.html";
}

// The recording dates come after the header's other texts in the comma-separated export and
// at their place, left of the title, in the plain text.
TEST(ReportExports, RecordingDatesKeepTheOtherHeaderTextsInPlace) {
    recording::MeasurementTable table = smallTable();
    // Days are plain numbers, so day + 1 is 2026-12-15. The two dated records lie two seconds
    // apart across midnight, while the three from smallTable() carry no day and must leave the
    // range alone.
    const std::int32_t day = *recording::recordDay(2026, 12, 14);
    table.append({4, test::hms(23, 59, 59), "1", "V", "DCV  600V", "Timed", day});
    table.append({5, test::hms(0, 0, 1), "1", "V", "DCV  600V", "Timed", day + 1});
    const DataReport report = test::reportOf(table);

    const std::string csv = exported(report, writeReportCsv);
    EXPECT_TRUE(csv.starts_with(
        "\" TEST DATA REPORT\",Print Date:,12/14/25,Recorded 2026-12-14 to 2026-12-15\n"))
        << csv;
    const std::string text = exported(report, writeReportText);
    // The same header without dates serves as the yardstick, so no column number has to be written
    // down here. The dates must take the place of blanks: equal length and an equal tail from
    // "TEST" on mean that nothing was pushed to the right.
    const std::string undated = exported(test::reportOf(smallTable()), writeReportText);
    const std::string firstLine = text.substr(0, text.find('\n'));
    const std::string undatedFirstLine = undated.substr(0, undated.find('\n'));
    EXPECT_TRUE(firstLine.starts_with("    Recorded 2026-12-14 to 2026-12-15 ")) << firstLine;
    // The title and the print date stand where they stand without the dates.
    EXPECT_EQ(firstLine.substr(undatedFirstLine.find("TEST")),
              undatedFirstLine.substr(undatedFirstLine.find("TEST")));
    EXPECT_EQ(firstLine.size(), undatedFirstLine.size());
}

// A browser prints the HTML export on the same A4 pages, without margins of its own.
TEST(ReportExports, HtmlAsksForA4PagesWithoutMargins) {
    const recording::MeasurementTable table = smallTable();
    const std::string html = exported(test::reportOf(table), writeReportHtml);
    const std::size_t style = html.find("<style>");
    const std::size_t page = html.find("@page { size: A4; margin: 0 }");
    ASSERT_NE(page, std::string::npos);
    // The rule has to lie between the style tags, since anywhere else a browser would take it for
    // text.
    EXPECT_GT(page, style);
    EXPECT_LT(page, html.find("</style>"));
}

// Texts from a table file of unknown origin: none may become a formula in the spreadsheet that
// opens the CSV export, or markup in the browser that opens the HTML one; numbers stay numbers.
TEST(ReportExports, HostileTextsStayTextAndNumbersStayNumbers) {
    recording::MeasurementTable table;
    table.append({1, test::hms(1, 2, 3), "=1+2", "@SUM(7,8)", "=HYPERLINK(\"h\",\"c\")",
                  "<script>x</script>"});
    // The second record tells numbers from formulas: "-0.56" starts with a minus sign but is a
    // number and stays as it is, while "-5+6" and "+3+4" are not and get a leading apostrophe.
    table.append({2, test::hms(1, 2, 4), "-0.56", "V", "-5+6", "+3+4"});
    const DataReport report = test::reportOf(table);

    // Parsing the CSV back undoes its quoting, so the comparison below sees the fields as a
    // spreadsheet would receive them.
    const auto rows = irx::test::csvRows(exported(report, writeReportCsv));
    ASSERT_TRUE(rows.has_value());
    std::vector<irx::test::CsvRow> details;
    for (const irx::test::CsvRow& row : *rows) {
        // Picks the detail rows by their six fields and record number; a footer such as "The
        // Page,1,Of,1" has four fields.
        if (row.size() == 6 && (row[0] == "1" || row[0] == "2"))
            details.push_back(row);
    }
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0], (irx::test::CsvRow{"1", "01:02:03", "'=1+2", "'@SUM(7,8)",
                                             "'=HYPERLINK(\"h\",\"c\")", "<script>x</script>"}));
    EXPECT_EQ(details[1], (irx::test::CsvRow{"2", "01:02:04", "-0.56", "V", "'-5+6", "'+3+4"}));

    const std::string html = exported(report, writeReportHtml);
    // Markup is neutralised in the HTML export alone: the CSV row above keeps "<script>"
    // unchanged, as it means nothing to a spreadsheet.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("=HYPERLINK(&quot;h&quot;,&quot;c&quot;)"), std::string::npos);
}

TEST(ReportExports, TextColumnsFollowPositionsAndNeverRunTogether) {
    recording::MeasurementTable table;
    // A value of 20 digits reaches past the unit's column.
    table.append({1, test::hms(1, 2, 3), "12345678901234567890", "M" + kOhmGbk, "PI", "Timed"});
    const std::string text = exported(test::reportOf(table), writeReportText);
    // Counted from 0, the value takes columns 33 to 52 and pushes the unit to 54, one blank after
    // it. The function still starts at 62 and the remark at 82, so a long value does not shift the
    // rest. The ohm sign counts as one column although it is two bytes in UTF-8.
    const std::string expected = std::string(4, ' ') + "1" + std::string(12, ' ') + "01:02:03" +
                                 std::string(8, ' ') + "12345678901234567890" + " M" + kOhmUtf8 +
                                 std::string(6, ' ') + "PI" + std::string(18, ' ') + "Timed\n";
    EXPECT_NE(text.find("\n" + expected), std::string::npos) << text;
}

TEST(ReportExports, WritePageAfterPageAndStopWhenAsked) {
    const recording::MeasurementTable table = test::makeTable(75);
    const DataReport report = test::reportOf(table);

    const std::string text = exported(report, writeReportText);
    // 75 records make pages of 37, 37 and 1. Form feeds stand between pages and not after the
    // last, hence two for three pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    // Three lines a page besides the records, plus one line for each record: 9 + 75 = 84.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 * 3 + 75);
    const std::string csv = exported(report, writeReportCsv);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3 * 3 + 75);
    EXPECT_NE(csv.find("The Page,3,Of,3\n"), std::string::npos);
    const std::string html = exported(report, writeReportHtml);
    std::size_t pages = 0;
    for (std::size_t at = html.find("<div class=\"page\">"); at != std::string::npos;
         at = html.find("<div class=\"page\">", at + 1)) {
        ++pages;
    }
    EXPECT_EQ(pages, 3u);

    std::vector<std::size_t> told;
    files::StringSink partial;
    // The callback hears of a page once it is written, and its answer decides about the next. It
    // returns true at 1 and false at 2, so two pages are written, the third is never begun and the
    // writer returns false.
    const bool complete = writeReportCsv(report, partial, [&](std::size_t done, std::size_t all) {
        told.push_back(done);
        EXPECT_EQ(all, 3u);
        return done < 2;
    });
    EXPECT_FALSE(complete);
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2}));
    // What was written before the stop must be an exact beginning of the full export, with nothing
    // added to round it off.
    EXPECT_EQ(partial.text(), csv.substr(0, partial.text().size()));
    EXPECT_EQ(partial.text().find("The Page,3"), std::string::npos);
}

}  // namespace
}  // namespace irx::report
