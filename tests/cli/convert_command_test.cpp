#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "command_args.h"
#include "csv_rows.h"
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

// Runs `convert` with these arguments; what it printed.
std::string convert(std::vector<std::string> args) {
    const test::Args argv(std::move(args));
    std::ostringstream out;
    EXPECT_EQ(runConvert(argv.span(), out), 0);
    return out.str();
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
    try {
        runConvert(argv, out);
        FAIL() << "a .csv input was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("exports for spreadsheets"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.xls"));
}

}  // namespace
}  // namespace irx::cli
