/*
 * Runs the tests command from its arguments to the printed figures. Option values are first
 * collected as text, then turned into typed options, and after that the table is loaded, searched
 * for tests and written out. A value or a table that cannot be taken ends the run with an
 * exception that passes through to the caller, before anything is written to the output.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/option_values.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "cli/tests_output.h"
#include "cli/winding_options.h"
#include "results/test_finder.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {

// tests IN [--temperature C] [--machine form|random|old] [--rated-kv KV] [--class A|B|F|H]
//       [--dar 30|15] [--format text|csv|json] [--decimal-sep S]
int runTests(std::span<char* const> args, std::ostream& out) {
    CommandLine line(
        "tests",
        text::translate("irx::cli",
                        "Finds the insulation tests of a table file and gives their figures: "
                        "R(15 s), R(30 s), R(1 min), R(10 min), DAR and PI, R(1 min) at 40 °C, and "
                        "with a machine a verdict by the minimums of IEEE Std 43-2013."));
    WindingOptions winding;
    // These stay empty unless the option is given, which is how the code below tells a default
    // from a choice.
    std::optional<std::string> darText;
    std::optional<std::string> formatText;
    std::optional<std::string> decimalSep;
    std::vector<std::string> operands;
    winding.addTo(line);
    line.text(
        "--dar", darText, "30|15",
        text::translate("irx::cli", "DAR as R(1 min) / R(30 s) (30, the default) or / R(15 s)"));
    line.text("--format", formatText, "FORMAT",
              text::translate(
                  "irx::cli",
                  "text (a table, the default), csv (with a header) or json (an object a line)"));
    line.text(
        "--decimal-sep", decimalSep, "S",
        text::translate("irx::cli",
                        "The decimal separator of the value texts (the locale's by default)"));
    line.operands(
        operands, 1, {"IN"},
        {text::translate("irx::cli", "The table file (.xls, .txt or .xml; - for standard input)")});
    bool quiet = false;  // accepted with every command; this one prints only data and errors
    addQuietOption(line, quiet);
    line.parse(args);

    // Option values are checked before the table is loaded, so a wrong word for --format is
    // refused without first reading standard input to its end.
    TestsOptions options;
    // With no winding option given, default conditions stand in for the missing ones.
    options.conditions = winding.conditions().value_or(results::Conditions{});
    if (darText)
        options.darOf15s = choice<bool>("--dar", *darText, {{"30", false}, {"15", true}},
                                        text::translate("irx::cli", "30 or 15"));
    if (formatText) {
        options.format = choice<TestsFormat>(
            "--format", *formatText,
            {{"text", TestsFormat::Text}, {"csv", TestsFormat::Csv}, {"json", TestsFormat::Json}},
            text::translate("irx::cli", "text, csv or json"));
    }

    const recording::MeasurementTable table =
        loadTableFile(operands[0], text::TimeTextFormat::regional());
    // The typed separator is UTF-8 while the table's value texts are GBK, so it is converted
    // before the two are compared.
    const std::vector<results::TestFigures> tests = results::findTests(
        table, decimalSep ? text::utf8ToGbk(*decimalSep) : text::GetDecimalSeparator());
    // The return value is 0 whatever the verdicts are, and also when no test was found.
    writeTests(out, tests, options, table.size());
    return 0;
}

}  // namespace irx::cli
