/*
 * Sends the first argument of `history` to the matching subcommand and holds the option and text
 * checks those subcommands share. The dispatcher strips the subcommand's name and passes on the
 * rest unparsed, so each subcommand builds its own CommandLine and calls the helpers here after
 * parsing. The checks keep no state and report bad input by throwing UsageError.
 */
#include "cli/history_command.h"

#include <ostream>
#include <string_view>

#include "cli/json_text.h"
#include "cli/option_values.h"
#include "text/translation.h"
#include "util/blank_trim.h"

namespace irx::cli {
namespace {

// Only marked for translation here, since a constexpr value cannot hold a text looked up at run
// time; runHistory() translates it when help is asked for.
constexpr std::string_view kHistoryHelp = IRX_TR_NOOP(
    "irx::cli",
    "Usage: irx900-cli history SUBCOMMAND [OPTIONS] [ARGUMENTS]\n"
    "Keeps the insulation tests of each asset (a motor, a cable, a winding) in a history store, "
    "to compare them over the years.\n"
    "\n"
    "Subcommands:\n"
    "  add IN --asset ID     File the tests of a table file under an asset\n"
    "  list [--asset ID]     List the filed tests (text, csv or json)\n"
    "  export ASSET OUT      Write an asset's history as .csv, .xlsx or .pdf\n"
    "\n"
    "The store is the SQLite file $XDG_DATA_HOME/irx900/history.sqlite (or\n"
    "~/.local/share/irx900/history.sqlite) unless --store or IRX900_STORE names another:\n"
    "sqlite:PATH, or a postgresql:// URI (its password is better kept in ~/.pgpass).\n"
    "\n"
    "'irx900-cli history SUBCOMMAND --help' describes a subcommand's options.\n");

}  // namespace

void addStoreOption(CommandLine& line, std::optional<std::string>& store) {
    line.text("--store", store, "STORE",
              text::translate(
                  "irx::cli",
                  "The history store: sqlite:PATH or a postgresql:// URI (IRX900_STORE, else the "
                  "default file)"));
}

history::StoreLocation storeLocationOf(const std::optional<std::string>& store) {
    // A blank --store counts as not given and takes the same route as a missing one.
    if (store && !util::trimBlanks(*store).empty()) {
        // Only a location typed on the command line has its StoreError turned into a UsageError.
        // The call below stays outside the try block so that a bad environment value keeps its own
        // exception type.
        try {
            return history::chooseStoreLocation(store);
        } catch (const history::StoreError& e) {
            throw UsageError(std::string("--store: ") + e.what());
        }
    }
    return history::chooseStoreLocation(std::nullopt);
}

std::string assetIdOf(const std::string& what, const std::string& typed) {
    if (util::trimBlanks(typed).empty())
        throw UsageError(what + ": " + text::translate("irx::cli", "the asset's ID is blank"));
    if (!isValidUtf8(typed))
        throw UsageError(what + ": " +
                         text::translate("irx::cli", "the asset's ID is not UTF-8 text"));
    // Trimming serves only the blank test. " M1" is returned with its space and so remains a
    // different ID from "M1".
    return typed;
}

std::optional<std::string> historyTextOf(const std::string& option,
                                         const std::optional<std::string>& typed) {
    if (!typed || util::trimBlanks(*typed).empty())
        return std::nullopt;
    if (!isValidUtf8(*typed))
        throw UsageError(option + ": " + text::translate("irx::cli", "is not UTF-8 text"));
    return typed;
}

int runHistory(std::span<char* const> args, std::ostream& out, std::ostream& err,
               const HistoryPdfWriter& pdf) {
    // This check has to come first, because front() on an empty span is undefined.
    if (args.empty())
        throw UsageError(text::translate("irx::cli", "wants a subcommand: add, list or export"));
    const std::string_view subcommand = args.front();
    const std::span<char* const> rest = args.subspan(1);
    if (subcommand == "-h" || subcommand == "--help" || subcommand == "help")
        throw HelpRequested(text::translate("irx::cli", kHistoryHelp.data()));
    // `add` and `export` get the error stream because they print only messages, while `list` gets
    // the output stream for its data.
    if (subcommand == "add")
        return runHistoryAdd(rest, err);
    if (subcommand == "list")
        return runHistoryList(rest, out);
    if (subcommand == "export")
        return runHistoryExport(rest, err, pdf);
    throw UsageError(
        text::fillIn(text::translate("irx::cli", "wants a subcommand add, list or export, not %1"),
                     {typedText(std::string(subcommand))}));
}

}  // namespace irx::cli
