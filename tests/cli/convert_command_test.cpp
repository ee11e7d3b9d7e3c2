#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "command_args.h"
#include "csv_rows.h"
#include "scoped_variable.h"
#include "temp_folder.h"
#include "xlsx_cells.h"
#include "zip_entries.h"

namespace irx::cli {
namespace {

// A table text file as the window saves it: a reading in GΩ, an overload, and a value written
// with a decimal comma.
const std::string kTextFile =
    "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"
    "1\t14:05:09\t1.234\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed\r\n"
    "2\t14:05:10\t0L\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed\r\n"
    "3\t14:05:11\t0,35\tV\tDCV  600V\tContinuous\r\n";

// What a run of convert left on standard output (as text and as bytes) and standard error.
struct Printed {
    std::string out;
    std::string err;
};

// Runs `convert` with these arguments, standard output a terminal or not; throws as it does.
Printed run(std::vector<std::string> args, bool terminal = false) {
    const test::Args argv(std::move(args));
    std::ostringstream out;
    std::ostringstream err;
    files::StringSink outBytes;
    EXPECT_EQ(runConvert(argv.span(), {out, outBytes, err, terminal}), 0);
    return {out.str() + outBytes.text(), err.str()};
}

// Runs `convert` with these arguments; what it said. It writes nothing on standard output.
std::string convert(std::vector<std::string> args) {
    const Printed printed = run(std::move(args));
    EXPECT_EQ(printed.out, "");
    return printed.err;
}

TEST(ConvertCommand, WritesTheSpreadsheetExportsByOutputExtension) {
    const test::TempFolder temp;
    const std::string dir = temp.path().string();
    std::ofstream(dir + "/in.xls", std::ios::binary) << kTextFile;

    EXPECT_EQ(convert({"--decimal-sep", ".", dir + "/in.xls", dir + "/out.csv"}),
              "converted 3 records from " + dir + "/in.xls to " + dir + "/out.csv\n");
    // Loaded records have no date.
    EXPECT_EQ(test::readFile(dir + "/out.csv"),
              "\xEF\xBB\xBFNo,Date,Time,Value,Unit,Function,Remark,SI value,SI unit\r\n"
              "1,,14:05:09,1.234,G\xCE\xA9,IR:1000V 40G\xCE\xA9,Timed,1234000000,\xCE\xA9\r\n"
              "2,,14:05:10,0L,G\xCE\xA9,IR:1000V 40G\xCE\xA9,Timed,,\r\n"
              "3,,14:05:11,\"0,35\",V,DCV  600V,Continuous,,\r\n");

    // The separator the values were written with decides which of them are numbers.
    convert({"--decimal-sep", ",", dir + "/in.xls", dir + "/OUT.XLSX"});
    const auto zip = test::zipEntries(test::readFile(dir + "/OUT.XLSX"));
    ASSERT_TRUE(zip.has_value());
    const auto cells = test::xlsxCells(zip->at("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(cells.contains("H2"));  // "1.234" is no number with a decimal comma
    EXPECT_FALSE(cells.contains("H3"));
    ASSERT_TRUE(cells.contains("H4"));
    EXPECT_EQ(cells.at("H4").value, "0.35");
    EXPECT_EQ(cells.at("I4").value, "V");
    EXPECT_EQ(cells.at("G4").value, "Continuous");
}

// A text table from elsewhere whose texts a spreadsheet would evaluate: the CSV says them as
// texts, while the reading that is a number stays one.
TEST(ConvertCommand, ACsvNeverCarriesAFileTextAsAFormula) {
    const test::TempFolder temp;
    const std::string dir = temp.path().string();
    std::ofstream(dir + "/payload.xls", std::ios::binary)
        << "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"
           "1\t14:05:09\t=1+2\t+3+4\t-5+6\t@SUM(7,8)\r\n"
           "2\t14:05:10\t=cmd|' /C calc'!A0\tV\t=HYPERLINK(\"h\",\"c\")\tTimed\r\n"
           "3\t14:05:11\t-0.56\tV\tDCV  600V\tContinuous\r\n";
    convert({"--decimal-sep", ".", dir + "/payload.xls", dir + "/payload.csv"});
    const auto rows = test::csvRows(test::readFile(dir + "/payload.csv"));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ(rows->at(1),
              (test::CsvRow{"1", "", "14:05:09", "'=1+2", "'+3+4", "'-5+6", "'@SUM(7,8)", "", ""}));
    EXPECT_EQ(rows->at(2), (test::CsvRow{"2", "", "14:05:10", "'=cmd|' /C calc'!A0", "V",
                                         "'=HYPERLINK(\"h\",\"c\")", "Timed", "", ""}));
    EXPECT_EQ(rows->at(3), (test::CsvRow{"3", "", "14:05:11", "-0.56", "V", "DCV  600V",
                                         "Continuous", "-0.56", "V"}));
}

TEST(ConvertCommand, RefusesToReadASpreadsheetExportBack) {
    const test::TempFolder temp;
    const std::string dir = temp.path().string();
    std::ofstream(dir + "/in.csv", std::ios::binary) << "No\r\n1\r\n";
    std::vector<std::string> args = {dir + "/in.csv", dir + "/out.xls"};
    std::vector<char*> argv = {args[0].data(), args[1].data()};
    std::ostringstream out;
    files::StringSink outBytes;
    try {
        runConvert(argv, {out, outBytes, out});
        FAIL() << "a .csv input was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("exports for spreadsheets"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.xls"));
}

// `-` is standard output in the format --format names; --format also names the format of a file
// whatever its name, and a name whose extension is no format is refused unless it does.
TEST(ConvertCommand, WritesTheFormatAskedToAFileOrStandardOutput) {
    const test::TempFolder temp;
    const std::string in = temp.file("in.xls");
    std::ofstream(in, std::ios::binary) << kTextFile;
    struct Case {
        const char* format;
        const char* reference;  // the file of that format, written by its extension
    };
    const Case cases[] = {
        {"text", "ref.txt"}, {"xml", "ref.xml"}, {"csv", "ref.csv"}, {"xlsx", "ref.xlsx"}};
    // The workbook for standard output is made in a scratch folder under TMPDIR, removed after.
    const test::TempFolder scratch;
    const test::ScopedVariable tmpdir("TMPDIR", scratch.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        convert({"--decimal-sep", ".", in, temp.file(c.reference)});
        const std::string reference = test::readFile(temp.file(c.reference));
        ASSERT_FALSE(reference.empty());

        const Printed piped = run({"--decimal-sep", ".", in, "-", "--format", c.format});
        EXPECT_EQ(piped.err, "converted 3 records from " + in + " to standard output\n");
        const std::string named = temp.file(std::string("named.") + c.format + ".out");
        convert({"--decimal-sep", ".", "--format", c.format, in, named});
        const std::string written = test::readFile(named);
        if (std::string_view(c.format) == "xlsx") {
            // A workbook holds the moment it was made; its sheet is what counts.
            for (const std::string& bytes : {piped.out, written}) {
                const auto zip = test::zipEntries(bytes);
                ASSERT_TRUE(zip.has_value());
                EXPECT_EQ(zip->at("xl/worksheets/sheet1.xml"),
                          test::zipEntries(reference)->at("xl/worksheets/sheet1.xml"));
            }
        } else {
            EXPECT_EQ(piped.out, reference);
            EXPECT_EQ(written, reference);
        }
    }
    EXPECT_EQ(run({in, "-", "--format", "text", "-q"}).err, "");
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST(ConvertCommand, RefusesAFormatItCannotTellOrATerminalForBinary) {
    const test::TempFolder temp;
    const std::string in = temp.file("in.xls");
    std::ofstream(in, std::ios::binary) << kTextFile;
    struct Case {
        std::vector<std::string> args;
        bool terminal;
        const char* message;
    };
    const Case cases[] = {
        {{in, "-"}, false, "--format text|xml|csv|xlsx"},
        {{in, temp.file("out.dat")}, false, "written as .xls, .txt, .xml, .csv or .xlsx"},
        {{in, temp.file("noextension")}, false, "written as"},
        {{in, temp.file("out.csv"), "--format", "pdf"}, false, "--format: wants text, xml"},
        {{in, "-", "--format", "xlsx"}, true, "will not write xlsx to a terminal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const test::Args argv(c.args);
        std::ostringstream out;
        files::StringSink outBytes;
        try {
            runConvert(argv.span(), {out, outBytes, out, c.terminal});
            ADD_FAILURE() << "not refused";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(out.str() + outBytes.text(), "");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing written beside IN";
    // Text on a terminal is fine.
    EXPECT_EQ(run({in, "-", "--format", "csv"}, true).out.substr(0, 5), "\xEF\xBB\xBFNo");
}

}  // namespace
}  // namespace irx::cli
