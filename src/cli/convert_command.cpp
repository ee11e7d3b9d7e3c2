#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/table_input.h"
#include "files/table_file.h"
#include "text/gbk.h"

namespace irx::cli {

// convert [--decimal-sep S] IN OUT: S is the decimal separator of the value texts (the
// locale's unless told), which the spreadsheet exports need to read the readings as numbers.
int runConvert(std::span<char* const> args, std::ostream& out) {
    CommandLine line("convert",
                     "Loads a table file and saves it in the format OUT's extension selects.");
    std::optional<std::string> decimalSep;
    std::vector<std::string> operands;
    line.text("--decimal-sep", decimalSep, "S",
              "The decimal separator of the value texts, for the SI value of .csv and .xlsx "
              "(the locale's by default)");
    line.operands(operands, 2, {"IN", "OUT"},
                  {"The table file (.xls, .txt or .xml; - for standard input)",
                   "The file to write: .xml XML, .csv CSV for spreadsheets, .xlsx a workbook, "
                   "otherwise tab-separated text"});
    line.parse(args);
    const std::string& input = operands[0];
    const std::string& output = operands[1];

    const text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);
    notice::NoNotices quiet;  // the command prints the outcome itself
    const files::SaveResult saved =
        files::SaveTableFile(table, output, timeFormat, quiet,
                             decimalSep ? text::utf8ToGbk(*decimalSep) : std::string());
    if (!saved)
        throw std::runtime_error("cannot save " + output + ": " + saved.reason);
    out << "converted " << table.size() << " records from " << input << " to " << output << '\n';
    return 0;
}

}  // namespace irx::cli
