#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/input_report.h"
#include "recording/recording_policy.h"
#include "session/meter_session.h"

namespace irx::session {

// The time a record is stamped with on a replay that does not wait: the PC's date and time when
// the replay started, moved on by the time the paced replay would have taken to get there.
class ReplayClock final : public recording::Clock {
  public:
    explicit ReplayClock(recording::ClockReading start) : start_(start) {}

    void setElapsed(std::chrono::milliseconds elapsed) { elapsed_ = elapsed; }
    std::chrono::milliseconds elapsed() const { return elapsed_; }

    std::int32_t msOfDay() const override { return reading().msOfDay; }
    recording::ClockReading reading() const override;

  private:
    recording::ClockReading start_;
    std::chrono::milliseconds elapsed_{0};
};

// A capture's road without its waits: each report goes through the session at the moment the
// paced replay reads it, and the sampling timer ticks on that same time, so the records are the
// ones the paced replay makes, with the times it would give them. The moments follow the link's
// pacing: a report every report interval, the pause after an accepted frame, and the frame
// watchdog, which releases the reader a second after the last frame and attaches it again a
// second later, on and on until a frame comes. A released reader reads nothing, and a capture
// loses no report meanwhile.
class UnpacedReplay {
  public:
    using Duration = std::chrono::milliseconds;
    // The next report of the capture, or nothing at its end.
    using ReportSource = std::function<std::optional<link::InputReport>()>;

    struct Hooks {
        // Each report's step, after the session took it.
        std::function<void(const ReportStep&)> stepped;
        // The sampling timer's tick (recording::kSamplingTick after the start, and on).
        std::function<void()> samplingTick;
        // Asked before each report: false ends the replay there.
        std::function<bool()> goOn;
    };

    UnpacedReplay(MeterSession& session, ReplayClock& clock, Hooks hooks);

    // Plays the whole capture, or until `goOn` says stop or `limit` of replay time has passed.
    // Returns the replay time at the end.
    Duration run(const ReportSource& next, std::optional<Duration> limit = std::nullopt);

  private:
    // Moves the clock to `to`, ticking the sampling timer and the watchdog on the way; returns
    // when the reader reads at the earliest, which the watchdog may have put later, or nothing
    // when that is not before `limit` (the clock then stands at the limit).
    std::optional<Duration> advanceTo(Duration to, std::optional<Duration> limit);

    MeterSession& session_;
    ReplayClock& clock_;
    Hooks hooks_;
    Duration nextSamplingTick_;
    std::optional<Duration> nextWatchdogTick_;
    bool readerAttached_ = true;
};

}  // namespace irx::session
