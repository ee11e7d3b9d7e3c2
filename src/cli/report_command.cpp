#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/table_input.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_output.h"

namespace irx::cli {
namespace {

// Painting a PDF needs the fonts of a GUI application, never a screen: without a platform
// asked for, the command takes the one that needs no display.
std::unique_ptr<QGuiApplication> guiForPdf() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "irx900-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int runReport(std::span<char* const> args, std::ostream& out) {
    CommandLine line("report", "Renders a saved table as the data report.");
    std::vector<std::string> operands;
    line.operands(operands, 2, {"IN", "OUT"},
                  {"The table file (.xls, .txt or .xml; - for standard input)",
                   "The report: .pdf, .html, .txt or .csv"});
    line.parse(args);
    const std::string& input = operands[0];
    const std::string& output = operands[1];
    const std::optional<report::ReportFileFormat> format = report::reportFileFormat(output);
    if (!format)
        throw UsageError("the report is written as .pdf, .html, .txt or .csv");

    const files::TimeTextFormat timeFormat = files::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);

    const report::DataReport document(table, table.size(),
                                      {report::dataReportPages(table.size()),
                                       report::DateTextFormat::regional().today(), timeFormat});
    const std::unique_ptr<QGuiApplication> gui =
        *format == report::ReportFileFormat::Pdf ? guiForPdf() : nullptr;
    report::saveReportFile(document, output);
    out << "wrote " << document.pageCount() << (document.pageCount() == 1 ? " page" : " pages")
        << " of " << table.size() << " records from " << input << " to " << output << '\n';
    return 0;
}

}  // namespace irx::cli
