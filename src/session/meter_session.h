#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "decode/frame_interpreter.h"
#include "decode/reading.h"
#include "link/report_assembler.h"
#include "recording/measurement_table.h"
#include "recording/recording_policy.h"
#include "replica/replica_state.h"

namespace irx::session {

// What one call of the interpreter did, for observers such as a trace or the window.
struct FrameEvent {
    std::int64_t callNumber = 0;  // counts from 1
    decode::FrameOutcome outcome;
    bool recordAppended = false;
};

class SessionObserver {
  public:
    virtual ~SessionObserver() = default;
    virtual void frameInterpreted(const FrameEvent& event) = 0;
};

// The road of one report: reassembly, interpretation into the replica and the reading, and the
// recording policy over the measurement table. Everything runs on the caller's thread, one
// report at a time.
class MeterSession final : private link::FrameSink, private decode::ReadingRecorder {
  public:
    MeterSession(const recording::Clock& clock, decode::FrameTiming& timing,
                 std::string decimalSep);

    void ReadZM40(std::uint8_t reportId, std::span<const std::uint8_t> data) {
        assembler_.ReadZM40(reportId, data);
    }

    void setObserver(SessionObserver* observer) { observer_ = observer; }

    const replica::ReplicaState& replica() const { return replica_; }
    const decode::Reading& reading() const { return reading_; }
    recording::RecordingPolicy& policy() { return policy_; }
    const recording::RecordingPolicy& policy() const { return policy_; }
    recording::MeasurementTable& table() { return table_; }
    const recording::MeasurementTable& table() const { return table_; }
    const link::ReportAssembler& assembler() const { return assembler_; }
    const decode::FrameInterpreter& interpreter() const { return interpreter_; }

  private:
    void ShowDataZM70(std::string_view frameText) override;
    void INDataToTable(const decode::Reading& reading) override;

    replica::ReplicaState replica_;
    decode::Reading reading_;
    recording::MeasurementTable table_;
    recording::RecordingPolicy policy_;
    decode::FrameInterpreter interpreter_;
    link::ReportAssembler assembler_;
    SessionObserver* observer_ = nullptr;
    std::int64_t calls_ = 0;
    bool appended_ = false;
};

// A FrameTiming for places without a watchdog (the command line, benchmarks, tests).
class NoFrameTiming final : public decode::FrameTiming {
  public:
    void restartWatchdog() override {}
};

}  // namespace irx::session
