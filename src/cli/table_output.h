#pragma once

#include <array>
#include <string>

#include "cli/output_destination.h"
#include "cli/output_format.h"
#include "files/table_file.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::cli {

// The formats a table file is written in, by --format's word and by OUT's extension.
inline constexpr std::array<OutputFormat<files::TableFileFormat>, 4> kTableFormats = {{
    {{"text", {".xls", ".txt"}}, files::TableFileFormat::Text},
    {{"xml", {".xml", ""}}, files::TableFileFormat::Xml},
    {{"csv", {".csv", ""}}, files::TableFileFormat::Csv},
    {{"xlsx", {".xlsx", ""}, true}, files::TableFileFormat::Xlsx},
}};

// Writes the whole table in `format` to the destination, as the window's save writes the file
// of that format. `decimalSep` (GBK, the value texts') is for the spreadsheets' SI value. Throws
// naming the file and the reason.
void writeTable(const recording::MeasurementTable& table, files::TableFileFormat format,
                const Destination& destination, const text::TimeTextFormat& timeFormat,
                const std::string& decimalSep);

}  // namespace irx::cli
