/*
 * Checks how an asset's filed tests are exported, by writing CSV and XLSX files into a temporary
 * folder and reading them back with separate parsers. The fixtures build filed tests, wrap them as
 * a store would return them and hand them to the writers; the results are compared with literal
 * cells, so a change of format shows up here. One list of headings fixes the column order, and the
 * CSV checks by index and the workbook checks by letter both depend on it. Further tests cover
 * decimal-comma locales, texts that look like formulas, an empty history and writes that fail.
 */
#include "history/export/history_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "file_size_limit.h"
#include "filed_tests.h"
#include "history/export/history_columns.h"
#include "scoped_locale.h"
#include "temp_folder.h"
#include "xlsx_cells.h"
#include "zip_entries.h"

namespace irx::history {
namespace {

// The order matters as much as the words: index 17 is R(1 min), which the CSV tests read as at(17)
// and the workbook tests as column R. Inserting a heading shifts both. The degree sign's bytes
// stand in a literal of their own because C is a hex digit, and "\xB0C" would be read as one
// escape.
const std::vector<std::string> kHeadings = {"asset",
                                            "date",
                                            "start",
                                            "function",
                                            "mode",
                                            "duration s",
                                            "winding \xC2\xB0"
                                            "C",
                                            "ambient \xC2\xB0"
                                            "C",
                                            "humidity %",
                                            "operator",
                                            "serial",
                                            "note",
                                            "machine",
                                            "rated kV",
                                            "class",
                                            "R(15 s)",
                                            "R(30 s)",
                                            "R(1 min)",
                                            "R(10 min)",
                                            "R(1 min) at 40 \xC2\xB0"
                                            "C",
                                            "DAR",
                                            "PI",
                                            "meter PI",
                                            "verdict",
                                            "reasons",
                                            "rule set",
                                            "filed at"};

// An asset known by its id alone, for tests that look at the file rather than at the asset's other
// texts.
const Asset kM101{"M-101", std::nullopt, std::nullopt};

// Turns a filed test into what a store lists: an id, the number of readings, and the test without
// the readings themselves. The test is taken by value, so the caller's copy keeps its readings.
StoredTest stored(FiledTest test, std::int64_t id = 1) {
    StoredTest s;
    s.id = id;
    // Counted before the readings are cleared; the other way round the count would be 0.
    s.readingCount = static_cast<std::int64_t>(test.readings.size());
    test.readings.clear();
    s.test = std::move(test);
    return s;
}

// The filed PI test of filed_tests.h with every condition given: day 20 801 is 2026-12-14, and
// 1 797 000 000 123 ms after 1970 is 2026-12-11 14:40:00.123 UTC.
StoredTest piTest() {
    // The namespace is needed: the plain name means this function, which takes no asset id.
    FiledTest filed = test::piTest("M-101");
    filed.conditions.ambientCelsius = 21;
    filed.conditions.relativeHumidity = 65.5;
    filed.conditions.operatorName = "J. M\xC3\xBCller";
    filed.conditions.instrumentSerial = "IRX-0042";
    filed.conditions.note = "after cleaning, dry";
    filed.conditions.ratedKv = 6.6;
    return stored(filed);
}

// A later test that failed, over the range at 1 min and with a PI bounded from below: its
// R(1 min) and PI are a bound; without a machine there is no verdict for the third.
std::vector<StoredTest> threeTests() {
    std::vector<StoredTest> tests = {piTest()};
    // Day 20'900 is 99 days after the first test's 20'801, which makes it 2027-03-23.
    FiledTest second = test::piTest("M-101", 20'900);
    // This is 13:05:09.999. The last 999 ms tell cutting from rounding: the exports must show
    // 13:05:09, where rounding would give 13:05:10.
    second.startTimeMs = 13 * 3'600'000 + 5 * 60'000 + 9'999;
    second.figures.r60s = results::Resistance::above(20e9);
    // Left unset while R(1 min) is a bound, so that one row has both a marked bound and an empty
    // figure.
    second.figures.r60sAt40C = std::nullopt;
    second.figures.pi = results::Ratio{0.75, results::Bound::Below};
    second.verdict =
        FiledVerdict{"fail", {"R(1 min) below", "PI below the minimum 2.0"}, "IEEE Std 43-2013"};
    tests.push_back(stored(second, 2));
    FiledTest third = test::piTest("M-101", 20'950);
    // Takes away what a test may lack, to show how unknown values are exported. The function and
    // the duration of 600'000 ms stay, so the row still has a few filled cells after the asset.
    third.date = std::nullopt;
    third.startTimeMs = std::nullopt;
    third.mode.clear();
    third.conditions = {};
    third.figures = {};
    third.verdict = std::nullopt;
    third.filedAtUtcMs = std::nullopt;
    tests.push_back(stored(third, 3));
    return tests;
}

// The sizes must agree before the loop, since the index runs over the columns and is used on the
// headings too.
TEST(HistoryColumns, HaveAHeadingAndAJsonKeyEach) {
    const auto columns = historyColumns();
    ASSERT_EQ(columns.size(), kHeadings.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].heading, kHeadings[i]);
        EXPECT_FALSE(columns[i].key.empty());
        // Comparing each key with those before it meets each pair once, and never a key with
        // itself.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(columns[i].key, columns[j].key);
    }
}

// The expected texts are the shortest that read back to the same double: 1.06e+09 has 8 characters
// against 10 for 1060000000, while 40/1.06 needs 17 digits.
TEST(HistoryColumns, NumbersReadBackExactlyInTheCLocalesNotation) {
    EXPECT_EQ(historyNumberText(1.06e9), "1.06e+09");
    EXPECT_EQ(historyNumberText(40e9 / 1.06e9), "37.735849056603776");
    EXPECT_EQ(historyNumberText(-5), "-5");
    EXPECT_EQ(historyNumberText(23.5), "23.5");
    EXPECT_EQ(utcTimestampText(1'797'000'000'123), "2026-12-11T14:40:00Z");
    // One millisecond before 1970 belongs to the second before it. Dividing by 1000 with
    // truncation toward zero would give 1970-01-01T00:00:00Z instead.
    EXPECT_EQ(utcTimestampText(-1), "1969-12-31T23:59:59Z");
}

TEST(HistoryCsv, ARowATestWithTheFiguresAsNumbersAndTheBoundsMarked) {
    const irx::test::TempFolder temp;
    const std::string path = temp.file("history.csv");
    writeHistoryCsv({"M-101", "pump motor 4", "hall B"}, threeTests(), path);
    const std::string text = irx::test::readFile(path);
    // The file opens with the UTF-8 byte order mark, by which spreadsheets recognise the encoding
    // of texts such as Ω and ü.
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    const auto rows = irx::test::csvRows(text);
    ASSERT_TRUE(rows.has_value());
    // The heading row and one row for each of the three tests. This has to stop the test when it
    // fails, as the rows are then taken by index.
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ(rows->at(0), kHeadings);
    // The duration of 600'000 ms appears in seconds. R(10 min) was filed as above 40e9, so it
    // carries a ">", and so does the PI computed from it, 40e9 / 1.06e9. A passed test has no
    // reasons, which leaves that field empty.
    EXPECT_EQ(rows->at(1), (irx::test::CsvRow{"M-101",
                                              "2026-12-14",
                                              "08:00:00",
                                              "IR:1000V 40G\xCE\xA9",
                                              "PI",
                                              "600",
                                              "23.5",
                                              "21",
                                              "65.5",
                                              "J. M\xC3\xBCller",
                                              "IRX-0042",
                                              "after cleaning, dry",
                                              "form",
                                              "6.6",
                                              "F",
                                              "1.015e+09",
                                              "1.03e+09",
                                              "1.06e+09",
                                              ">4e+10",
                                              "338600000",  // as short as 3.386e+08
                                              "1.029126213592233",
                                              ">37.735849056603776",
                                              "3.21",
                                              "pass",
                                              "",
                                              "IEEE Std 43-2013",
                                              "2026-12-11T14:40:00Z"}));
    // The indexes follow the headings: 17 is R(1 min), 19 its value at 40 °C, 21 the PI, 23 the
    // verdict and 24 the reasons.
    const irx::test::CsvRow& second = rows->at(2);
    EXPECT_EQ(second.at(1), "2027-03-23");
    EXPECT_EQ(second.at(2), "13:05:09");  // to the second, as the table's export
    EXPECT_EQ(second.at(17), ">2e+10");
    EXPECT_EQ(second.at(19), "");
    EXPECT_EQ(second.at(21), "<0.75");
    EXPECT_EQ(second.at(23), "fail");
    // The two reasons share one field, joined by a semicolon and a space.
    EXPECT_EQ(second.at(24), "R(1 min) below; PI below the minimum 2.0");
    // Nothing known is an empty field, never a zero.
    const irx::test::CsvRow& third = rows->at(3);
    EXPECT_EQ(third.at(0), "M-101");
    EXPECT_EQ(third.at(1), "");
    EXPECT_EQ(third.at(2), "");
    EXPECT_EQ(third.at(4), "");
    EXPECT_EQ(third.at(5), "600");
    // Column 6 is the first of the conditions; from there on this test has nothing filled in, down
    // to the time of filing. The heading in the message tells which column failed.
    for (std::size_t column = 6; column < third.size(); ++column)
        EXPECT_EQ(third.at(column), "") << kHeadings[column];
}

// Texts typed by people and kept in a shared store: a spreadsheet must read them as texts, never
// compute them. A negative temperature is a number all the same.
TEST(HistoryCsv, TextsThatLookLikeFormulasStayTexts) {
    // The asset, operator, note and serial begin with =, @, - and +, and each comes back with an
    // apostrophe in front. The winding temperature also begins with a minus but comes from a
    // number, so it gets none.
    FiledTest filed = test::piTest("=HYPERLINK(\"http://x\",\"y\")");
    filed.conditions.windingCelsius = -5.25;
    filed.conditions.operatorName = "@SUM(1,2)";
    filed.conditions.note = "-2+3\r\nsecond line";
    filed.conditions.instrumentSerial = "+1";
    const irx::test::TempFolder temp;
    const std::string path = temp.file("h.csv");
    writeHistoryCsv(filed.asset, {stored(filed)}, path);
    const auto rows = irx::test::csvRows(irx::test::readFile(path));
    ASSERT_TRUE(rows.has_value());
    // The note contains a line break. Two rows, not three, show that it stayed inside its field.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(1).at(0), "'=HYPERLINK(\"http://x\",\"y\")");
    EXPECT_EQ(rows->at(1).at(6), "-5.25");
    EXPECT_EQ(rows->at(1).at(9), "'@SUM(1,2)");
    EXPECT_EQ(rows->at(1).at(10), "'+1");
    EXPECT_EQ(rows->at(1).at(11), "'-2+3\r\nsecond line");
}

TEST(HistoryCsv, IsTheSameInADecimalCommaLocale) {
    const irx::test::TempFolder temp;
    writeHistoryCsv(kM101, threeTests(), temp.file("c.csv"));
    {
        const irx::test::ScopedLocale german("de_DE.UTF-8");
        // If the locale could not be entered, both files would be written under the same one and
        // the comparison would prove nothing.
        ASSERT_TRUE(german.entered());
        writeHistoryCsv(kM101, threeTests(), temp.file("de.csv"));
    }
    EXPECT_EQ(irx::test::readFile(temp.file("de.csv")), irx::test::readFile(temp.file("c.csv")));
}

TEST(HistoryCsv, AFailureNamesTheFileAndLeavesTheOldOne) {
    const irx::test::TempFolder temp;
    EXPECT_THROW(
        {
            try {
                writeHistoryCsv(kM101, threeTests(), temp.file("missing/h.csv"));
            } catch (const std::exception& e) {
                // The message is checked in the handler because EXPECT_THROW looks at the type
                // alone.
                EXPECT_NE(std::string(e.what()).find("missing/h.csv"), std::string::npos)
                    << e.what();
                // Thrown again so that EXPECT_THROW around the block still sees the exception.
                throw;
            }
        },
        std::exception);
    // A folder in the file's place is not replaced.
    std::filesystem::create_directory(temp.file("folder.csv"));
    EXPECT_THROW(writeHistoryCsv(kM101, threeTests(), temp.file("folder.csv")), std::exception);
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("folder.csv")));
}

