// The subcommands of `irx900-cli history`, and what they share.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "history/store_location.h"

namespace irx::cli {

// history add IN --asset ID [...]: files a table file's tests under an asset; says so on
// `messages` (standard error).
int runHistoryAdd(std::span<char* const> args, std::ostream& messages);
// history list [--asset ID] [--format text|csv|json]: the filed tests.
int runHistoryList(std::span<char* const> args, std::ostream& out);
// history export ASSET OUT: an asset's history as .csv, .xlsx or (with `pdf`) .pdf; says so on
// `messages` (standard error).
int runHistoryExport(std::span<char* const> args, std::ostream& messages,
                     const HistoryPdfWriter& pdf);

// Adds --store to a subcommand's options.
void addStoreOption(CommandLine& line, std::optional<std::string>& store);
// The store --store names, else IRX900_STORE's, else the default file. A --store that names
// no store is a UsageError, as any other option's value the command cannot take; a bad
// IRX900_STORE throws history::StoreError (the environment is no part of the command line).
history::StoreLocation storeLocationOf(const std::optional<std::string>& store);

// The asset ID an option or operand gives, exactly as typed; a UsageError when it is blank or
// not UTF-8.
std::string assetIdOf(const std::string& what, const std::string& typed);
// A text typed for the history, which keeps UTF-8: nullopt when blank, a UsageError when it
// is not UTF-8.
std::optional<std::string> historyTextOf(const std::string& option,
                                         const std::optional<std::string>& typed);

}  // namespace irx::cli
