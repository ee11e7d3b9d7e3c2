#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "files/table_file_job.h"
#include "recording/measurement_table.h"
#include "results/test_finder.h"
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

// saveTable's work on a thread of its own, writing `records` (a snapshot of the table); the
// job keeps what it would tell.
std::unique_ptr<files::TableFileJob> startSaving(
    std::shared_ptr<const recording::MeasurementTable> records, const QString& fileName,
    const text::TimeTextFormat& timeFormat, std::string_view decimalSep,
    files::TableFileJob::Step step = {});

// loadTable's work on a thread of its own, into a table of the job's own that a text file's
// records add to `held` (a snapshot of the table). The tests of the loaded table are found on
// that thread too, into `found` (value texts with `decimalSep`), so that the window need not walk
// a big file's records again.
std::unique_ptr<files::TableFileJob> startLoading(
    const QString& fileName, std::shared_ptr<const recording::MeasurementTable> held,
    const text::TimeTextFormat& timeFormat, std::string_view decimalSep,
    std::shared_ptr<std::optional<results::TestFinder>> found, files::TableFileJob::Step step = {});

}  // namespace irx::app
