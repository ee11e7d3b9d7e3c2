/*
 * Writes the filed tests of one asset to a file whose extension selects the writer. The format and
 * the store's location are settled before the store is opened, and the writers are reached only
 * when the asset has tests, so an unsupported extension or an unknown ID creates no output. CSV
 * and XLSX go to the history library, whereas PDF goes through the callable the caller passes in,
 * which may be empty. The confirmation comes last, after the writer has returned.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/history_command.h"
#include "cli/standard_streams.h"
#include "cli/text_table.h"
#include "history/export/history_export.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

enum class ExportFormat { Csv, Xlsx, Pdf };

// The format OUT's extension names, in any case.
std::optional<ExportFormat> exportFormatOf(const std::string& output) {
    // Only the last extension counts, so "m1.2026.CSV" gives ".csv". A name that is nothing but
    // ".csv" has no extension for std::filesystem and is refused as an unknown format.
    std::string extension = std::filesystem::path(output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        // Folds A to Z alone, independent of the locale, and leaves other bytes as they are.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (extension == ".csv")
        return ExportFormat::Csv;
    if (extension == ".xlsx")
        return ExportFormat::Xlsx;
    if (extension == ".pdf")
        return ExportFormat::Pdf;
    return std::nullopt;
}

// The asset as the store describes it; its ID alone when the store has no more.
history::Asset assetOf(history::Store& store, const std::string& id) {
    for (const history::StoredAsset& stored : store.assets(id)) {
        // The IDs are compared again here, so the result does not depend on assets() returning
        // exact matches only.
        if (stored.asset.id == id)
            return stored.asset;
    }
    // A missing description is no failure: the export goes on with the ID and two empty fields.
    return {id, std::nullopt, std::nullopt};
}

}  // namespace

// history export ASSET OUT [--store STORE]
int runHistoryExport(std::span<char* const> args, std::ostream& messages,
                     const HistoryPdfWriter& pdf) {
    CommandLine line(
        "history export",
        text::translate("irx::cli",
                        "Writes an asset's filed tests, by date, as a spreadsheet (.csv, .xlsx: a "
                        "row a test with its conditions, figures and verdict) or as a one-page "
                        "record (.pdf)."));
    std::optional<std::string> store;
    bool quiet = false;
    std::vector<std::string> operands;
    addStoreOption(line, store);
    addQuietOption(line, quiet);
    line.operands(operands, 2, {"ASSET", "OUT"},
                  {text::translate("irx::cli", "The asset's ID, exactly as filed"),
                   text::translate("irx::cli", "The file to write: .csv, .xlsx or .pdf")});
    line.parse(args);

    const std::string assetId = assetIdOf("ASSET", operands[0]);
    const std::string& output = operands[1];
    const std::optional<ExportFormat> format = exportFormatOf(output);
    if (!format)
        throw UsageError(
            text::translate("irx::cli", "the history is exported as .csv, .xlsx or .pdf"));
    // An empty callable means no PDF writer was supplied. Calling it in the switch below would
    // throw std::bad_function_call or worse, so the case is refused here as a usage error, before
    // the store is opened.
    if (*format == ExportFormat::Pdf && !pdf)
        throw UsageError(
            text::translate("irx::cli",
                            "this irx900-cli was built without the report's libraries (Qt): it "
                            "exports the history as .csv or .xlsx, not .pdf"));
    const history::StoreLocation location = storeLocationOf(store);

    const std::unique_ptr<history::Store> history = history::openStoreToRead(location);
    const std::vector<history::StoredTest> tests = history->testsOf(assetId);
    // An asset that was never filed and one without tests look the same here: both end with an
    // exception and no file is written.
    if (tests.empty()) {
        throw std::runtime_error(text::fillIn(
            text::translate("irx::cli", "no tests filed under asset %1 in %2: nothing to export"),
            {terminalCell(assetId), location.shown()}));
    }
    const history::Asset asset = assetOf(*history, assetId);
    // There is no default branch, so a new ExportFormat needs a case here; without one the command
    // would write nothing and still announce success.
    switch (*format) {
        case ExportFormat::Csv:
            history::writeHistoryCsv(asset, tests, output);
            break;
        case ExportFormat::Xlsx:
            history::writeHistoryXlsx(asset, tests, output);
            break;
        case ExportFormat::Pdf:
            pdf(asset, tests, output);
            break;
    }
    messagesTo(messages, quiet)
        << text::fillIn(tests.size() == 1
                            ? text::translate("irx::cli", "wrote %1 test of asset %2 to %3")
                            : text::translate("irx::cli", "wrote %1 tests of asset %2 to %3"),
                        {std::to_string(tests.size()), terminalCell(assetId), output})
        << '\n';
    return 0;
}

}  // namespace irx::cli
