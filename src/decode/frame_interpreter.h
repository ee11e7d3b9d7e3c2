#pragma once

#include <string>
#include <string_view>

#include "decode/reading.h"
#include "replica/replica_state.h"

namespace irx::decode {

// What one frame did. The caller acts on it: the link restarts its watchdog for every frame and
// holds the reader back after an accepted one; the recording policy takes the reading when the
// main display shows a digit.
struct FrameOutcome {
    bool accepted = false;         // the terminator held and the replica took the frame
    bool recordRequested = false;  // the main display shows a digit: the reading is to be recorded

    bool operator==(const FrameOutcome&) const = default;
};

// Turns frame texts into the replica's state and the current reading (ShowDataZM70). The order
// of its steps is part of its meaning: later assignments overwrite earlier ones.
class FrameInterpreter {
  public:
    // decimalSep: the locale's decimal separator (GBK bytes), put after a digit whose point is lit.
    FrameInterpreter(replica::ReplicaState& replica, Reading& reading, std::string decimalSep);

    FrameOutcome ShowDataZM70(std::string_view frameText);

    const std::string& decimalSep() const { return decimalSep_; }

  private:
    replica::ReplicaState& replica_;
    Reading& reading_;
    std::string decimalSep_;
};

}  // namespace irx::decode
