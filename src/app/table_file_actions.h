#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::app {

// Saves the table under the name the user chose and tells the outcome through the dialogs: a table
// XML file that cannot be written in the standard error box, the other formats in a plain message.
// `decimalSep` is the one the window's value texts are written with (the spreadsheet exports read
// the numbers with it); empty for the locale's. True when the file was written.
bool saveTable(const recording::MeasurementTable& table, const QString& fileName,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs,
               std::string_view decimalSep = {});

// Loads the chosen file into the table; a failure shows "Failed to Load File!", a spreadsheet
// export says that it cannot be opened. True when the whole file was read.
bool loadTable(const QString& fileName, recording::MeasurementTable& table,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs);

}  // namespace irx::app
