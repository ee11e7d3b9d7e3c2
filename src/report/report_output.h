#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/io/byte_sink.h"
#include "report/data_report.h"
#include "report/report_exports.h"

class QPagedPaintDevice;
class QPrinter;

namespace irx::report {

enum class ReportFileFormat { Pdf, Html, Text, Csv };

// The format a file name selects by its extension, in any letter case: .pdf, .html or .htm,
// .txt, .csv; nullopt for any other name.
std::optional<ReportFileFormat> reportFileFormat(std::string_view fileName);

// Paints pages [first, end) onto a printer or PDF writer that has not begun yet, one after the
// other, so that memory stays the same for any number of pages. Throws when painting cannot
// start; false when `progress` stopped it.
bool paintReportPages(QPagedPaintDevice& device, const DataReport& report, std::size_t first,
                      std::size_t end, const PageProgress& progress = {});

// The report as a PDF document. Needs a QGuiApplication. The pages are laid out as for Qt's
// PDF writer, with the same fonts, and written by the report itself a page at a time.
bool writeReportPdf(const DataReport& report, files::ByteSink& sink,
                    const PageProgress& progress = {});
// The same document painted through Qt's PDF writer, as the report was written before it had a
// writer of its own: the reference that the benchmark and the tests hold the new one to.
bool writeReportPdfWithQt(const DataReport& report, files::ByteSink& sink,
                          const PageProgress& progress = {});

// Writes the whole report to `fileName` in the format its extension selects. The file is
// replaced only once the new one is complete: when `progress` stops it (false) or a failure
// throws, an old file stays as it was. An unknown extension throws std::invalid_argument.
bool saveReportFile(const DataReport& report, const std::string& fileName,
                    const PageProgress& progress = {});

// The report's printer settings: A4 portrait on the full page (the report paints its own
// margins), one copy, no duplex, all pages, the first paper bin.
void setUpReportPrinter(QPrinter& printer);

}  // namespace irx::report
