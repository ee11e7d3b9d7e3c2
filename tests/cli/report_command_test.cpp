// `report` in-process: the test results after the records, judged under the winding given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "command_args.h"
#include "temp_folder.h"

namespace irx::cli {
namespace {

// The Greek capital omega in GBK, as the table file stores it. The expectations below look for its
// UTF-8 bytes CE A9, so they also check that the report converts the unit.
const std::string kOhm = "\xA6\xB8";

// A table file with a PI test: R(1 min) 1.60 GΩ, R(10 min) 4.00 GΩ, so PI 2.50. At 20 °C
// R(1 min) at 40 °C is 1.60 GΩ x 0.25 = 400 MΩ, above the 100 MΩ of a form-wound machine.
std::string piTableFile() {
    std::string file = "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n";
    // The tail each row shares, from the tab after the value to the line end. The first row
    // becomes no 1, 08:00:00, 1.00, then these columns.
    const std::string function = "\tG" + kOhm + "\tIR:1000V 40G" + kOhm + "\tPI\r\n";
    // Times count from the first row, so 08:01:00 is the 1 min reading and 08:10:00 the 10 min
    // one. The tests expect "14 records", so adding or dropping a row changes those texts too.
    const std::vector<std::pair<std::string, std::string>> readings = {
        {"08:00:00", "1.00"}, {"08:00:15", "1.20"}, {"08:00:30", "1.40"}, {"08:00:45", "1.50"},
        {"08:01:00", "1.60"}, {"08:02:00", "2.00"}, {"08:03:00", "2.00"}, {"08:04:00", "2.00"},
        {"08:05:00", "2.00"}, {"08:06:00", "2.00"}, {"08:07:00", "2.00"}, {"08:08:00", "2.00"},
        {"08:09:00", "2.00"}, {"08:10:00", "4.00"},
    };
    int no = 0;
    for (const auto& [time, value] : readings)
        file += std::to_string(++no) + "\t" + time + "\t" + value + function;
    return file;
}

// Gives each test a folder of its own with the PI table already in it, and two ways to run the
// command: one for the text file it writes, one for what it prints.
class ReportCommand : public ::testing::Test {
  protected:
    // The unnamed stream closes at the end of the statement, so the table is complete on disk
    // before a run reads it. Binary mode keeps the CRLF and the GBK bytes as they are.
    ReportCommand() { std::ofstream(in_, std::ios::binary) << piTableFile(); }

    // The text export the command wrote with these options.
    std::string report(std::vector<std::string> options) {
        // A fixed decimal point keeps the expected numbers independent of the locale.
        options.insert(options.end(), {"--decimal-sep", ".", in_, out_});
        const test::Args args(std::move(options));
        std::ostringstream out;
        std::ostringstream said;
        files::StringSink outBytes;
        EXPECT_EQ(runReport(args.span(), {out, outBytes, said}), 0);
        EXPECT_NE(said.str().find("2 pages of 14 records and 1 test"), std::string::npos)
            << said.str();
        // With a file as output, the summary goes to standard error and standard output stays
        // empty.
        EXPECT_EQ(out.str() + outBytes.text(), "");
        return test::readFile(out_);
    }

    // What a run printed on standard output and standard error; throws as the run does.
    std::pair<std::string, std::string> printed(std::vector<std::string> args,
                                                bool terminal = false) {
        const test::Args argv(std::move(args));
        std::ostringstream out;
        std::ostringstream err;
        files::StringSink outBytes;
        // EXPECT and not ASSERT, because a fatal assertion returns void and does not compile in a
        // function that returns a value.
        EXPECT_EQ(runReport(argv.span(), {out, outBytes, err, terminal}), 0);
        return {out.str() + outBytes.text(), err.str()};
    }

