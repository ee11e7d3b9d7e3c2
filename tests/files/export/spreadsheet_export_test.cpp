/*
 * Builds one small table of awkward records and checks how it comes out as CSV and as an xlsx
 * workbook. The CSV is captured in memory and compared byte by byte, while the workbook goes to a
 * fresh folder and is read back through its zip entries, cells and styles. Saves and loads through
 * the general entry points are judged by the notices a recording listener collects. Other tests
 * cover the text and XML files, which must not show the date, the thread's locale after a write,
 * and replacing an existing workbook. Expected cells and lines are tied to the order of the
 * fixture's records, so a change there has to be carried into the tests.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "files/export/table_csv_writer.h"
#include "files/export/table_xlsx_writer.h"
#include "files/table_file.h"
#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"
#include "recording/record_date.h"
#include "scoped_locale.h"
#include "table_test_support.h"
#include "xlsx_cells.h"
#include "zip_entries.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using recording::RecordView;
using test::freshFolder;
using test::hms;
using test::kOhm;
using test::readFile;
using test::writeFile;

// A day count from 1970-01-01: 2026-12-14 is 20801. The optional is dereferenced while statics are
// initialised, so the date written here must be a valid one.
const std::int32_t kDay = *recording::recordDay(2026, 12, 14);
// Goes into the table in this form; both exports are expected to write the UTF-8 form below.
const std::string kRemarkGbk = "\xB1\xB8\xD7\xA2";           // two Chinese characters, GBK
const std::string kRemarkUtf8 = "\xE5\xA4\x87\xE6\xB3\xA8";  // the same in UTF-8
// U+03A9, the Greek capital omega, not the separate ohm sign U+2126, which has other bytes.
const std::string kOhmUtf8 = "\xCE\xA9";

// Records of a recording that crossed midnight, readings the SI column cannot take, texts that
// need quoting, and a loaded record (no date) of non-ASCII text; then one with nothing at all.
MeasurementTable fixtureTable() {
    // Units go in with the table's own ohm text; the expectations use kOhmUtf8 instead, so the
    // conversion is tested too.
    const std::string g = "G" + kOhm;
    const std::string m = "M" + kOhm;
    const std::string ir1000 = "IR:1000V 40G" + kOhm;
    const std::string ir500 = "IR:500V 20G" + kOhm;
    const std::string ir5000 = "IR:5000V 1000G" + kOhm;
    MeasurementTable table;
    // The 250 ms must vanish from the exported time, and 1.234 G must become 1234000000 in the SI
    // column.
    table.append({1, hms(14, 5, 9, 250), "1.234", g, ir1000, "Timed", kDay});
    // One millisecond before midnight: rounding to seconds would move the time into the next day,
    // so the expected 23:59:59 shows that the fraction is cut off.
    table.append({2, hms(23, 59, 59, 999), "0L", m, ir500, "Continuous", kDay});
    // Midnight is time zero of the next day, a value that must not be mistaken for a missing time.
    // The remark holds both a comma and quotes.
    table.append({3, hms(0, 0, 0), "0.35", "V", "DCV  600V", "a, \"b\"", kDay + 1});
    // "1,5" is a number just when the separator is a comma, the reverse of "1.234" in the first
    // record. The remark has a line break inside it.
    table.append({4, hms(12, 0, 0), "1,5", "V", "DCV  600V", "x\r\ny", kDay + 1});
    // Placed before the last record on purpose for the row checks: a writer that skipped it would
    // move record 7 up from sheet row 6+1 to row 6.
    table.append(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // The date is left out of the initialiser, so it stays empty.
    table.append({7, hms(9, 0, 3, 7), "963.8", m, ir5000, kRemarkGbk});
    return table;
}

// The separator says how the value texts are read; it does not become the decimal sign of the SI
// column.
std::string csvOf(const MeasurementTable& table, std::string_view decimalSep) {
    StringSink sink;
    writeCsvTable(table, decimalSep, sink);
    return sink.text();
}

// Keeps what was told; an error box other than the failed load's is a refusal.
class Reporter final : public notice::Notices {
  public:
    // Turns the kind into a prefix, so that one string comparison checks both kind and text. Kinds
    // other than the two named here all become "message: ".
    void tell(notice::Kind kind, std::string_view text) override {
        switch (kind) {
            case notice::Kind::SystemError:
                shown.push_back(text == kLoadFailedMessage ? "loadFailed" : "refused: " + s(text));
                return;
            case notice::Kind::Failure:
                shown.push_back("standardError: " + s(text));
                return;
            default:
                shown.push_back("message: " + s(text));
                return;
        }
    }
    static std::string s(std::string_view text) { return std::string(text); }

    // In the order told. Comparing the whole vector with a single entry also proves that nothing
    // else was reported.
    std::vector<std::string> shown;
};

TEST(CsvExport, WritesTheFixtureAsSpreadsheetsReadIt) {
    // Begins with the UTF-8 byte order mark and ends each record with CR LF. Quotes inside a
    // quoted field are doubled, "0L" and "1,5" leave both SI fields empty, and the empty record is
    // eight commas for nine columns.
    const std::string expected =
        "\xEF\xBB\xBFNo,Date,Time,Value,Unit,Function,Remark,SI value,SI unit\r\n"
        "1,2026-12-14,14:05:09,1.234,G" +
        kOhmUtf8 + ",IR:1000V 40G" + kOhmUtf8 + ",Timed,1234000000," + kOhmUtf8 +
        "\r\n"
        "2,2026-12-14,23:59:59,0L,M" +
        kOhmUtf8 + ",IR:500V 20G" + kOhmUtf8 +
        ",Continuous,,\r\n"
        "3,2026-12-15,00:00:00,0.35,V,DCV  600V,\"a, \"\"b\"\"\",0.35,V\r\n"
        "4,2026-12-15,12:00:00,\"1,5\",V,DCV  600V,\"x\r\ny\",,\r\n"
        ",,,,,,,,\r\n"
        "7,,09:00:03,963.8,M" +
        kOhmUtf8 + ",IR:5000V 1000G" + kOhmUtf8 + "," + kRemarkUtf8 + ",963800000," + kOhmUtf8 +
        "\r\n";
    EXPECT_EQ(csvOf(fixtureTable(), "."), expected);
}

TEST(CsvExport, ReadsTheValuesWithTheTablesDecimalSeparator) {
    // The searched text starts at the previous line end and runs to its own, so it matches a whole
    // record and the two empty SI fields cannot be overlooked.
    const std::string csv = csvOf(fixtureTable(), ",");
    // "1.234" is no number where the separator is a comma; "1,5" is one.
    EXPECT_NE(csv.find("\r\n1,2026-12-14,14:05:09,1.234,G" + kOhmUtf8 + ",IR:1000V 40G" + kOhmUtf8 +
                       ",Timed,,\r\n"),
              std::string::npos)
        << csv;
    // The value keeps its comma and therefore its quotes, while the SI value comes out as 1.5 with
    // a point.
    EXPECT_NE(csv.find("\r\n4,2026-12-15,12:00:00,\"1,5\",V,DCV  600V,\"x\r\ny\",1.5,V\r\n"),
              std::string::npos)
        << csv;
}

TEST(CsvExport, AnEmptyTableIsTheHeaderAlone) {
    EXPECT_EQ(csvOf(MeasurementTable(), "."),
              "\xEF\xBB\xBFNo,Date,Time,Value,Unit,Function,Remark,SI value,SI unit\r\n");
}

// The table's own files never carry the date: the same bytes with and without it, and what
// they load has none.
TEST(TableFilesAndDates, TextAndXmlFilesStayTheSameAndLoadWithoutDates) {
    const MeasurementTable dated = fixtureTable();
    MeasurementTable undated;
    // Copies record by record with the date cleared, so the two tables differ in nothing else.
    for (std::size_t row = 0; row < dated.size(); ++row) {
        RecordView view = dated.at(row);
        view.date = std::nullopt;
        undated.append(view);
    }
    // One fixed format for both writes and the load, so the bytes cannot differ because of the
    // time text.
    const text::TimeTextFormat clock = text::TimeTextFormat::fixed("%H:%M:%S");
    StringSink datedText, undatedText, datedXml, undatedXml;
    writeTextTable(dated, clock, datedText);
    writeTextTable(undated, clock, undatedText);
    writeXmlTable(dated, datedXml);
    writeXmlTable(undated, undatedXml);
    EXPECT_EQ(datedText.text(), undatedText.text());
    EXPECT_EQ(datedXml.text(), undatedXml.text());

    MeasurementTable fromText, fromXml;
    ASSERT_TRUE(loadTextTable(datedText.text(), fromText, clock));
    ASSERT_TRUE(loadXmlTable(datedXml.text(), fromXml));
    // The source table had dates, so nullopt here means they were lost on the way through the
    // file, as intended.
    EXPECT_EQ(fromText.recordedDates(fromText.size()), std::nullopt);
    EXPECT_EQ(fromXml.recordedDates(fromXml.size()), std::nullopt);
}

TEST(SpreadsheetFiles, SaveChoosesTheExportByExtensionAndLoadRefusesThem) {
    const std::string folder = freshFolder();
    const MeasurementTable table = fixtureTable();
    // The upper-case names check that the extension is matched without regard to case.
    for (const std::string name : {"t.csv", "T.CSV", "t.xlsx", "T.XLSX"}) {
        const std::string path = folder + "/" + name;
        Reporter reporter;
        ASSERT_TRUE(
            SaveTableFile(table, path, text::TimeTextFormat::fixed("%H:%M:%S"), reporter, "."));
        EXPECT_EQ(reporter.shown, std::vector<std::string>{"message: " + savedMessage(path)});
        // A file that cannot be read becomes empty text, which then fails the comparison below
        // instead of dereferencing an empty optional.
        const std::string bytes = readFile(path).value_or("");
        if (tableFileFormat(path) == TableFileFormat::Csv) {
            EXPECT_EQ(bytes, csvOf(table, ".")) << name;
        } else {
            // The signature of a zip's first local file header. The cells are checked in the
            // workbook tests further down.
            EXPECT_TRUE(bytes.starts_with("PK\x03\x04")) << name;
        }

        // Written, never read: the table stays as it was, even when asked to empty it first.
        MeasurementTable loaded = fixtureTable();
        Reporter loadReporter;
        const LoadResult result = LoadTableFile(
            path, loaded, true, text::TimeTextFormat::fixed("%H:%M:%S"), loadReporter);
        EXPECT_FALSE(result);
        // The refusal arrives as a SystemError with its own text, distinct from the failed load's
        // message.
        EXPECT_EQ(loadReporter.shown,
                  std::vector<std::string>{"refused: " + notLoadableMessage(path)});
        EXPECT_EQ(loaded.size(), table.size());
    }
    // The last extension decides, and a dot in a folder's name does not count: "/a.csv/t" has no
    // extension and is a text file.
    EXPECT_EQ(tableFileFormat("t.csv.txt"), TableFileFormat::Text);
    EXPECT_EQ(tableFileFormat("t.xlsx.xml"), TableFileFormat::Xml);
    EXPECT_EQ(tableFileFormat("/a.csv/t"), TableFileFormat::Text);
}

// Reads back what a spreadsheet program reads: the sheet's cells through the zip, their types
// and number formats. Written under a decimal-comma locale too, where a number formatted with
// the C library's printf would read "0,35".
TEST(XlsxExport, CellsAreNumbersDatesTimesAndStringsInEveryLocale) {
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // Lives for one pass of the loop. The check of entered() stops the test if the locale is
        // missing, since the pass would otherwise prove nothing about the decimal comma.
        const irx::test::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.entered());
        const std::string path = freshFolder() + "/t.xlsx";
        // The separator stays "." under both locales, so the cells must be the same in each pass.
        writeXlsxTable(fixtureTable(), ".", path);

        const auto zip = irx::test::zipEntries(readFile(path).value_or(""));
        ASSERT_TRUE(zip.has_value());
        ASSERT_TRUE(zip->contains("xl/worksheets/sheet1.xml"));
        // References into the zip's entries, so zip has to outlive them and the lambdas that use
        // them.
        const std::string& sheet = zip->at("xl/worksheets/sheet1.xml");
        const std::string& styles = zip->at("xl/styles.xml");
        const auto cells = irx::test::xlsxCells(sheet);

        // Returns an AssertionResult rather than a bool, so a failing check prints the cell's real
        // type and value.
        const auto isString = [&](const std::string& ref, const std::string& text) {
            const auto at = cells.find(ref);
            if (at == cells.end())
                return ::testing::AssertionFailure() << ref << " is missing";
            // Strings are inline: the sheet is written as its rows come, with no table of them.
            if (at->second.type != "inlineStr" || at->second.value != text)
                return ::testing::AssertionFailure()
                       << ref << " is " << at->second.type << " '" << at->second.value << "'";
            return ::testing::AssertionSuccess();
        };
        // A number cell: no type or "n", a value that reads whole as a C-locale number.
        const auto number = [&](const std::string& ref) -> std::optional<double> {
            const auto at = cells.find(ref);
            if (at == cells.end() || !(at->second.type.empty() || at->second.type == "n"))
                return std::nullopt;
            const std::string& text = at->second.value;
            double value = 0;
            // from_chars ignores the locale, and the check of end demands that the whole text was
            // read: "0,35" would stop after the 0 and be rejected.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size())
                return std::nullopt;
            return value;
        };
        // A missing cell makes at() throw, which fails the test, so no separate check is needed.
        const auto format = [&](const std::string& ref) {
            return irx::test::xlsxNumberFormat(styles, cells.at(ref).style);
        };

        // Headers are in row 1, from A1 to I1. The letter arithmetic holds for up to 26 columns.
        for (std::size_t column = 0; column < kSpreadsheetColumns.size(); ++column) {
            EXPECT_TRUE(isString(std::string(1, static_cast<char>('A' + column)) + "1",
                                 std::string(kSpreadsheetColumns[column])));
        }
        EXPECT_EQ(number("A2"), 1.0);
        // 25569 is Excel's serial of 1970-01-01, so the cell holds 20801 + 25569 = 46370.
        EXPECT_EQ(number("B2"), kDay + 25569.0);  // Excel's serial of 2026-12-14
        EXPECT_EQ(format("B2"), "yyyy-mm-dd");
        ASSERT_TRUE(number("C2").has_value());
        // A time is a fraction of a day: 50709 s / 86400 is about 0.58691. A quarter second left
        // in would add about 2.9e-6, far above the tolerance.
        EXPECT_NEAR(*number("C2"), (14 * 3600 + 5 * 60 + 9) / 86400.0, 1e-12);  // no 0.250 s
        EXPECT_EQ(format("C2"), "hh:mm:ss");
        // A value that is a number is a number cell keeping its decimals; "0L" and a text that
        // is no number with the table's separator ("1,5" where it is ".") stay text.
        EXPECT_EQ(number("D2"), 1.234);
        // Three decimals in "1.234" give three zeros; "0.35" in D4 gives "0.00".
        EXPECT_EQ(format("D2"), "0.000");
        EXPECT_TRUE(isString("E2", "G" + kOhmUtf8));
        EXPECT_TRUE(isString("F2", "IR:1000V 40G" + kOhmUtf8));
        EXPECT_TRUE(isString("G2", "Timed"));
        EXPECT_EQ(number("H2"), 1'234'000'000.0);
        // Number format 0 is the General one, so the SI value is not tied to the decimals of the
        // reading.
        EXPECT_EQ(format("H2"), "builtin 0");
        EXPECT_TRUE(isString("I2", kOhmUtf8));

        EXPECT_TRUE(isString("D3", "0L"));  // an overload has no SI value
        // The cell must be absent altogether, not present with an empty string.
        EXPECT_FALSE(cells.contains("H3"));
        EXPECT_FALSE(cells.contains("I3"));
        EXPECT_EQ(number("B4"), kDay + 1 + 25569.0);
        // Midnight is a real number cell holding 0, which the lambda tells apart from a missing
        // one.
        EXPECT_EQ(number("C4"), 0.0);
        EXPECT_EQ(number("D4"), 0.35);
        EXPECT_EQ(format("D4"), "0.00");
        EXPECT_EQ(number("H4"), 0.35);
        EXPECT_TRUE(isString("I4", "V"));
        EXPECT_TRUE(isString("G4", "a, \"b\""));
        EXPECT_TRUE(isString("D5", "1,5"));
        EXPECT_FALSE(cells.contains("H5"));
        for (const char column : std::string("ABCDEFGHI"))
            EXPECT_FALSE(cells.contains(std::string(1, column) + "6"));  // the empty record
        // The 7 is the record's own number. It is the sixth record and lands in row 7 because the
        // header takes row 1 and the empty record keeps row 6.
        EXPECT_EQ(number("A7"), 7.0);
        EXPECT_FALSE(cells.contains("B7"));  // loaded: no date
        EXPECT_TRUE(isString("G7", kRemarkUtf8));
        EXPECT_EQ(number("H7"), 963'800'000.0);
        EXPECT_FALSE(cells.contains("A8"));

        // The frozen pane with a split after one row keeps the header in view while scrolling; the
        // width is checked on the ninth column, I, the last one.
        EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
        EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos);
        EXPECT_NE(sheet.find("<col min=\"9\" max=\"9\" width="), std::string::npos);
    }
}

TEST(XlsxExport, ATablePastASheetGoesOnInFurtherSheetsEachWithItsHeader) {
    MeasurementTable table;
    for (std::int32_t no = 1; no <= 5; ++no)
        table.append({no, hms(10, 0, no), "1", "V", std::nullopt, std::nullopt, kDay});
    const std::string path = freshFolder() + "/t.xlsx";
    // The last argument is the number of records a sheet may hold, not counting the header: five
    // records at two a sheet make sheets of 2, 2 and 1.
    writeXlsxTable(table, ".", path, 2);

    const auto zip = irx::test::zipEntries(readFile(path).value_or(""));
    ASSERT_TRUE(zip.has_value());
    const std::string& workbook = zip->at("xl/workbook.xml");
    // The closing quote is part of the search, so "Records 3" cannot satisfy the check for the
    // plain name.
    EXPECT_NE(workbook.find("name=\"Records\""), std::string::npos);
    EXPECT_NE(workbook.find("name=\"Records 3\""), std::string::npos);
    EXPECT_FALSE(zip->contains("xl/worksheets/sheet4.xml"));
    const std::vector<std::vector<double>> numbersPerSheet = {{1, 2}, {3, 4}, {5}};
    for (std::size_t s = 0; s < numbersPerSheet.size(); ++s) {
        const auto cells =
            irx::test::xlsxCells(zip->at("xl/worksheets/sheet" + std::to_string(s + 1) + ".xml"));
        EXPECT_EQ(cells.at("A1").value, "No");
        std::vector<double> numbers;
        // Reads down column A until the first missing cell, so a surplus record in a sheet shows
        // up as an extra number.
        for (int row = 2; cells.contains("A" + std::to_string(row)); ++row)
            numbers.push_back(std::stod(cells.at("A" + std::to_string(row)).value));
        EXPECT_EQ(numbers, numbersPerSheet[s]) << "sheet " << s + 1;
    }
}

TEST(XlsxExport, AnEmptyTableIsASheetWithTheHeader) {
    const std::string path = freshFolder() + "/empty.xlsx";
    writeXlsxTable(MeasurementTable(), ".", path);
    const auto zip = irx::test::zipEntries(readFile(path).value_or(""));
    ASSERT_TRUE(zip.has_value());
    const auto cells = irx::test::xlsxCells(zip->at("xl/worksheets/sheet1.xml"));
    // As many cells as columns means there is the header row and nothing below it.
    EXPECT_EQ(cells.size(), kSpreadsheetColumns.size());
    EXPECT_EQ(cells.at("I1").value, "SI unit");
}

// Writing a workbook, whole or failed, leaves the thread's locale as it was: the numbers the
// program formats afterwards keep the regional decimal comma.
TEST(XlsxExport, LeavesTheThreadInTheLocaleItFound) {
    const irx::test::ScopedLocale scoped("de_DE.UTF-8");
    ASSERT_TRUE(scoped.entered());
    const std::string folder = freshFolder();
    // The 1000-byte limit stands in for a full disk: the workbook does not fit, so the write has
    // to throw.
    const struct {
        const char* what;
        std::string path;
        rlim_t fileSizeLimit;
        bool written;
    } cases[] = {
        {"a workbook written", folder + "/t.xlsx", RLIM_INFINITY, true},
        {"a workbook the disk has no room for", folder + "/full.xlsx", 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Kept in its own block so that the limit ends before the checks below run.
            const irx::test::FileSizeLimit limit(c.fileSizeLimit);
            if (c.written)
                EXPECT_NO_THROW(writeXlsxTable(fixtureTable(), ",", c.path));
            else
                EXPECT_THROW(writeXlsxTable(fixtureTable(), ",", c.path), std::runtime_error);
        }
        // Passing a null locale asks for the current one without changing it. LC_GLOBAL_LOCALE
        // means that no thread-specific locale was left installed; the decimal comma then shows
        // the global one is unchanged too.
        EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), LC_GLOBAL_LOCALE);
        EXPECT_STREQ(localeconv()->decimal_point, ",");
        // After the failed write there must be no file at all, not even a short one.
        EXPECT_EQ(std::filesystem::exists(c.path), c.written);
    }
}

// The workbook is replaced under the same rules as the other saves: through a link, keeping the
// file's mode, and never in part.
TEST(XlsxExport, ReplacesSafelyThroughALinkAndKeepsTheMode) {
    const std::string folder = freshFolder();
    const std::string real = folder + "/real.xlsx";
    const std::string link = folder + "/link.xlsx";
    writeFile(real, "the old file");
    // A mode unlikely to come from the defaults for new files, so finding it again afterwards
    // means it was carried over.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // The target is relative and resolves against the link's own folder, so both names must stay
    // in the same one.
    std::filesystem::create_symlink("real.xlsx", link);

    Reporter reporter;
    ASSERT_TRUE(SaveTableFile(fixtureTable(), link, text::TimeTextFormat::portable(), reporter));
    // Renaming a new file over the link would turn it into a plain file and leave the old text in
    // real.xlsx; the two checks catch either.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(irx::test::zipEntries(readFile(real).value_or("")).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640U);

    // A folder in the way, and a folder that is not there: the old file stays, nothing is left.
    std::filesystem::create_directories(folder + "/folder.xlsx");
    // The third target ends in .csv, so the failure is checked for the CSV export as well as for
    // the workbook.
    for (const std::string& target : {folder + "/folder.xlsx", folder + "/missing/t.xlsx",
                                      folder + "/folder.xlsx/../missing.csv/t.csv"}) {
        Reporter failed;
        const SaveResult result =
            SaveTableFile(fixtureTable(), target, text::TimeTextFormat::portable(), failed);
        EXPECT_FALSE(result) << target;
        // Stops here if the count is wrong, since the next line reads the first entry.
        ASSERT_EQ(failed.shown.size(), 1U);
        EXPECT_EQ(failed.shown[0], "message: " + notSavedMessage(target) + "\n" + result.reason);
        // Cutting off the folder leaves, for example, "/missing/t.xlsx"; the reason must name that
        // path.
        EXPECT_NE(result.reason.find(target.substr(folder.size())), std::string::npos)
            << result.reason;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison. An exact list also reveals a temporary file left by a failed save.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.xlsx", "link.xlsx", "real.xlsx"}));
}

}  // namespace
}  // namespace irx::files
