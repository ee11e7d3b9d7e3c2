#pragma once

#include <string>
#include <string_view>

#include "decode/reading.h"
#include "replica/replica_state.h"

namespace irx::decode {

// The link side of a frame: the watchdog that every interpreted frame restarts, and the pause
// after the replica's reset that paces frames (the link keeps it off the GUI thread).
class FrameTiming {
  public:
    virtual ~FrameTiming() = default;
    virtual void restartWatchdog() = 0;
    virtual void paceFrame() {}
};

// Where a reading goes when the main display shows a digit: the recording policy.
class ReadingRecorder {
  public:
    virtual ~ReadingRecorder() = default;
    virtual void INDataToTable(const Reading& reading) = 0;
};

struct FrameOutcome {
    bool accepted = false;         // the terminator held and the replica took the frame
    bool recordRequested = false;  // INDataToTable was called
};

// Turns frame texts into the replica's state and the current reading (ShowDataZM70). The order
// of its steps is part of its meaning: later assignments overwrite earlier ones.
class FrameInterpreter {
  public:
    // decimalSep: the locale's decimal separator (GBK bytes), put after a digit whose point is lit.
    FrameInterpreter(replica::ReplicaState& replica, Reading& reading, FrameTiming& timing,
                     ReadingRecorder& recorder, std::string decimalSep);

    FrameOutcome ShowDataZM70(std::string_view frameText);

    const std::string& decimalSep() const { return decimalSep_; }

  private:
    replica::ReplicaState& replica_;
    Reading& reading_;
    FrameTiming& timing_;
    ReadingRecorder& recorder_;
    std::string decimalSep_;
};

}  // namespace irx::decode
