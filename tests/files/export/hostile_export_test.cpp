// A table file from elsewhere holds whatever texts it likes. No export may hand one of them to a
// spreadsheet as a formula, while the readings that are numbers still arrive as numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "files/export/csv_field.h"
#include "files/export/table_csv_writer.h"
#include "files/export/table_xlsx_writer.h"
#include "recording/measurement_table.h"
#include "table_test_support.h"
#include "xlsx_cells.h"
#include "zip_entries.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using test::hms;

// What a spreadsheet would evaluate, link or launch if written as it stands.
const std::vector<std::string> kHostileTexts = {
    "=1+2",   "+3+4",   "-5+6", "@SUM(7,8)", "=cmd|' /C calc'!A0", "=HYPERLINK(\"h\",\"c\")",
    "\t=1+2", "\r=1+2", "-",    "-1-1",
};

// Pins the order of two steps. The apostrophe goes in front of the text first, then the whole is
// wrapped in quotes with inner quotes doubled: =HYPERLINK("h","c") becomes
// "'=HYPERLINK(""h"",""c"")".
TEST(CsvField, QuotesWhatNeedsItGuardsFormulasAndLeavesNumbers) {
    struct Case {
        const char* what;
        std::string text;
        std::string field;
    };
    // A leading minus is the hard case: it is guarded unless the rest is a plain decimal. So -0.56
    // and -.5 pass untouched, -1.2.3 and -1e5 get the apostrophe, and -0,56 counts as a number but
    // is still quoted for its comma.
    const Case cases[] = {
        {"plain", "1.234", "1.234"},
        {"empty", "", ""},
        {"comma", "1,234", "\"1,234\""},
        {"quotes doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"leading blank", " lead", "\" lead\""},
        {"trailing blank", "trail ", "\"trail \""},
        {"inner blanks", "DCV  600V", "DCV  600V"},
        {"line break", "two\nlines", "\"two\nlines\""},
        {"formula", "=1+2", "\"'=1+2\""},
        {"plus", "+3+4", "\"'+3+4\""},
        {"minus expression", "-5+6", "\"'-5+6\""},
        {"at", "@SUM(7,8)", "\"'@SUM(7,8)\""},
        {"command", "=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"link, quotes doubled", "=HYPERLINK(\"h\",\"c\")", "\"'=HYPERLINK(\"\"h\"\",\"\"c\"\")\""},
        {"tab", "\tx", "\"'\tx\""},
        {"carriage return", "\rx", "\"'\rx\""},
        {"a lone minus", "-", "\"'-\""},
        {"negative number", "-0.56", "-0.56"},
        {"negative, decimal comma", "-0,56", "\"-0,56\""},
        {"negative, no leading digit", "-.5", "-.5"},
        {"negative integer", "-12", "-12"},
        {"two points", "-1.2.3", "\"'-1.2.3\""},
        {"exponent is no plain number", "-1e5", "\"'-1e5\""},
        {"minus inside", "1-1", "1-1"},
        {"equals inside", "a=b", "a=b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.what;
}

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
// Unreadable output yields no rows, so callers must assert the row count before they index.
std::vector<irx::test::CsvRow> exportedRows(const MeasurementTable& table, std::string_view sep) {
    StringSink sink;
    writeCsvTable(table, sep, sink);
    const auto rows = irx::test::csvRows(sink.text());
    EXPECT_TRUE(rows.has_value()) << sink.text();
    return rows.value_or(std::vector<irx::test::CsvRow>{});
}

TEST(CsvExport, AHostileTextInEveryTextColumnComesBackAsTextWithItsApostrophe) {
    MeasurementTable table;
    // The same text goes into value, unit, function and remark, so one row tries all four text
    // columns.
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        const std::string& text = kHostileTexts[i];
        table.append({static_cast<std::int32_t>(i + 1), hms(10, 0, 0), text, text, text, text});
    }
    const auto rows = exportedRows(table, ".");
    // One more than the records, for the header row; this is also why record i is read from rows[i
    // + 1] below.
    ASSERT_EQ(rows.size(), kHostileTexts.size() + 1);
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), kSpreadsheetColumns.size()) << kHostileTexts[i];
        // Columns 3 to 6 follow number, date and time. The CSV reader has already removed the
        // quotes, so what remains is the text with its apostrophe.
        for (std::size_t column = 3; column <= 6; ++column)
            EXPECT_EQ(row[column], "'" + kHostileTexts[i]) << kSpreadsheetColumns[column];
        EXPECT_EQ(row[7], "") << "no SI value for a text that is no reading";
    }
}

TEST(CsvExport, NumericReadingsStayPlainNumbers) {
    struct Case {
        const char* value;
        const char* unit;
        const char* sep;
        const char* valueCell;
        const char* siValue;
    };
    // The value cell keeps the text as recorded, while the SI value is worked out anew with a
    // decimal point: 350.0 gives 350, -1,5 read with a comma gives -1.5, and 1.234 with the prefix
    // G gives 1234000000.
    const Case cases[] = {
        {"-0.56", "V", ".", "-0.56", "-0.56"},
        {"350.0", "V", ".", "350.0", "350"},
        {"-1,5", "V", ",", "-1,5", "-1.5"},
        {"1.234", "G\xA6\xB8", ".", "1.234", "1234000000"},
    };
    for (const Case& c : cases) {
        MeasurementTable table;
        table.append({1, hms(10, 0, 0), c.value, c.unit, "DCV  600V", "Continuous"});
        StringSink sink;
        writeCsvTable(table, c.sep, sink);
        // Searches the raw output, before parsing, so an apostrophe in any column of the file
        // would show.
        EXPECT_EQ(sink.text().find('\''), std::string::npos) << c.value;
        const auto rows = exportedRows(table, c.sep);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][3], c.valueCell);
        EXPECT_EQ(rows[1][7], c.siValue) << c.value;
    }
}

// In a workbook the cell type does the guarding, so unlike in CSV the text must come back exactly
// as it was, with no apostrophe added.
TEST(XlsxExport, AHostileTextIsAStringCellNeverAFormula) {
    MeasurementTable table;
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        const std::string& text = kHostileTexts[i];
        table.append({static_cast<std::int32_t>(i + 1), hms(10, 0, 0), text, text, text, text});
    }
    const std::string path = test::freshFolder() + "/out.xlsx";
    writeXlsxTable(table, ".", path);
    const auto zip = irx::test::zipEntries(test::readFile(path).value_or(""));
    ASSERT_TRUE(zip.has_value());
    const std::string& sheet = zip->at("xl/worksheets/sheet1.xml");
    // Both spellings are needed, since a formula element may carry attributes after its name.
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);
    EXPECT_EQ(sheet.find("<f "), std::string::npos);
    const auto cells = irx::test::xlsxCells(sheet);
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        // D to G are value, unit, function and remark. Sheet rows count from 1 and the header
        // takes row 1, so record i stands in row i + 2.
        for (const char column : std::string("DEFG")) {
            const std::string reference = column + std::to_string(i + 2);
            ASSERT_TRUE(cells.contains(reference)) << reference;
            EXPECT_EQ(cells.at(reference).type, "inlineStr") << reference;
            EXPECT_EQ(cells.at(reference).value, kHostileTexts[i]) << reference;
        }
    }
}

}  // namespace
}  // namespace irx::files
