#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "files/io/byte_sink.h"
#include "files/io/work_progress.h"
#include "recording/measurement_table.h"

namespace irx::files {

// The columns of the exports for spreadsheets: the record's fields, its date, and the reading
// in ohms or volts as a number.
inline constexpr std::array<std::string_view, 9> kSpreadsheetColumns = {
    "No", "Date", "Time", "Value", "Unit", "Function", "Remark", "SI value", "SI unit"};

// "HH:MM:SS" on the 24-hour clock, whatever the locale; the milliseconds are dropped.
char* putClockTime(char* out, std::int32_t timeMs);

// The table as comma-separated text for spreadsheets: UTF-8 with a byte-order mark (so that a
// spreadsheet does not take it for the local code page), a header of kSpreadsheetColumns, one
// line per record, CR LF after every line. Fields are written by csvField's rule (quoted where
// needed; a text that would read as a formula guarded). Texts are converted from GBK; No, Date
// (YYYY-MM-DD), Time and the SI columns are empty where the record has nothing to give.
// `decimalSep` is the one the value texts were written with. `progress` hears of every few
// thousand records and may stop the writer (io/work_progress.h).
void writeCsvTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                   ByteSink& sink, const WorkProgress& progress = {});

}  // namespace irx::files
