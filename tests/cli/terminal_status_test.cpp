// The status line a command keeps on a terminal, and keeps off anything else.

#include "cli/terminal_status.h"

#include <gtest/gtest.h>

#include <sstream>

namespace irx::cli {
namespace {

TEST(TerminalStatus, RewritesOneLineOnATerminalAndShowsNothingElsewhere) {
    for (const bool terminal : {true, false}) {
        std::ostringstream out;
        {
            TerminalStatus status(out, terminal);
            status.show("1 record");
            status.show("2 records");
            out << "";  // nothing between the updates
        }
        EXPECT_EQ(out.str(), terminal ? "\r\x1b[K1 record\r\x1b[K2 records\n" : "") << terminal;
    }
}

TEST(TerminalStatus, ElapsedTimeReadsAsMinutesOrHours) {
    using std::chrono::seconds;
    struct Case {
        seconds elapsed;
        const char* text;
    };
    for (const Case& c : {Case{seconds(0), "0:00"}, Case{seconds(65), "1:05"},
                          Case{seconds(3599), "59:59"}, Case{seconds(3723), "1:02:03"}}) {
        EXPECT_EQ(elapsedText(c.elapsed), c.text);
    }
}

}  // namespace
}  // namespace irx::cli
