#pragma once

#include <cstdint>

#include "recording/measurement_table.h"
#include "report/data_report_preview.h"

class QWidget;

namespace irx::recording {
class MeasurementModel;
}

namespace irx::report {

// What the print button does (MajPrintClick):
// 1. takes the table's record count and works out `dataReportPages` from it;
// 2. suspends the grid's display (`grid` may be null), so that it does not follow the report;
// 3. shows the report's preview over `window` and waits until the user closes it, while the
//    event loop runs on, so recording goes on behind the preview;
// 4. resumes the grid, also when an error ends the wait, and has all of `window` repainted.
// Errors of building the preview propagate to the caller after the grid is resumed.
void openDataReportPreview(QWidget* window, const recording::MeasurementTable& table,
                           recording::MeasurementModel* grid, std::int32_t& dataReportPages,
                           DataReportOptions options = {});

}  // namespace irx::report
