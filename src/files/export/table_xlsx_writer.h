#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/io/work_progress.h"
#include "recording/measurement_table.h"

namespace irx::files {

// The most records a worksheet holds: a sheet has 1048576 rows, one of them the header.
inline constexpr std::size_t kXlsxRecordsPerSheet = 1'048'575;

// The table as an Excel workbook, replacing `fileName` safely (SafeFileWriter's rules: a link is
// followed, only a regular file is replaced, it keeps its mode, and a failure leaves it as it
// was). The columns are those of the comma-separated export, with a frozen header row: No and
// SI value as numbers, Date and Time as a date and a time of day (to the second) with their own
// number formats, the texts as strings converted from GBK. A table past `recordsPerSheet`
// records goes on in further sheets, each with its header. `decimalSep` is the one the value
// texts were written with. Failures throw, naming the file and the reason. `progress` hears of
// every few thousand records and once more when the workbook is complete, before it replaces the
// file; it may stop the writer (io/work_progress.h).
void writeXlsxTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                    const std::string& fileName, std::size_t recordsPerSheet = kXlsxRecordsPerSheet,
                    const WorkProgress& progress = {});

}  // namespace irx::files
