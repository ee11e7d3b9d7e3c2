#include <unistd.h>

#include <QGuiApplication>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/offscreen_application.h"
#include "cli/table_input.h"
#include "cli/terminal_status.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_output.h"
#include "results/result_texts.h"
#include "results/verdict.h"
#include "text/gbk.h"
#include "text/regional_settings.h"

namespace irx::cli {
namespace {

// "page 120 of 1 200 (10%), 0:54 left"
std::string progressText(std::size_t done, std::size_t total,
                         std::chrono::steady_clock::duration elapsed) {
    std::string text = "page " + std::to_string(done) + " of " + std::to_string(total) + " (" +
                       std::to_string(total ? done * 100 / total : 100) + "%)";
    if (done > 0 && done < total) {
        const auto left =
            elapsed * static_cast<std::int64_t>(total - done) / static_cast<std::int64_t>(done);
        text += ", " + elapsedText(left) + " left";
    }
    return text;
}

// A finite number within [min, max]: "20", "-5.5", "6.6".
double numberOption(const std::string& name, const std::string& text, double min, double max) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end || !(number >= min && number <= max)) {
        throw UsageError(name + " wants a number from " + results::numberText(min) + " to " +
                         results::numberText(max) + ", not '" + text + "'");
    }
    return number;
}

template <typename Choice, std::size_t N>
Choice choiceOption(const std::string& name, const std::string& text,
                    const std::array<std::pair<std::string_view, Choice>, N>& choices) {
    std::string names;
    for (const auto& [word, choice] : choices) {
        if (text == word)
            return choice;
        names += names.empty() ? "" : "|";
        names += word;
    }
    throw UsageError(name + " wants " + names + ", not '" + text + "'");
}

// The winding the tests were made on, when any of it is given.
struct ConditionTexts {
    std::optional<std::string> temperature;
    std::optional<std::string> machine;
    std::optional<std::string> ratedKv;
    std::optional<std::string> insulationClass;
};

std::optional<results::Conditions> conditionsOf(const ConditionTexts& texts) {
    if (!texts.temperature && !texts.machine && !texts.ratedKv && !texts.insulationClass)
        return std::nullopt;
    constexpr std::array<std::pair<std::string_view, results::Machine>, 3> kMachines{{
        {"form", results::Machine::Form},
        {"random", results::Machine::Random},
        {"old", results::Machine::Old},
    }};
    constexpr std::array<std::pair<std::string_view, results::InsulationClass>, 4> kClasses{{
        {"A", results::InsulationClass::A},
        {"B", results::InsulationClass::B},
        {"F", results::InsulationClass::F},
        {"H", results::InsulationClass::H},
    }};
    results::Conditions conditions;
    if (texts.temperature)
        conditions.windingCelsius = numberOption("--temperature", *texts.temperature, -50, 250);
    if (texts.machine)
        conditions.machine = choiceOption("--machine", *texts.machine, kMachines);
    if (texts.ratedKv)
        conditions.ratedKv = numberOption("--rated-kv", *texts.ratedKv, 0.001, 1000);
    if (texts.insulationClass)
        conditions.insulationClass = choiceOption("--class", *texts.insulationClass, kClasses);
    return conditions;
}

}  // namespace

int runReport(std::span<char* const> args, std::ostream& out) {
    CommandLine line("report",
                     "Renders a saved table as the data report: its records, then the insulation "
                     "tests among them with their figures. Given the winding, each test also "
                     "shows R(1 min) at 40 \xC2\xB0"
                     "C and a verdict.");
    std::optional<std::string> decimalSepText;
    ConditionTexts conditionTexts;
    std::vector<std::string> operands;
    line.text("--decimal-sep", decimalSepText, "S",
              "The decimal separator of the values (the locale's by default)");
    line.text("--temperature", conditionTexts.temperature, "C",
              "The winding's temperature in \xC2\xB0"
              "C during the tests");
    line.text("--machine", conditionTexts.machine, "form|random|old",
              "The winding: form-wound, random-wound, or older or a field winding");
    line.text("--rated-kv", conditionTexts.ratedKv, "KV", "The machine's rated voltage in kV");
    line.text("--class", conditionTexts.insulationClass, "A|B|F|H",
              "The insulation class, for judging the PI");
    line.operands(operands, 2, {"IN", "OUT"},
                  {"The table file (.xls, .txt or .xml; - for standard input)",
                   "The report: .pdf, .html, .txt or .csv"});
    line.parse(args);
    const std::string& input = operands[0];
    const std::string& output = operands[1];
    const std::optional<report::ReportFileFormat> format = report::reportFileFormat(output);
    if (!format)
        throw UsageError("the report is written as .pdf, .html, .txt or .csv");
    const std::optional<results::Conditions> conditions = conditionsOf(conditionTexts);

    const text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);

    const report::DataReport document(
        table, table.size(),
        {report::dataReportPages(table.size()), report::DateTextFormat::regional().today(),
         timeFormat,
         report::ResultsSettings{
             decimalSepText ? text::utf8ToGbk(*decimalSepText) : text::GetDecimalSeparator(),
             conditions}});
    const std::unique_ptr<QGuiApplication> gui = *format == report::ReportFileFormat::Pdf
                                                     ? offscreenApplication<QGuiApplication>()
                                                     : nullptr;
    // On a terminal: pages done, percent and the time left, a few times a second at most.
    TerminalStatus status(std::cerr, isTerminal(STDERR_FILENO));
    auto lastShown = std::chrono::steady_clock::time_point{};
    const report::PageProgress progress = [&](std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (status.shown() &&
            (done == total || now - lastShown >= std::chrono::milliseconds(200))) {
            lastShown = now;
            status.show(progressText(done, total, status.elapsed()));
        }
        return true;
    };
    report::saveReportFile(document, output, progress);
    status.finish();
    out << "wrote " << document.pageCount() << (document.pageCount() == 1 ? " page" : " pages")
        << " of " << table.size() << " records";
    if (document.testCount() > 0)
        out << " and " << document.testCount() << (document.testCount() == 1 ? " test" : " tests");
    out << " from " << input << " to " << output << '\n';
    return 0;
}

}  // namespace irx::cli
