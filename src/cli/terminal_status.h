#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "link/link_clock.h"

namespace irx::cli {

// Whether a stream goes to a terminal (standard error or output as the process has them).
bool isTerminal(int fd);
// Whether a status line can be kept on the stream: a terminal that takes the codes that go back
// and clear a line. TERM unset or "dumb" (an editor's shell buffer, a serial console) does not,
// and gets plain lines instead.
bool canRewriteLine(int fd);

// One status line kept up to date on a terminal: each update rewrites it in place, and the end
// of the run leaves it on the screen with a line end. Where the stream is no terminal it shows
// nothing, so a log or a pipe gets only the lines the command prints itself.
class TerminalStatus {
  public:
    // The elapsed time is `clock`'s: the link's, so that a run and its status agree.
    TerminalStatus(std::ostream& out, bool terminal, link::LinkClock& clock = link::systemClock());
    ~TerminalStatus();
    TerminalStatus(const TerminalStatus&) = delete;
    TerminalStatus& operator=(const TerminalStatus&) = delete;

    bool shown() const { return terminal_; }
    // Replaces the line's text.
    void show(const std::string& text);
    // Leaves the last text on its line and moves on; later output starts on a line of its own.
    void finish();

    // Time since the status began.
    std::chrono::steady_clock::duration elapsed() const { return clock_.now() - start_; }

  private:
    std::ostream& out_;
    bool terminal_;
    link::LinkClock& clock_;
    link::LinkClock::time_point start_;
    bool pending_ = false;  // a line was shown and not yet ended
};

// "1:05" for 65 s, "1:02:03" past an hour.
std::string elapsedText(std::chrono::steady_clock::duration elapsed);

}  // namespace irx::cli