// The cells of the workbook's only sheet, and the styles they refer to.
struct Sheet {
    // Keyed by reference, such as "B2". An empty cell is expected to have no entry here, rather
    // than an entry with empty text.
    std::map<std::string, irx::test::XlsxCell> cells;
    // The sheet's XML, with the document properties appended when the workbook has them.
    std::string xml;
    std::string styles;

    ::testing::AssertionResult isString(const std::string& ref, const std::string& text) const {
        // A missing cell and a wrong one give different messages, which EXPECT_TRUE prints because
        // the result is an AssertionResult.
        const auto at = cells.find(ref);
        if (at == cells.end())
            return ::testing::AssertionFailure() << ref << " is missing";
        // The sheet writer puts every text inline, as it streams the sheet.
        if (at->second.type != "inlineStr" || at->second.value != text)
            return ::testing::AssertionFailure()
                   << ref << " is " << at->second.type << " '" << at->second.value << "'";
        return ::testing::AssertionSuccess();
    }
    // A number cell: no type or "n", a value that reads whole as a C-locale number.
    std::optional<double> number(const std::string& ref) const {
        const auto at = cells.find(ref);
        if (at == cells.end() || !(at->second.type.empty() || at->second.type == "n"))
            return std::nullopt;
        const std::string& text = at->second.value;
        double value = 0;
        // std::from_chars ignores the current locale. A cell written as "23,5" would stop it at
        // the comma, before the end of the text, and so count as no number.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
    // Throws for a cell that is not in the sheet, since it looks the reference up with at().
    std::optional<std::string> format(const std::string& ref) const {
        return irx::test::xlsxNumberFormat(styles, cells.at(ref).style);
    }
};

// Gives nothing when the file cannot be unzipped, has no first sheet or has a second one, so a
// result also means that the workbook has a single sheet.
std::optional<Sheet> readSheet(const std::string& path) {
    const auto zip = irx::test::zipEntries(irx::test::readFile(path));
    if (!zip || !zip->contains("xl/worksheets/sheet1.xml") ||
        zip->contains("xl/worksheets/sheet2.xml"))
        return std::nullopt;
    Sheet sheet;
    sheet.xml = zip->at("xl/worksheets/sheet1.xml");
    sheet.styles = zip->at("xl/styles.xml");
    sheet.cells = irx::test::xlsxCells(sheet.xml);
    // Appended after the cells are parsed, so the parser sees the sheet alone while a search of
    // the XML can also find the title.
    if (zip->contains("docProps/core.xml"))
        sheet.xml += zip->at("docProps/core.xml");
    return sheet;
}

// Under a decimal-comma locale too, where a number formatted by the locale would read "23,5".
TEST(HistoryXlsx, FiguresAreNumbersDatesAreDatesAndTextsAreStrings) {
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        const irx::test::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.entered());
        const irx::test::TempFolder temp;
        const std::string path = temp.file("history.xlsx");
        writeHistoryXlsx({"M-101", "pump motor 4", "hall B"}, threeTests(), path);
        const std::optional<Sheet> sheet = readSheet(path);
        ASSERT_TRUE(sheet.has_value());

