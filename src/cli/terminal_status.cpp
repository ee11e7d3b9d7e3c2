/*
 * Keeps one status line on a terminal by rewriting it in place, and formats elapsed times for it.
 */
#include "cli/terminal_status.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace irx::cli {

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool canRewriteLine(int fd) {
    const char* term = std::getenv("TERM");
    return isTerminal(fd) && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

TerminalStatus::TerminalStatus(std::ostream& out, bool terminal, link::LinkClock& clock)
    : out_(out), terminal_(terminal), clock_(clock), start_(clock_.now()) {}

// Ends a pending line even when an exception unwinds the command, so that later output starts on a
// fresh line.
TerminalStatus::~TerminalStatus() {
    finish();
}

void TerminalStatus::show(const std::string& text) {
    if (!terminal_)
        return;
    // Back to the line's start and clear it, so a shorter text leaves nothing behind.
    out_ << "\r\x1b[K" << text << std::flush;
    pending_ = true;
}

void TerminalStatus::finish() {
    // A second call adds no empty line, which matters because the destructor calls this again
    // after an explicit finish.
    if (!pending_)
        return;
    out_ << '\n' << std::flush;
    pending_ = false;
}

std::string elapsedText(std::chrono::steady_clock::duration elapsed) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // For 3723 s the hours are 1, the minutes 62 % 60 = 2 and the seconds 3, giving 1:02:03.
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
               two(seconds % 60);
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

}  // namespace irx::cli
