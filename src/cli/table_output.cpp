/*
 * Writes a measurement table to a command's destination in the chosen format, handing the
 * destination a callback that gets either a path, for a workbook, or a byte sink, for the other
 * formats.
 */
#include "cli/table_output.h"

#include "files/export/table_csv_writer.h"
#include "files/export/table_xlsx_writer.h"
#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"

namespace irx::cli {

void writeTable(const recording::MeasurementTable& table, files::TableFileFormat format,
                const Destination& destination, const text::TimeTextFormat& timeFormat,
                const std::string& decimalSep) {
    if (format == files::TableFileFormat::Xlsx) {
        // The workbook library writes to a path only.
        destination.writeFile(
            [&](const std::string& path) { files::writeXlsxTable(table, decimalSep, path); });
        return;
    }
    destination.writeBytes([&](files::ByteSink& sink) {
        switch (format) {
            case files::TableFileFormat::Xml:
                files::writeXmlTable(table, sink);
                break;
            case files::TableFileFormat::Csv:
                files::writeCsvTable(table, decimalSep, sink);
                break;
            // Text is what remains here: Xml and Csv have their cases, and Xlsx has already
            // returned above.
            default:
                files::writeTextTable(table, timeFormat, sink);
                break;
        }
        return true;
    });
}

}  // namespace irx::cli