        // One letter for each heading, 27 in all, hence AA after Z. A new heading needs a new
        // entry, or the loop reads past the array.
        const char* columns[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                 "S", "T", "U", "V", "W", "X", "Y", "Z", "AA"};
        for (std::size_t i = 0; i < kHeadings.size(); ++i)
            EXPECT_TRUE(sheet->isString(std::string(columns[i]) + "1", kHeadings[i]));
        EXPECT_FALSE(sheet->cells.contains("AB1"));
        // The header row stays in sight.
        EXPECT_NE(sheet->xml.find("<pane ySplit=\"1\" topLeftCell=\"A2\""), std::string::npos);

        EXPECT_TRUE(sheet->isString("A2", "M-101"));
        // 25'569 is the serial of 1970-01-01, from which the filed dates count their days; the sum
        // is 46'370.
        EXPECT_EQ(sheet->number("B2"), 20'801 + 25'569.0);  // Excel's serial of 2026-12-14
        EXPECT_EQ(sheet->format("B2"), "yyyy-mm-dd");
        // A time of day is a fraction of a day in a spreadsheet, so 08:00 is a third.
        EXPECT_EQ(sheet->number("C2"), 8 / 24.0);
        EXPECT_EQ(sheet->format("C2"), "hh:mm:ss");
        EXPECT_TRUE(sheet->isString("D2", "IR:1000V 40G\xCE\xA9"));
        EXPECT_TRUE(sheet->isString("E2", "PI"));
        EXPECT_EQ(sheet->number("F2"), 600.0);
        EXPECT_EQ(sheet->number("G2"), 23.5);
        EXPECT_EQ(sheet->number("I2"), 65.5);
        EXPECT_TRUE(sheet->isString("J2", "J. M\xC3\xBCller"));
        EXPECT_TRUE(sheet->isString("M2", "form"));
        EXPECT_EQ(sheet->number("N2"), 6.6);
        EXPECT_TRUE(sheet->isString("O2", "F"));
        EXPECT_EQ(sheet->number("R2"), 1.06e9);
        EXPECT_EQ(sheet->format("R2"), "builtin 0");
        // A bound is written as text, since a plain number would lose the ">" and pass for a
        // measured value.
        EXPECT_TRUE(sheet->isString("S2", ">4e+10"));
        EXPECT_EQ(sheet->number("T2"), 0.3386e9);
        ASSERT_TRUE(sheet->number("U2").has_value());
        EXPECT_NEAR(*sheet->number("U2"), 1.06 / 1.03, 1e-15);
        EXPECT_TRUE(sheet->isString("V2", ">37.735849056603776"));
        EXPECT_EQ(sheet->number("W2"), 3.21);
        EXPECT_TRUE(sheet->isString("X2", "pass"));
        // Nothing to say means no cell at all, not an empty string.
        EXPECT_FALSE(sheet->cells.contains("Y2"));  // no reasons
        EXPECT_TRUE(sheet->isString("Z2", "IEEE Std 43-2013"));
        EXPECT_TRUE(sheet->isString("AA2", "2026-12-11T14:40:00Z"));

