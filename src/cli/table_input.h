#pragma once

#include <string>

#include "text/time_text.h"
#include "recording/measurement_table.h"

namespace irx::cli {

// Loads a table file for a command; a file that does not load throws std::runtime_error naming
// the file and the reason (the window's outcome boxes have no place here).
recording::MeasurementTable loadTableFile(const std::string& input,
                                          const text::TimeTextFormat& timeFormat);

}  // namespace irx::cli
