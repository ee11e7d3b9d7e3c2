#pragma once

#include <string>

#include "recording/measurement_table.h"
#include "session/meter_session.h"

namespace irx::cli {

// One line per interpreter call, TAB-separated: "frame", the call number, 1/0 for the
// terminator, value, unit, function, remark (UTF-8), 1/0 for a record appended, the lit
// elements (and KD while the bar panel shows) sorted by byte value, the thirteen captions.
std::string traceLine(const session::ReportStep& step, const session::MeterSession& session);

// "record", No, Value, Unit, V_Range, I_Range (UTF-8), TAB-separated; a null field is empty.
std::string recordLine(const recording::RecordView& record);

// The names of the lit elements, sorted by byte value and joined by single blanks.
std::string visibleElementNames(const replica::ReplicaState& replica);

// The thirteen digit captions in digit order, e.g. "8888000088888" at start-up.
std::string digitCaptions(const replica::ReplicaState& replica);

}  // namespace irx::cli