        ASSERT_TRUE(sheet->number("C3").has_value());
        // 13:05:09 is 47'109 s of 86'400. The 999 ms left out would add about 1.2e-5 of a day, far
        // more than the tolerance, so a time that kept them would fail.
        EXPECT_NEAR(*sheet->number("C3"), (13 * 3600 + 5 * 60 + 9) / 86400.0, 1e-12);
        EXPECT_TRUE(sheet->isString("R3", ">2e+10"));
        EXPECT_FALSE(sheet->cells.contains("T3"));
        EXPECT_TRUE(sheet->isString("V3", "<0.75"));
        EXPECT_TRUE(sheet->isString("Y3", "R(1 min) below; PI below the minimum 2.0"));

        EXPECT_TRUE(sheet->isString("A4", "M-101"));
        EXPECT_FALSE(sheet->cells.contains("B4"));
        EXPECT_FALSE(sheet->cells.contains("C4"));
        EXPECT_EQ(sheet->number("F4"), 600.0);
        EXPECT_FALSE(sheet->cells.contains("R4"));
        EXPECT_FALSE(sheet->cells.contains("AA4"));

        // Whose history it is, in the file's properties.
        EXPECT_NE(sheet->xml.find("<dc:title>Insulation history of M-101</dc:title>"),
                  std::string::npos);
    }
}

