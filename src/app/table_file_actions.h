#pragma once

#include <QString>
#include <vector>

#include "app/dialogs.h"
#include "files/time_text.h"
#include "recording/measurement_table.h"

namespace irx::app {

// Saves the table under the name the user chose, the text header following the grid's column
// order, and tells the outcome through the dialogs. True when the file was written.
bool saveTable(const recording::MeasurementTable& table, const QString& fileName,
               const std::vector<recording::Field>& columns,
               const files::TimeTextFormat& timeFormat, Dialogs& dialogs);

// Loads the chosen file into the table; a failure shows "Failed to Load File!". True when the
// whole file was read.
bool loadTable(const QString& fileName, recording::MeasurementTable& table,
               const files::TimeTextFormat& timeFormat, Dialogs& dialogs);

}  // namespace irx::app
