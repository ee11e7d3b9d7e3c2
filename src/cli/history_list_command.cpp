/*
 * Collects filed tests from the store and hands them to one writer for text, CSV or JSON. With an
 * asset ID a single query supplies the tests; without one the assets are listed first and the
 * tests of each are appended in that order. The options are checked before the store is opened,
 * and the output is written only after the collecting is complete, so a failed read leaves no
 * partial list.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/history_command.h"
#include "cli/history_output.h"
#include "cli/option_values.h"
#include "cli/standard_streams.h"
#include "cli/text_table.h"
#include "text/translation.h"

namespace irx::cli {

// history list [--asset ID] [--format text|csv|json] [--store STORE]
int runHistoryList(std::span<char* const> args, std::ostream& out) {
    CommandLine line(
        "history list",
        text::translate("irx::cli",
                        "Lists the tests filed in the history: those of every asset, by asset ID "
                        "and then by date, or those of one asset."));
    std::optional<std::string> asset;
    std::optional<std::string> formatText;
    std::optional<std::string> store;
    line.text("--asset", asset, "ID",
              text::translate("irx::cli", "The asset whose tests to list, its ID exactly"));
    line.text(
        "--format", formatText, "FORMAT",
        text::translate("irx::cli",
                        "text (a table, the default), csv (the columns of 'history export', with a "
                        "header) or json (an object a line)"));
    addStoreOption(line, store);
    bool quiet = false;  // accepted with every command; this one prints only data and errors
    addQuietOption(line, quiet);
    line.parse(args);

    HistoryFormat format = HistoryFormat::Text;
    // Without --format the value stays Text; a given text is matched against the three names by
    // choice().
    if (formatText) {
        format = choice<HistoryFormat>("--format", *formatText,
                                       {{"text", HistoryFormat::Text},
                                        {"csv", HistoryFormat::Csv},
                                        {"json", HistoryFormat::Json}},
                                       text::translate("irx::cli", "text, csv or json"));
    }
    // An ID that is given but blank is a usage error from assetIdOf(). It does not widen the
    // listing to all assets, which happens only when --asset is absent.
    const std::optional<std::string> assetId =
        asset ? std::optional(assetIdOf("--asset", *asset)) : std::nullopt;
    const history::StoreLocation location = storeLocationOf(store);

    // A SQLite file that is not there yet is an empty history; reading it creates nothing.
    const std::unique_ptr<history::Store> history = history::openStoreToRead(location);
    std::vector<history::StoredTest> tests;
    if (assetId) {
        tests = history->testsOf(*assetId);
    } else {
        // The empty text asks for the assets without naming one, and the order they come in
        // becomes the order of the groups in the list.
        for (const history::StoredAsset& stored : history->assets("")) {
            std::vector<history::StoredTest> ofAsset = history->testsOf(stored.asset.id);
            // The tests are moved because ofAsset is discarded at the end of each round; this
            // spares copying their contents.
            tests.insert(tests.end(), std::make_move_iterator(ofAsset.begin()),
                         std::make_move_iterator(ofAsset.end()));
        }
    }
    // Built whether or not there are tests, since the choice to print it lies with
    // writeHistoryList(). The ID passes through terminalCell() because it is text from the user
    // meant for a terminal.
    const std::string noTests =
        "no tests filed" + (assetId ? " under asset " + terminalCell(*assetId) : std::string()) +
        " in " + location.shown();
    writeHistoryList(out, tests, format, noTests);
    return 0;
}

}  // namespace irx::cli
