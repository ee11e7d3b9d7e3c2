// Reading and writing captures: one input report a line, hex bytes, the report ID first.

#include "link/capture_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace irx::link {
namespace {

// Tests CaptureReader and the line writers on text held in memory. Well-formed captures must give
// exactly the expected reports, malformed ones must throw a CaptureError that carries the line
// number, and written reports must read back equal. readAll calls next() until it returns an empty
// optional, which marks the end of the input; an error on the way passes through to the test.
std::vector<InputReport> readAll(const std::string& text) {
    std::istringstream in(text);
    CaptureReader reader(in);
    std::vector<InputReport> reports;
    while (auto report = reader.next())
        reports.push_back(*report);
    return reports;
}

// One input text and the reports it must give, in order; an empty list means that the reader is at
// its end on the first call.
struct ParseCase {
    const char* description;
    std::string text;
    std::vector<InputReport> reports;
};

class CaptureParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CaptureParsing, Reads) {
    // The suite names its cases by index only, such as Case3, so the description has to reach a
    // failure message through the trace.
    SCOPED_TRACE(GetParam().description);
    EXPECT_EQ(readAll(GetParam().text), GetParam().reports);
}

// Comments and blank lines give no report, but a line with only an ID gives one with empty data.
// The six lines of the comment case therefore give a single report.
INSTANTIATE_TEST_SUITE_P(
    Lines, CaptureParsing,
    ::testing::Values(
        ParseCase{"one report", "00 F7 FF 00\n", {{0x00, {0xF7, 0xFF, 0x00}}}},
        ParseCase{"empty capture", "", {}},
        ParseCase{"no line end after the last line",
                  "00 F1 0D\n00 F0",
                  {{0x00, {0xF1, 0x0D}}, {0x00, {0xF0}}}},
        ParseCase{"comments and blank lines",
                  "# recorded at the bench\n\n   \n  # indented comment\n01 F2 AA BB\n\n",
                  {{0x01, {0xF2, 0xAA, 0xBB}}}},
        ParseCase{"CR LF line ends",
                  "00 F1 0D\r\n# note\r\n\r\n00 F0\r\n",
                  {{0x00, {0xF1, 0x0D}}, {0x00, {0xF0}}}},
        ParseCase{
            "tabs and runs of blanks", "\t00\tF2 \t 0D   0A\t\n", {{0x00, {0xF2, 0x0D, 0x0A}}}},
        ParseCase{"one-digit tokens", "0 1 A f\n", {{0x00, {0x01, 0x0A, 0x0F}}}},
        ParseCase{"lower-case tokens", "0a f7 ff 0d\n", {{0x0A, {0xF7, 0xFF, 0x0D}}}},
        ParseCase{"only the report ID", "00\n05\n", {{0x00, {}}, {0x05, {}}}},
        ParseCase{"trailing blanks", "00 F0   \n", {{0x00, {0xF0}}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The line is counted from 1 and is the one at which reading must stop with an error.
struct MalformedCase {
    const char* description;
    std::string text;
    std::size_t line;
};

class MalformedCapture : public ::testing::TestWithParam<MalformedCase> {};

// The error names the line as an editor counts it, comments and blank lines included, and the
// reports before it have been read.
TEST_P(MalformedCapture, NamesTheLine) {
    const MalformedCase& c = GetParam();
    SCOPED_TRACE(c.description);
    std::istringstream in(c.text);
    CaptureReader reader(in);
    try {
        // Good lines before the bad one come out as reports and are dropped here; reaching the end
        // without an exception fails the test.
        while (reader.next()) {
        }
        FAIL() << "no error";
    } catch (const CaptureError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(std::to_string(c.line)), std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, MalformedCapture,
    ::testing::Values(MalformedCase{"letter beyond F", "00 F7 G1\n", 1},
                      MalformedCase{"three digits", "# c\n\n00 F7 123\n", 3},
                      MalformedCase{"prefix 0x", "00 F0\n00 0xF7\n", 2},
                      MalformedCase{"comma separated", "00,F7\n", 1},
                      MalformedCase{"comment after data", "00 F0\n00 F1 0D # cr\n", 2},
                      MalformedCase{"after CR LF lines", "00 F0\r\n\r\n00 F0\r\n00 ZZ\r\n", 4},
                      MalformedCase{"malformed report ID", "\n\n\nXY F0\n", 4},
                      MalformedCase{"a line past 4096 characters",
                                    "00 F0\n" + std::string(5000, ' ') + "00 F0\n", 2},
                      MalformedCase{"a megabyte token", "00 F0\n00 " + std::string(1 << 20, 'A'),
                                    2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// However long the input, a message quotes at most 60 characters of it.
TEST(MalformedCaptureMessage, QuotesABadTokenShort) {
    // With the ID and the first byte the line has 3006 characters, below the limit of 4096, so the
    // error is about the token and not about the length of the line.
    const std::string token(3000, '7');
    std::istringstream in("00 F7 " + token + "\n");
    CaptureReader reader(in);
    try {
        reader.next();
        FAIL() << "no error";
    } catch (const CaptureError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "line 1: '" + token.substr(0, 60) + "\u2026' is not a hex byte");
    }
}

TEST(CaptureWriting, UppercaseBytesSeparatedByBlanks) {
    // Each byte takes two digits, so 0x0A is written as 0A; without data no blank follows the ID.
    EXPECT_EQ(formatCaptureLine({0x00, {0xF7, 0x0A, 0xbc}}), "00 F7 0A BC");
    EXPECT_EQ(formatCaptureLine({0x05, {}}), "05");

    std::ostringstream out;
    // formatCaptureLine leaves out the line end, and writeCaptureLine adds it.
    writeCaptureLine(out, {0x00, {0xF0}});
    EXPECT_EQ(out.str(), "00 F0\n");
}

TEST(CaptureWriting, ReadsBackWhatItWrote) {
    // Trailing zeros, empty data and an ID other than zero must all survive the round trip.
    const std::vector<InputReport> reports = {
        {0x00, {0xF7, 0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0}},
        {0x00, {}},
        {0xAB, {0xF0, 0, 0, 0, 0, 0, 0, 0}},
    };
    std::ostringstream out;
    for (const InputReport& r : reports)
        writeCaptureLine(out, r);
    EXPECT_EQ(readAll(out.str()), reports);
}

}  // namespace
}  // namespace irx::link
