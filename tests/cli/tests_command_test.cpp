/*
 * Runs the `tests` command in-process on a table file holding two insulation tests and compares
 * what it prints as JSON, CSV and a table for people; JSON string escaping is checked separately
 * at the end. The fixture writes the table before each test, and run() appends its path to the
 * options, calls runTests and returns the printed text. The refusal test calls runTests directly,
 * since it expects an exception rather than a result. The expected numbers follow from the shared
 * table, so a change to its rows or values must be carried over here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "command_args.h"
#include "csv_rows.h"
#include "temp_folder.h"
#include "two_tests_table.h"

namespace irx::cli {
namespace {

// GoogleTest builds a new fixture object for each test, so a table rewritten by one test is not
// seen by the next.
class TestsCommand : public ::testing::Test {
  protected:
    // A readable table is in place even for the refusal test, so an error there comes from the
    // options and not from a missing file.
    void SetUp() override { write(test::twoTestsTable()); }

    // Opening truncates, so a second call replaces the table. Binary mode keeps the CR LF line
    // ends and GBK bytes as given. The temporary stream closes at the end of the statement, which
    // puts the whole text in the file before a command reads it.
    void write(const std::string& text) { std::ofstream(input_, std::ios::binary) << text; }

    // What `tests` prints with these options on the table.
    std::string run(std::vector<std::string> options) {
        // The path goes last, after every option and its value.
        options.push_back(input_);
        const test::Args argv(std::move(options));
        std::ostringstream out;
        // An EXPECT, because the fatal ASSERT macros need a function returning void. After a
        // failure the text is still returned and the caller's comparisons run too.
        EXPECT_EQ(runTests(argv.span(), out), 0);
        return out.str();
    }

    // Must stay declared above input_, whose initializer calls temp_.path(): members are
    // initialized in the order of declaration.
    test::TempFolder temp_;
    std::string input_ = temp_.path().string() + "/tests.xls";
};

// Test 1: first and lowest 1 GΩ at 0 s, last and highest above 40 GΩ at 10 min; R(15 s) = 1.125 GΩ,
// R(30 s) = 1.25 GΩ, R(1 min) = 1.5 GΩ, DAR 1.5/1.25 = 1.2; above 40 GΩ at 10 min, so PI > 40/1.5
// = 26.67. At 20 °C R(1 min) is 1.5 GΩ × 0.25 = 375 MΩ at 40 °C (IEEE Std 43-2000's halving per 10
// °C): at least 100 MΩ for a form-wound winding and PI at least 2.0 for class B (IEEE Std 43-2013),
// a pass. Test 2: 50 MΩ throughout, DAR 1; 12.5 MΩ at 40 °C is below 100 MΩ, a fail.
TEST_F(TestsCommand, PrintsAJsonObjectPerTest) {
    // The whole text is compared, so key order, number format and the newline after each object
    // all count. A null has two meanings that its flag tells apart: r600s is null with true in
    // test 1, where the reading was over the range, and null with false in test 2, which ended
    // after 60 s. Test 1 has 42 rows but 41 readings, as the meter's own PI row is no resistance.
    // The voltage rows 43 and 44 belong to neither test, so test 2 starts at row 45.
    EXPECT_EQ(
        run({"--decimal-sep", ".", "--temperature", "20", "--machine", "form", "--class", "B",
             "--format", "json"}),
        "{\"test\":1,\"start\":\"08:00:00\",\"seconds\":600,\"function\":\"IR:1000V 40G\xCE\xA9\","
        "\"mode\":\"PI\",\"first_row\":1,\"rows\":42,\"readings\":41,\"range_top\":40000000000,"
        "\"first\":1000000000,\"first_over\":false,\"last\":null,\"last_over\":true,"
        "\"lowest\":1000000000,\"lowest_over\":false,\"highest\":null,\"highest_over\":true,"
        "\"r15s\":1125000000,\"r15s_over\":false,\"r30s\":1250000000,\"r30s_over\":false,"
        "\"r60s\":1500000000,\"r60s_over\":false,\"r600s\":null,\"r600s_over\":true,"
        "\"dar\":1.2,\"dar_bound\":null,\"pi\":26.666666666666668,\"pi_bound\":\">\","
        "\"meter_pi\":4,\"r60s_40c\":375000000,\"r60s_40c_over\":false,\"verdict\":\"pass\","
        "\"reasons\":[]}\n"
        "{\"test\":2,\"start\":\"08:15:00\",\"seconds\":60,\"function\":\"IR:500V 20G\xCE\xA9\","
        "\"mode\":\"Timed\",\"first_row\":45,\"rows\":5,\"readings\":5,\"range_top\":20000000000,"
        "\"first\":50000000,\"first_over\":false,\"last\":50000000,\"last_over\":false,"
        "\"lowest\":50000000,\"lowest_over\":false,\"highest\":50000000,\"highest_over\":false,"
        "\"r15s\":50000000,\"r15s_over\":false,\"r30s\":50000000,\"r30s_over\":false,"
        "\"r60s\":50000000,\"r60s_over\":false,\"r600s\":null,\"r600s_over\":false,"
        "\"dar\":1,\"dar_bound\":null,\"pi\":null,\"pi_bound\":null,\"meter_pi\":null,"
        "\"r60s_40c\":12500000,\"r60s_40c_over\":false,\"verdict\":\"fail\","
        "\"reasons\":[\"R(1 min) at 40 \xC2\xB0"
        "C below the minimum 100 M\xCE\xA9\"]}\n");
}

// Without a temperature or a machine there is no correction and no verdict; DAR of 15 s is
// 1.5/1.125 = 1.333.
TEST_F(TestsCommand, PrintsCsvWithTheSameColumns) {
    const auto rows = test::csvRows(run({"--decimal-sep", ".", "--dar", "15", "--format", "csv"}));
    // Fatal, as the lines below dereference the result.
    ASSERT_TRUE(rows.has_value());
    // The header and one row per test; fatal because at(1) and at(2) need them.
    ASSERT_EQ(rows->size(), 3u);
    // The names and their order are those of the JSON keys.
    EXPECT_EQ(rows->at(0),
              (test::CsvRow{"test",       "start",         "seconds",   "function",  "mode",
                            "first_row",  "rows",          "readings",  "range_top", "first",
                            "first_over", "last",          "last_over", "lowest",    "lowest_over",
                            "highest",    "highest_over",  "r15s",      "r15s_over", "r30s",
                            "r30s_over",  "r60s",          "r60s_over", "r600s",     "r600s_over",
                            "dar",        "dar_bound",     "pi",        "pi_bound",  "meter_pi",
                            "r60s_40c",   "r60s_40c_over", "verdict",   "reasons"}));
    // What JSON gives as null is an empty field here: last, highest and r600s are empty with
    // "true" beside them. Without a temperature r60s_40c is empty too, yet its flag still reads
    // "false".
    EXPECT_EQ(rows->at(1), (test::CsvRow{"1",
                                         "08:00:00",
                                         "600",
                                         "IR:1000V 40G\xCE\xA9",
                                         "PI",
                                         "1",
                                         "42",
                                         "41",
                                         "40000000000",
                                         "1000000000",
                                         "false",
                                         "",
                                         "true",
                                         "1000000000",
                                         "false",
                                         "",
                                         "true",
                                         "1125000000",
                                         "false",
                                         "1250000000",
                                         "false",
                                         "1500000000",
                                         "false",
                                         "",
                                         "true",
                                         "1.3333333333333333",
                                         "",
                                         "26.666666666666668",
                                         ">",
                                         "4",
                                         "",
                                         "false",
                                         "",
                                         ""}));
    // DAR is 50/50 MΩ = 1, and PI and its bound stay empty for want of a 10-min reading.
    EXPECT_EQ(rows->at(2), (test::CsvRow{"2",
                                         "08:15:00",
                                         "60",
                                         "IR:500V 20G\xCE\xA9",
                                         "Timed",
                                         "45",
                                         "5",
                                         "5",
                                         "20000000000",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "50000000",
                                         "false",
                                         "",
                                         "false",
                                         "1",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "false",
                                         "",
                                         ""}));
}

// The old machine's minimum needs its rating; every reason is named in the table's notes.
TEST_F(TestsCommand, PrintsATableForPeopleWithTheReasons) {
    // No --format is given, so this also pins the table for people as the default.
    const std::string text =
        run({"--decimal-sep", ".", "--temperature", "20", "--machine", "old", "--class", "A"});
    // The line break straight after "verdict" makes it the last column of the header.
    EXPECT_NE(text.find("R(1 min) 40 \xC2\xB0"
                        "C  verdict\n"),
              std::string::npos)
        << text;
    // The leading line break ties the note to the start of a line, and the two reasons are joined
    // by "; " in this order.
    EXPECT_NE(text.find("\ntest 2: not judged: no rated kV; no PI: the test is shorter than 10 "
                        "min\n"),
              std::string::npos)
        << text;
}

// Values written with a decimal comma are read with it; what is printed never has one.
TEST_F(TestsCommand, ReadsTheFilesSeparatorAndWritesPoints) {
    // Replaces the table from SetUp: the reading at 15 s is now "1,125" and the meter's PI "4,00".
    write(test::twoTestsTable(","));
    const auto rows = test::csvRows(run({"--decimal-sep", ",", "--format", "csv"}));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    // Found by name: the columns are the header's.
    const auto column = [&](std::string_view name) {
        // An unknown name gives the header's length, so the at() on a row of that length throws
        // instead of reading a wrong column.
        const auto& header = rows->at(0);
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    EXPECT_EQ(rows->at(1).at(column("r15s")), "1125000000");
    // With no --dar the divisor is R(30 s): 1.5/1.25 = 1.2, where 15 s would give 1.333.
    EXPECT_EQ(rows->at(1).at(column("dar")), "1.2");
    EXPECT_EQ(rows->at(1).at(column("meter_pi")), "4");
}

// Each case must end in a UsageError before anything is printed.
TEST_F(TestsCommand, RefusesBadOptions) {
    // Besides malformed values, these cover numbers that parse but are refused (151, nan, a rated
    // voltage of 0), and a class or a rated voltage given without a machine. "2,5" is refused
    // because options take a decimal point. A DAR time of 60 s would divide R(1 min) by itself.
    const std::vector<std::vector<std::string>> cases = {
        {"--temperature", "warm"},
        {"--temperature", "2,5"},
        {"--temperature", "151"},
        {"--temperature", "nan"},
        {"--machine", "motor"},
        {"--machine", "old", "--rated-kv", "0"},
        {"--machine", "old", "--rated-kv", "6.6kV"},
        {"--machine", "form", "--class", "C"},
        {"--class", "B"},
        {"--rated-kv", "6.6"},
        {"--dar", "60"},
        {"--format", "xml"},
    };
    // A copy, since the path is appended to it and it is then moved from.
    for (std::vector<std::string> args : cases) {
        // Built before the move below empties args; it holds the first two words of the case.
        const std::string what = args[0] + " " + args[1];
        args.push_back(input_);
        const test::Args argv(std::move(args));
        std::ostringstream out;
        EXPECT_THROW(runTests(argv.span(), out), UsageError) << what;
        EXPECT_EQ(out.str(), "") << what;
    }
}

// Checks jsonString directly, including the quotes it puts around the text. Valid UTF-8 passes
// through unchanged, and each byte that is no part of a valid sequence becomes one U+FFFD, written
// EF BF BD.
TEST(JsonText, EscapesWhatJsonMustAndKeepsOnlyValidUtf8) {
    struct Case {
        const char* what;
        // A std::string rather than a C string, so that a text can hold a NUL.
        std::string text;
        std::string json;
    };
    // The length 3 keeps the final NUL of the control characters in the text. "a\xFF" and "b" are
    // separate literals because b is a hex digit and would join the escape. The replacements count
    // bytes, not sequences: C0 AF, an overlong form of "/", gives two, the surrogate ED A0 80
    // (U+D800) three, and F4 90 80 80 (U+110000) four.
    const Case cases[] = {
        {"plain", "IR:1000V", "\"IR:1000V\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line breaks and tab", "a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"other control characters", std::string("\x01\x1F\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"two-byte UTF-8", "40G\xCE\xA9", "\"40G\xCE\xA9\""},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        {"a stray byte",
         "a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"a sequence cut short", "G\xCE", "\"G\xEF\xBF\xBD\""},
        {"an overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jsonString(c.text), c.json) << c.what;
}

}  // namespace
}  // namespace irx::cli
