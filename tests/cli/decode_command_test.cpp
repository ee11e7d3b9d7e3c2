/*
 * Feeds capture texts to runDecode through string streams and compares what it prints, which is
 * tab-separated record lines and, with --trace, frame lines ahead of them. The decode helper turns
 * a list of options into the char pointers the command takes and expects exit status 0, so a test
 * states only capture, options and output. kExampleFrame is the valid frame that several tests
 * print, re-encode or repeat. The malformed input goes to runDecode directly, because there an
 * exception is the result wanted.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "link/capture_file.h"

namespace irx::cli {
namespace {

// Runs `decode` with the given options on a capture text; returns what it printed.
std::string decode(const std::string& capture, std::vector<std::string> options = {}) {
    std::vector<char*> argv;
    // The pointers lead into the strings of options, which is a by-value parameter so that they
    // are writable and stay alive until runDecode has returned.
    for (std::string& o : options)
        argv.push_back(o.data());
    std::istringstream in(capture);
    std::ostringstream out;
    EXPECT_EQ(runDecode(argv, in, out), 0);
    return out.str();
}

// The example frame (1.234 GΩ at 1000 V, timed) as the cable delivers it.
const std::string kExampleFrame =
    "00 F7 FF 00 00 00 7D 7A E0\n"
    "00 F7 7D 00 10 0E E3 A7 36\n"
    "00 F7 88 57 D7 DF D0 EF 0D\n"
    "00 F1 0A 00 00 00 00 00 00\n"
    "00 F0 00 00 00 00 00 00 00\n";

TEST(DecodeCommand, TracesTheExampleFrameEndToEnd) {
    const std::string expected =
        "frame\t1\t1\t1.234\tGΩ\tIR:1000V 40GΩ\tTimed\t1\t"
        "BAR1 Bar0 CONok H_Time1 H_Time2 IGPower KD KD1 Label1 Label10 Label11 Label12 Label13 "
        "Label14 Label15 Label16 Label17 Label2 Label3 Label4 Label7 Label8 Label9 LabelA LabelB "
        "LabelC LabelD Labgo1 Labtime M_Time1 M_Time2 Point1 Shape10 Shape11 Shape12 Shape13 "
        "Shape14 Shape15 Shape5 Shape6 Shape7 Shape8 Shape9 T_dPoint1 bar10 bar2 bar3 bar4 bar5 "
        "bar6 bar7 bar8 bar9 danger power powerV1 powerv2 powerv3 rsUSB\t1234100001308\n"
        "record\t1\t1.234\tGΩ\tIR:1000V 40GΩ\tTimed\n";
    EXPECT_EQ(decode(kExampleFrame, {"--trace", "--decimal-sep", "."}), expected);
}

TEST(DecodeCommand, AcceptsCommentsBlankLinesAndCrLf) {
    std::string capture = "# a comment\r\n\r\n   \r\n  # indented comment\r\n";
    // Every LF of the frame becomes CR LF, so the data lines carry the same ending as the comment
    // and blank lines above.
    for (char c : kExampleFrame) {
        if (c == '\n')
            capture += '\r';
        capture += c;
    }
    // The reading is the 1.234 of the trace test; only the separator asked for changes its text.
    EXPECT_EQ(decode(capture, {"--decimal-sep", ","}),
              "record\t1\t1,234\tGΩ\tIR:1000V 40GΩ\tTimed\n");
}

TEST(DecodeCommand, FrameWithWrongTerminatorNeverReachesTheInterpreter) {
    // The reassembly drops a frame ending in 0D 0B, so nothing is traced or recorded for it.
    const std::string wrongEnd =
        "00 F7 FF 00 00 00 7D 7A E0\n00 F7 7D 00 10 0E E3 A7 36\n"
        "00 F7 88 57 D7 DF D0 EF 0D\n00 F1 0B\n00 F0\n";
    // The bytes are those of kExampleFrame except for 0B in place of 0A.
    EXPECT_EQ(decode(wrongEnd, {"--trace"}), "");
}

TEST(DecodeCommand, StartupCaptionsShowBeforeAnAllBlankFrame) {
    // A frame of zeros hides every digit but keeps their captions; nothing is recorded.
    std::string zeros =
        "00 F7 00 00 00 00 00 00 00\n00 F7 00 00 00 00 00 00 00\n"
        "00 F7 00 00 00 00 00 00 0D\n00 F1 0A\n00 F0\n";
    const std::string out = decode(zeros, {"--trace"});
    // Value and unit are empty fields between tabs, and no record line follows the frame line.
    EXPECT_EQ(out,
              "frame\t1\t1\t\t\tIR:500V 20GΩ\tContinuous\t0\t"
              "CONok KD KD1 Label1 Label11 Label12 Label13 Label14 Label15 Label16 Label17 Label2 "
              "Label8 Shape10 Shape11 Shape12 Shape13 Shape14 Shape15 Shape5 Shape6 Shape7 Shape8 "
              "Shape9 rsUSB\t8888000088888\n");
}

TEST(DecodeCommand, RepeatFilterAndLimitOptions) {
    const std::string twice = kExampleFrame + kExampleFrame + kExampleFrame;
    const auto records = [&](std::vector<std::string> options) {
        std::istringstream lines(decode(twice, options));
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.starts_with("record\t");
        return n;
    };
    // Three equal frames give three records; --no-repeat folds them into one, and --limit 2 stops
    // after the second.
    EXPECT_EQ(records({}), 3);
    EXPECT_EQ(records({"--no-repeat"}), 1);
    EXPECT_EQ(records({"--limit", "2"}), 2);
}

TEST(DecodeCommand, MalformedLineNamesItsNumber) {
    // The bad byte GG is in the second data line but the third line of the text, so comment lines
    // must count.
    std::istringstream in("00 F7 FF\n# fine\n00 GG 00\n");
    std::ostringstream out;
    try {
        runDecode({}, in, out);
        FAIL() << "no error for a malformed line";
    } catch (const link::CaptureError& e) {
        EXPECT_EQ(e.line(), 3u);
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace irx::cli
