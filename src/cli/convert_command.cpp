/*
 * Converts a saved table file from one format to another. The arguments, destination and output
 * format are settled first, then the table is loaded whole into memory and written out, and a
 * count of its records goes to standard error. A failure at any step leaves as an exception.
 */
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "cli/table_output.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {

// convert [--decimal-sep S] [--format F] IN OUT: S is the decimal separator of the value texts
// (the locale's unless told), which the spreadsheet exports need to read the readings as numbers.
int runConvert(std::span<char* const> args, const StandardStreams& streams) {
    CommandLine line(
        "convert", text::translate(
                       "irx::cli",
                       "Loads a table file and saves it in the format --format names, else the one "
                       "OUT's extension selects."));
    std::optional<std::string> decimalSep;
    std::optional<std::string> formatWord;
    bool quiet = false;
    std::vector<std::string> operands;
    line.text("--decimal-sep", decimalSep, "S",
              text::translate(
                  "irx::cli",
                  "The decimal separator of the value texts, for the SI value of .csv and .xlsx "
                  "(the locale's by default)"));
    addFormatOption(line, formatWord, kTableFormats);
    addQuietOption(line, quiet);
    line.operands(
        operands, 2, {"IN", "OUT"},
        {text::translate("irx::cli", "The table file (.xls, .txt or .xml; - for standard input)"),
         text::translate(
             "irx::cli",
             "The file to write: .xls or .txt tab-separated text, .xml XML, .csv CSV for "
             "spreadsheets, .xlsx a workbook; - for standard output")});
    // Both operands are required, so indexes 0 and 1 exist after this call.
    line.parse(args);
    const std::string& input = operands[0];
    const Destination output(operands[1], streams.outBytes);
    const files::TableFileFormat format =
        chooseFormat(kTableFormats, {output.out(), formatWord, streams.outIsTerminal},
                     text::translate("irx::cli", "the table"));

    // Loading and writing share this one format, so times are written in the same form they were
    // read in.
    const text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);
    // A typed separator is converted from UTF-8 to GBK; the regional one is used as it comes.
    const std::string separator =
        decimalSep ? text::utf8ToGbk(*decimalSep) : text::GetDecimalSeparator();
    try {
        writeTable(table, format, output, timeFormat, separator);
    } catch (const std::exception& e) {
        // With a file, the error is wrapped to name it. Standard output has no name to add, so the
        // original exception goes on with its type kept.
        if (output.isStandardOutput())
            throw;
        throw std::runtime_error(text::fillIn(text::translate("irx::cli", "cannot save %1: %2"),
                                              {output.out(), e.what()}));
    }
    // Standard output may hold the converted table, so this line must not go there.
    messagesTo(streams.err, quiet)
        << text::fillIn(text::translate("irx::cli", "converted %1 records from %2 to %3"),
                        {std::to_string(table.size()), input, output.shown()})
        << '\n';
    return 0;
}

}  // namespace irx::cli
