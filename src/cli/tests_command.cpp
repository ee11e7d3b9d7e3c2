#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/table_input.h"
#include "cli/tests_output.h"
#include "results/test_finder.h"
#include "text/gbk.h"
#include "text/regional_settings.h"

namespace irx::cli {
namespace {

// A decimal number with a "." whatever the locale, within [min, max].
std::optional<double> decimalIn(const std::string& text, double min, double max) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number) ||
        number < min || number > max)
        return std::nullopt;
    return number;
}

// What the user typed, bounded, for a message that quotes it.
std::string typedText(const std::string& text) {
    return "'" + text.substr(0, 40) + "'";
}

template <typename T>
T choice(const std::string& option, const std::string& given,
         std::initializer_list<std::pair<std::string_view, T>> choices, std::string_view names) {
    for (const auto& [name, value] : choices) {
        if (given == name)
            return value;
    }
    throw UsageError(option + ": wants " + std::string(names) + ", not " + typedText(given));
}

}  // namespace

// tests IN [--temperature C] [--machine form|random|old] [--rated-kv KV] [--class A|B|F|H]
//       [--dar 30|15] [--format text|csv|json] [--decimal-sep S]
int runTests(std::span<char* const> args, std::ostream& out) {
    CommandLine line("tests",
                     "Finds the insulation tests of a table file and gives their figures: "
                     "R(15 s), R(30 s), R(1 min), R(10 min), DAR and PI, R(1 min) at 40 \xC2\xB0"
                     "C, and with a machine a verdict by the minimums of IEEE Std 43-2013.");
    std::optional<std::string> temperatureText;
    std::optional<std::string> machineText;
    std::optional<std::string> ratedKvText;
    std::optional<std::string> classText;
    std::optional<std::string> darText;
    std::optional<std::string> formatText;
    std::optional<std::string> decimalSep;
    std::vector<std::string> operands;
    line.text("--temperature", temperatureText, "C",
              "The winding temperature in \xC2\xB0"
              "C (-40 to 150), to take R(1 min) to 40 \xC2\xB0"
              "C");
    line.text("--machine", machineText, "KIND",
              "Judge each test: form (form-wound, built after about 1970: 100 M\xCE\xA9), random "
              "(random-wound, or form-wound below 1 kV: 5 M\xCE\xA9) or old (built before about "
              "1970, field windings: rated kV + 1 M\xCE\xA9)");
    line.text("--rated-kv", ratedKvText, "KV", "The rated voltage in kV (up to 100), for old");
    line.text("--class", classText, "CLASS",
              "The insulation class A, B, F or H: judge the PI too (at least 1.5 for A, 2.0 for "
              "the others)");
    line.text("--dar", darText, "30|15",
              "DAR as R(1 min) / R(30 s) (30, the default) or / R(15 s)");
    line.text("--format", formatText, "FORMAT",
              "text (a table, the default), csv (with a header) or json (an object a line)");
    line.text("--decimal-sep", decimalSep, "S",
              "The decimal separator of the value texts (the locale's by default)");
    line.operands(operands, 1, {"IN"},
                  {"The table file (.xls, .txt or .xml; - for standard input)"});
    line.parse(args);

    TestsOptions options;
    results::Conditions& conditions = options.conditions;
    if (temperatureText) {
        conditions.windingCelsius = decimalIn(*temperatureText, -40, 150);
        if (!conditions.windingCelsius)
            throw UsageError(
                "--temperature: wants degrees Celsius from -40 to 150, such as 20 "
                "or 22.5, not " +
                typedText(*temperatureText));
    }
    if (machineText) {
        conditions.machine = choice<results::Machine>("--machine", *machineText,
                                                      {{"form", results::Machine::Form},
                                                       {"random", results::Machine::Random},
                                                       {"old", results::Machine::Old}},
                                                      "form, random or old");
    }
    if (ratedKvText) {
        conditions.ratedKv = decimalIn(*ratedKvText, 0, 100);
        if (!conditions.ratedKv || *conditions.ratedKv <= 0)
            throw UsageError(
                "--rated-kv: wants kilovolts above 0 and up to 100, such as 6.6, "
                "not " +
                typedText(*ratedKvText));
    }
    if (classText) {
        conditions.insulationClass =
            choice<results::InsulationClass>("--class", *classText,
                                             {{"A", results::InsulationClass::A},
                                              {"B", results::InsulationClass::B},
                                              {"F", results::InsulationClass::F},
                                              {"H", results::InsulationClass::H}},
                                             "A, B, F or H");
    }
    if ((ratedKvText || classText) && !machineText)
        throw UsageError("--rated-kv and --class judge a machine: give --machine too");
    if (darText)
        options.darOf15s =
            choice<bool>("--dar", *darText, {{"30", false}, {"15", true}}, "30 or 15");
    if (formatText) {
        options.format = choice<TestsFormat>(
            "--format", *formatText,
            {{"text", TestsFormat::Text}, {"csv", TestsFormat::Csv}, {"json", TestsFormat::Json}},
            "text, csv or json");
    }

    const recording::MeasurementTable table =
        loadTableFile(operands[0], text::TimeTextFormat::regional());
    const std::vector<results::TestFigures> tests = results::findTests(
        table, decimalSep ? text::utf8ToGbk(*decimalSep) : text::GetDecimalSeparator());
    writeTests(out, tests, options, table.size());
    return 0;
}

}  // namespace irx::cli
