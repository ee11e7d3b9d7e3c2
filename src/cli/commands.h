#pragma once

#include <iosfwd>
#include <span>

namespace irx::cli {

// Each subcommand takes its own arguments (without the subcommand's name) and returns the
// process's exit status; usage and input errors throw.
int runDecode(std::span<char* const> args, std::istream& stdIn, std::ostream& out);
int runSimulate(std::span<char* const> args, std::ostream& out);
int runConvert(std::span<char* const> args, std::ostream& out);
// Renders a saved table file as the data report, in the format OUT's extension selects.
int runReport(std::span<char* const> args, std::ostream& out);

}  // namespace irx::cli
