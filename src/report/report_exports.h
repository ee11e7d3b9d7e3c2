#pragma once

#include <cstddef>
#include <functional>

#include "files/io/byte_sink.h"
#include "report/data_report.h"

namespace irx::report {

// Told after each page written or painted; returning false stops the output there.
using PageProgress = std::function<bool(std::size_t pagesDone, std::size_t pageCount)>;

// The export filters. Each writes the whole report page by page, in UTF-8, and holds no more
// than one page at a time. They return false when `progress` stopped them.
//
// The test results pages come after the records' pages in each of them.
//
// Plain text: one line a band, each text at the column its position gives (2 mm a column,
// at least one blank after the text before it); a form feed before every page but the first.
// A band of the results pages gives a line for each line of it.
bool writeReportText(const DataReport& report, files::ByteSink& sink,
                     const PageProgress& progress = {});
// Comma-separated text: one line a band, its texts as files::csvField writes them (quoted where
// needed, a text that would read as a formula guarded by an apostrophe): on the results pages a
// line for the column titles and a line a test, its reasons last.
bool writeReportCsv(const DataReport& report, files::ByteSink& sink,
                    const PageProgress& progress = {});
// HTML: one block a page with the header, the column titles and detail lines as a table, and
// the footer; a results page with every text at its place. The styles follow the report's fonts
// and colours.
bool writeReportHtml(const DataReport& report, files::ByteSink& sink,
                     const PageProgress& progress = {});

// The column of the text export at which a text placed `leftMm` from the paper's edge starts.
std::size_t textColumn(double leftMm);

}  // namespace irx::report