TEST(HistoryXlsx, AFormulaIsAStringAndALongNoteIsCutToACell) {
    FiledTest filed = test::piTest("=1+2");
    // Longer than the 32'767 characters an Excel cell can hold, with a two-byte character at the
    // very end, beyond the cut.
    filed.conditions.note = std::string(40'000, 'x') + "\xC3\xBC";
    const irx::test::TempFolder temp;
    const std::string path = temp.file("h.xlsx");
    writeHistoryXlsx(filed.asset, {stored(filed)}, path);
    const std::optional<Sheet> sheet = readSheet(path);
    ASSERT_TRUE(sheet.has_value());
    // Without the apostrophe the CSV puts in front: a cell typed as a string is not computed.
    EXPECT_TRUE(sheet->isString("A2", "=1+2"));
    EXPECT_EQ(sheet->xml.find("<f>"), std::string::npos);
    EXPECT_TRUE(sheet->isString("L2", std::string(32'767, 'x')));
}

TEST(HistoryXlsx, AnAssetWithoutTestsIsTheHeaderAlone) {
    const irx::test::TempFolder temp;
    const std::string path = temp.file("h.xlsx");
    writeHistoryXlsx(kM101, {}, path);
    const std::optional<Sheet> sheet = readSheet(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_TRUE(sheet->isString("A1", "asset"));
    // The first column holds the asset's id in each test's row, so no A2 means no row for a test.
    EXPECT_FALSE(sheet->cells.contains("A2"));
}

// A write that fails part way, as on a full disk (a file size limit, which binds root too),
// names the file and leaves the old one; so does a folder that is not there.
TEST(HistoryXlsx, AFailureNamesTheFileAndLeavesTheOldOne) {
    const irx::test::TempFolder temp;
    const std::string path = temp.file("h.xlsx");
    // The stream is a temporary, closed at the end of this statement, so "old" is on disk before
    // the size limit applies.
    std::ofstream(path) << "old";
    {
        // Meant to be less than the workbook needs, so that the write breaks off after it has
        // begun.
        const irx::test::FileSizeLimit limit(512);
        EXPECT_THAT([&] { writeHistoryXlsx(kM101, threeTests(), path); },
                    ::testing::ThrowsMessage<std::exception>(::testing::HasSubstr("h.xlsx")));
    }
    // Read once the limit's block has ended. The old text must be whole, neither emptied nor
    // partly overwritten by the failed export.
    EXPECT_EQ(irx::test::readFile(path), "old");
    EXPECT_THROW(writeHistoryXlsx(kM101, threeTests(), temp.file("missing/h.xlsx")),
                 std::exception);
}

}  // namespace
}  // namespace irx::history
