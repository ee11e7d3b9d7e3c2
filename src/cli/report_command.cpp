/*
 * Turns a saved table into a report in a single pass: parse the arguments, settle format and
 * conditions, load the table, build the document, then let the writer for the chosen format send
 * its bytes to the output. Progress comes back from the writer through a callback that redraws a
 * status line on the message stream. The closing summary uses that stream as well, apart from the
 * report's own bytes. Errors are not caught here; an exception from any step leaves runReport()
 * before the summary.
 */
#include <unistd.h>

#include <QGuiApplication>
#include <array>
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
#include "cli/output_destination.h"
#include "cli/output_format.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "cli/terminal_status.h"
#include "cli/winding_options.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_exports.h"
#include "report/report_output.h"
#include "results/verdict.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// runReport() uses this table twice, to register the format option and to choose the format. A new
// row also needs a case in writeReport().
constexpr std::array<OutputFormat<report::ReportFileFormat>, 4> kReportFormats = {{
    {{"pdf", {".pdf", ""}, true}, report::ReportFileFormat::Pdf},
    {{"html", {".html", ".htm"}}, report::ReportFileFormat::Html},
    {{"text", {".txt", ""}}, report::ReportFileFormat::Text},
    {{"csv", {".csv", ""}}, report::ReportFileFormat::Csv},
}};

bool writeReport(const report::DataReport& document, report::ReportFileFormat format,
                 files::ByteSink& sink, const report::PageProgress& progress) {
    switch (format) {
        case report::ReportFileFormat::Pdf:
            return report::writeReportPdf(document, sink, progress);
        case report::ReportFileFormat::Html:
            return report::writeReportHtml(document, sink, progress);
        case report::ReportFileFormat::Text:
            return report::writeReportText(document, sink, progress);
        case report::ReportFileFormat::Csv:
            return report::writeReportCsv(document, sink, progress);
    }
    // Reached only for a value that matches none of the cases above.
    return false;
}

// "page 120 of 1 200 (10%), 0:54 left"
std::string progressText(std::size_t done, std::size_t total,
                         std::chrono::steady_clock::duration elapsed) {
    // Integer division rounds down, so 1199 of 1200 pages shows 99% and 100% appears only when all
    // are done. A total of 0 counts as 100%, which also avoids dividing by zero.
    std::string line = text::fillIn(text::translate("irx::cli", "page %1 of %2 (%3%)"),
                                    {std::to_string(done), std::to_string(total),
                                     std::to_string(total ? done * 100 / total : 100)});
    // Assumes the remaining pages take as long on average as those done: 120 of 1200 pages in 6 s
    // gives 6 * 1080 / 120 = 54 s, shown as 0:54. The test keeps done from being a zero divisor
    // and the unsigned total - done from wrapping.
    if (done > 0 && done < total) {
        const auto left =
            elapsed * static_cast<std::int64_t>(total - done) / static_cast<std::int64_t>(done);
        line += text::fillIn(text::translate("irx::cli", ", %1 left"), {elapsedText(left)});
    }
    return line;
}

}  // namespace

