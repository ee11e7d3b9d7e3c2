// The status line a command keeps on a terminal, and keeps off anything else.

#include "cli/terminal_status.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>

#include "scoped_variable.h"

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

// Going back to a line's start and clearing it takes a terminal that knows the codes: a dumb one
// (an editor's shell buffer) or one that does not say what it is gets plain lines.
TEST(TerminalStatus, KeepsALineOnlyOnATerminalThatTakesTheCodes) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    struct Case {
        std::optional<std::string> term;
        int fd;
        bool rewrites;
    };
    const Case cases[] = {
        {"xterm-256color", slave, true}, {"linux", slave, true},
        {"dumb", slave, false},          {"", slave, false},
        {std::nullopt, slave, false},    {"xterm", pipeEnds[1], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term.value_or("(unset)") +
                     (c.fd == slave ? " on a terminal" : " on a pipe"));
        const test::ScopedVariable term("TERM", c.term);
        EXPECT_EQ(canRewriteLine(c.fd), c.rewrites);
    }
    for (const int fd : {master, slave, pipeEnds[0], pipeEnds[1]})
        ::close(fd);
}

}  // namespace
}  // namespace irx::cli
