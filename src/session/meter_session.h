#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "decode/frame_interpreter.h"
#include "decode/reading.h"
#include "link/link_control.h"
#include "link/report_assembler.h"
#include "recording/measurement_table.h"
#include "recording/recording_policy.h"
#include "replica/replica_state.h"
#include "results/test_finder.h"

namespace irx::session {

// What one input report did on its way through the road.
struct ReportStep {
    bool frameDelivered = false;   // the report completed a frame, which was interpreted
    std::int64_t frameNumber = 0;  // of that frame, counting from 1; 0 when none
    decode::FrameOutcome outcome;  // what the interpreter made of it
    bool recordAppended = false;   // the recording policy appended the reading to the table

    // What the link does after the report: restart the watchdog for a frame, hold the reader
    // back after an accepted one.
    link::ReportHandled forLink() const {
        return {.frameDelivered = frameDelivered, .frameAccepted = outcome.accepted};
    }
};

// The road of one report, composed once for the window, the command line, the tests and the
// benches: reassembly, interpretation into the replica and the reading, and the recording
// policy over the measurement table. It only returns what happened; whoever called it draws,
// journals or prints. Everything runs on the caller's thread, one report at a time.
class MeterSession final {
  public:
    MeterSession(const recording::Clock& clock, std::string decimalSep);

    ReportStep ReadZM40(std::uint8_t reportId, std::span<const std::uint8_t> data);
    ReportStep ReadZM40(const link::InputReport& report) {
        return ReadZM40(report.reportId, report.data);
    }
    // Interprets a frame text as if the cable had delivered it (decoding tools and tests).
    ReportStep ShowDataZM70(std::string_view frameText);

    // The link's report handler for this road: each report goes through ReadZM40, `observe`
    // (when given) sees each step that delivered a frame, and the link learns what to do next.
    link::ReportHandler reportHandler(std::function<void(const ReportStep&)> observe = {});

    const replica::ReplicaState& replica() const { return replica_; }
    const decode::Reading& reading() const { return reading_; }
    recording::RecordingPolicy& policy() { return policy_; }
    const recording::RecordingPolicy& policy() const { return policy_; }
    recording::MeasurementTable& table() { return table_; }
    const recording::MeasurementTable& table() const { return table_; }
    const link::ReportAssembler& assembler() const { return assembler_; }
    const decode::FrameInterpreter& interpreter() const { return interpreter_; }

    // The insulation tests of the table, found as records are appended on this road: each
    // record's time into its test is the meter's own timer where the display shows one.
    const results::TestFinder& tests() const { return *tests_; }
    // The table changed other than by this road (a file loaded, records deleted or restored):
    // the tests are found again from its records, and the last of them is complete.
    void refindTests();
    // The same for a table whose first `rowsFound` records `found` has already been given (a
    // loaded file walked on the loading thread): the rest are added, then the last test closes.
    void refindTests(results::TestFinder found, std::size_t rowsFound);

  private:
    replica::ReplicaState replica_;
    decode::Reading reading_;
    recording::MeasurementTable table_;
    recording::RecordingPolicy policy_;
    decode::FrameInterpreter interpreter_;
    link::ReportAssembler assembler_;
    std::optional<results::TestFinder> tests_;
    std::int64_t frames_ = 0;
};

}  // namespace irx::session