int runReport(std::span<char* const> args, const StandardStreams& streams) {
    CommandLine line(
        "report", text::translate(
                      "irx::cli",
                      "Renders a saved table as the data report: its records, then the insulation "
                      "tests among them with their figures. Given the winding, each test also "
                      "shows R(1 min) at 40 °C and a verdict."));
    std::optional<std::string> decimalSepText;
    std::optional<std::string> formatWord;
    bool quiet = false;
    WindingOptions winding;
    std::vector<std::string> operands;
    line.text("--decimal-sep", decimalSepText, "S",
              text::translate("irx::cli",
                              "The decimal separator of the values (the locale's by default)"));
    winding.addTo(line);
    addFormatOption(line, formatWord, kReportFormats);
    addQuietOption(line, quiet);
    line.operands(
        operands, 2, {"IN", "OUT"},
        {text::translate("irx::cli", "The table file (.xls, .txt or .xml; - for standard input)"),
         text::translate("irx::cli",
                         "The report: .pdf, .html, .txt or .csv; - for standard output")});
    line.parse(args);
    // Valid only after parse(), which fills the operands in the order declared above. This is a
    // reference into the vector, so operands must stay unchanged until the summary has used it.
    const std::string& input = operands[0];
    const Destination output(operands[1], streams.outBytes);
    const report::ReportFileFormat format =
        chooseFormat(kReportFormats, {output.out(), formatWord, streams.outIsTerminal},
                     text::translate("irx::cli", "the report"));
    const std::optional<results::Conditions> conditions = winding.conditions();

    // The same time format serves to read the table and to print the report.
    const text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);

    // A separator given on the command line is converted from UTF-8 to GBK, while the regional one
    // is passed as it comes; the settings therefore take GBK text.
    const report::DataReport document(
        table, table.size(),
        {report::dataReportPages(table.size()), report::DateTextFormat::regional().today(),
         timeFormat,
         report::ResultsSettings{
             decimalSepText ? text::utf8ToGbk(*decimalSepText) : text::GetDecimalSeparator(),
             conditions}});
    // Qt's font handling needs a QGuiApplication, so one is made for PDF and the other formats run
    // without it. The pointer holds it until the function returns, past the writing below.
    const std::unique_ptr<QGuiApplication> gui =
        format == report::ReportFileFormat::Pdf ? offscreenApplication<QGuiApplication>() : nullptr;
    // On a terminal: pages done, percent and the time left, a few times a second at most.
    std::ostream& messages = messagesTo(streams.err, quiet);
    // The terminal test looks at the process's standard error, so it says something about
    // streams.err only when that is std::cerr itself; a caller's own stream gets no status line.
    TerminalStatus status(messages,
                          !quiet && &streams.err == &std::cerr && canRewriteLine(STDERR_FILENO));
    // Starts at the clock's epoch, so that the first progress call normally passes the 200 ms
    // test.
    auto lastShown = std::chrono::steady_clock::time_point{};
    const report::PageProgress progress = [&](std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        // The time moves on only when a line is drawn: calls at 0, 90 and 210 ms draw the first
        // and the third. The last page is drawn regardless of the interval, so the line does not
        // stop short of 100%.
        if (status.shown() &&
            (done == total || now - lastShown >= std::chrono::milliseconds(200))) {
            lastShown = now;
            status.show(progressText(done, total, status.elapsed()));
        }
        return true;
    };
    // The lambda captures the document, format and progress by reference, so it must not be kept
    // beyond this call.
    output.writeBytes(
        [&](files::ByteSink& sink) { return writeReport(document, format, sink, progress); });
    // The status line has to be ended before the summary goes to the same stream.
    status.finish();
    const std::string pages =
        text::fillIn(document.pageCount() == 1 ? text::translate("irx::cli", "%1 page")
                                               : text::translate("irx::cli", "%1 pages"),
                     {std::to_string(document.pageCount())});
    const std::string records = std::to_string(table.size());
    // A table without tests gets its own sentence, so the summary never says "0 tests". The page
    // and test phrases are filled in first, each in singular or plural, and then placed whole into
    // the translated sentence.
    if (document.testCount() > 0) {
        const std::string tests =
            text::fillIn(document.testCount() == 1 ? text::translate("irx::cli", "%1 test")
                                                   : text::translate("irx::cli", "%1 tests"),
                         {std::to_string(document.testCount())});
        messages << text::fillIn(
            text::translate("irx::cli", "wrote %1 of %2 records and %3 from %4 to %5"),
            {pages, records, tests, input, output.shown()});
    } else {
        messages << text::fillIn(
            text::translate("irx::cli", "wrote %1 of %2 records from %3 to %4"),
            {pages, records, input, output.shown()});
    }
    messages << '\n';
    return 0;
}

}  // namespace irx::cli
