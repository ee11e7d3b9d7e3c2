#include <unistd.h>

#include <QGuiApplication>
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
#include "cli/winding_options.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_output.h"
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

}  // namespace

int runReport(std::span<char* const> args, std::ostream& out) {
    CommandLine line("report",
                     "Renders a saved table as the data report: its records, then the insulation "
                     "tests among them with their figures. Given the winding, each test also "
                     "shows R(1 min) at 40 \xC2\xB0"
                     "C and a verdict.");
    std::optional<std::string> decimalSepText;
    WindingOptions winding;
    std::vector<std::string> operands;
    line.text("--decimal-sep", decimalSepText, "S",
              "The decimal separator of the values (the locale's by default)");
    winding.addTo(line);
    line.operands(operands, 2, {"IN", "OUT"},
                  {"The table file (.xls, .txt or .xml; - for standard input)",
                   "The report: .pdf, .html, .txt or .csv"});
    line.parse(args);
    const std::string& input = operands[0];
    const std::string& output = operands[1];
    const std::optional<report::ReportFileFormat> format = report::reportFileFormat(output);
    if (!format)
        throw UsageError("the report is written as .pdf, .html, .txt or .csv");
    const std::optional<results::Conditions> conditions = winding.conditions();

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
