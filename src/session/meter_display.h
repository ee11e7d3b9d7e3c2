#pragma once

#include <optional>

#include "replica/replica_state.h"

namespace irx::session {

// The meter's own test timer as the replica shows it (mm:ss under "min : sec"), in seconds;
// none when the display shows no timer or its digits are not all numbers.
std::optional<int> meterTimerSeconds(const replica::ReplicaState& replica);

// Whether the main reading shows a unit (V, Ω, MΩ, GΩ). The meter's own PI is a ratio shown
// without one, though the reading keeps the unit of the frame before.
bool readingShowsUnit(const replica::ReplicaState& replica);

}  // namespace irx::session
