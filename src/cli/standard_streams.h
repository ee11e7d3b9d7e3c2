#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "files/io/byte_sink.h"

namespace irx::cli {

// The standard output and error a command writes to: the process's own in the program, strings
// in a test. Data goes to standard output, everything the command tells the user to standard
// error, so that a pipe gets the data alone.
struct StandardStreams {
    std::ostream& out;           // data as text: a listing, a table of tests
    files::ByteSink& outBytes;   // data as bytes, handed on at once: an OUT of `-`, a record stream
    std::ostream& err;           // messages, progress and errors
    bool outIsTerminal = false;  // binary data is refused for a terminal
};

// Adds -q/--quiet: no messages, only errors.
void addQuietOption(CommandLine& line, bool& quiet);

// Where a command's messages go: `err`, or nowhere when -q asked for quiet.
std::ostream& messagesTo(std::ostream& err, bool quiet);

}  // namespace irx::cli