    // Must stay above the two paths: members are initialised in the order they are declared, and
    // both paths are made from this folder.
    test::TempFolder folder_;
    std::string in_ = folder_.file("pi.xls");
    std::string out_ = folder_.file("report.txt");
};

TEST_F(ReportCommand, ResultsFollowTheRecordsAndAreJudgedOnlyUnderTheWindingGiven) {
    const std::string plain = report({});
    EXPECT_NE(plain.find("Test results"), std::string::npos);
    EXPECT_NE(plain.find("1.60 G\xCE\xA9"), std::string::npos);
    EXPECT_EQ(plain.find("Verdict"), std::string::npos);

    const std::string judged =
        report({"--temperature", "20", "--machine", "form", "--rated-kv=6.6", "--class", "F"});
    EXPECT_NE(judged.find("Winding at 20 \xC2\xB0"
                          "C, form-wound machine, rated 6.6 kV, class F"),
              std::string::npos)
        << judged;
    // 20 degrees below 40 °C halves the resistance twice: 1.60 GΩ x 0.25 = 400 MΩ.
    EXPECT_NE(judged.find("400 M\xCE\xA9"), std::string::npos) << judged;
    EXPECT_NE(judged.find(" pass\n"), std::string::npos) << judged;

    // Below freezing, given as the option's own value.
    const std::string cold = report({"--temperature=-10", "--machine", "form"});
    // 50 degrees below 40 °C halves it five times: 1.60 GΩ / 32 = 50.0 MΩ, under the 100 MΩ limit,
    // so the same readings now fail.
    EXPECT_NE(cold.find("50.0 M\xCE\xA9"), std::string::npos) << cold;
    EXPECT_NE(cold.find(" fail\n"), std::string::npos) << cold;
}

TEST_F(ReportCommand, RefusesConditionsItCannotRead) {
    // Not a number, a number with a unit behind it, values out of range, an unknown machine, and a
    // class in lower case where F is accepted above.
    const std::vector<std::vector<std::string>> refused = {
        {"--temperature", "warm"}, {"--temperature", "20C"}, {"--temperature", "900"},
        {"--machine", "wound"},    {"--class", "f"},         {"--rated-kv", "0"},
        {"--rated-kv", "nan"},     {"--rated-kv", "1e9"},
    };
    // A copy, since the paths are added to it and it is then moved from.
    for (std::vector<std::string> options : refused) {
        SCOPED_TRACE(options[0] + " " + options[1]);
        options.insert(options.end(), {in_, out_});
        const test::Args args(std::move(options));
        std::ostringstream said;
        files::StringSink outBytes;
        EXPECT_THROW(runReport(args.span(), {said, outBytes, said}), UsageError);
    }
}

// `-` is standard output in the format --format names, the same bytes a file of that format gets.
TEST_F(ReportCommand, WritesTheFormatAskedToStandardOutputOrAnyFile) {
    for (const char* format : {"text", "csv", "html"}) {
        SCOPED_TRACE(format);
        // The ending .out names no format, so --format alone decides what is written.
        const std::string named = folder_.file(std::string("report-") + format + ".out");
        printed({"--decimal-sep", ".", "--format", format, in_, named});
        const auto [out, err] = printed({"--decimal-sep", ".", in_, "-", "--format", format});
        EXPECT_EQ(out, test::readFile(named));
        EXPECT_NE(out.find("1.60 G\xCE\xA9"), std::string::npos) << out;
        // The summary keeps to standard error, so the report on standard output matches the file
        // byte for byte.
        EXPECT_EQ(err,
                  "wrote 2 pages of 14 records and 1 test from " + in_ + " to standard output\n");
    }
    const auto [pdf, said] = printed({"-q", in_, "-", "--format", "pdf"});
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
    EXPECT_EQ(said, "") << "-q";
}

TEST_F(ReportCommand, RefusesAFormatItCannotTellOrPdfForATerminal) {
    struct Case {
        std::vector<std::string> args;
        bool terminal;
        const char* message;
    };
    const Case cases[] = {
        {{in_, "-"}, false, "--format pdf|html|text|csv"},
        {{in_, folder_.file("report.doc")}, false, "written as .pdf, .html, .htm, .txt or .csv"},
        {{in_, "-", "--format", "txt"}, false, "--format: wants pdf, html, text or csv"},
        {{in_, "-", "--format", "pdf"}, true, "will not write pdf to a terminal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const test::Args args(c.args);
        std::ostringstream said;
        files::StringSink outBytes;
        try {
            // One stream serves as both standard output and standard error, so the check after the
            // catch covers everything a refused run could have printed.
            runReport(args.span(), {said, outBytes, said, c.terminal});
            ADD_FAILURE() << "not refused";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(said.str() + outBytes.text(), "");
    }
    // The refusal comes before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("report.doc")));
    EXPECT_EQ(printed({in_, "-", "--format", "text"}, true).first.empty(), false)
        << "text on a terminal is fine";
}

}  // namespace
}  // namespace irx::cli
