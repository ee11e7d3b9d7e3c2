/*
 * Replays reports without waiting, on a simulated clock that moves as if the waits had happened.
 * run() takes a report, lets advanceTo() run the ticks due before it, hands it to the session and
 * works out the earliest next read from the returned step. The clock is set before each tick and
 * read, so code called from there that asks it sees that moment.
 */
#include "session/unpaced_replay.h"

#include <algorithm>

#include "link/bridge_feed.h"
#include "link/link_control.h"
#include "recording/record_date.h"

namespace irx::session {

recording::ClockReading ReplayClock::reading() const {
    constexpr std::int64_t kDay = recording::kMillisecondsPerDay;
    // The sum may pass midnight: 86399000 plus 2000 elapsed gives 1000 on the next day. Without a
    // start day the time still wraps and the day stays empty.
    const std::int64_t ms = start_.msOfDay + elapsed_.count();
    recording::ClockReading now{static_cast<std::int32_t>(ms % kDay), std::nullopt};
    if (start_.day) {
        const std::int64_t day = *start_.day + ms / kDay;
        // A replay that would run past the calendar's last day keeps the last day.
        now.day = static_cast<std::int32_t>(std::min<std::int64_t>(day, recording::kLastRecordDay));
    }
    return now;
}

UnpacedReplay::UnpacedReplay(MeterSession& session, ReplayClock& clock, Hooks hooks)
    : session_(session),
      clock_(clock),
      hooks_(std::move(hooks)),
      nextSamplingTick_(clock.elapsed() + recording::kSamplingTick) {}

std::optional<UnpacedReplay::Duration> UnpacedReplay::advanceTo(Duration to,
                                                                std::optional<Duration> limit) {
    Duration readAt = std::max(to, clock_.elapsed());
    // Whatever is due at the moment of a read happens before it.
    for (;;) {
        const Duration nextTick =
            nextWatchdogTick_ ? std::min(nextSamplingTick_, *nextWatchdogTick_) : nextSamplingTick_;
        // The limit is exclusive: a tick that falls exactly on it does not run.
        if (nextTick > readAt || (limit && nextTick >= *limit))
            break;
        clock_.setElapsed(nextTick);
        // When both ticks coincide, sampling goes first and the watchdog follows on the next pass,
        // at the same clock time.
        if (nextTick == nextSamplingTick_) {
            nextSamplingTick_ += recording::kSamplingTick;
            if (hooks_.samplingTick)
                hooks_.samplingTick();
            continue;
        }
        // With a 1000 ms interval and the last frame at 0, a read due at 1500 finds the reader
        // released at 1000 and moves to 2000, where the next toggle attaches it.
        readerAttached_ = !readerAttached_;
        *nextWatchdogTick_ += link::kWatchdogInterval;
        // Released, the reader reads again once the next tick attaches it.
        if (!readerAttached_)
            readAt = std::max(readAt, *nextWatchdogTick_);
    }
    if (limit && readAt >= *limit) {
        clock_.setElapsed(*limit);
        return std::nullopt;
    }
    clock_.setElapsed(readAt);
    return readAt;
}

UnpacedReplay::Duration UnpacedReplay::run(const ReportSource& next,
                                           std::optional<Duration> limit) {
    Duration due = clock_.elapsed();
    while (!hooks_.goOn || hooks_.goOn()) {
        std::optional<link::InputReport> report = next();
        if (!report)
            break;
        const std::optional<Duration> readAt = advanceTo(due, limit);
        if (!readAt)
            break;
        const ReportStep step = session_.ReadZM40(*report);
        if (step.frameDelivered)
            nextWatchdogTick_ = *readAt + link::kWatchdogInterval;
        due = *readAt + std::chrono::duration_cast<Duration>(link::BridgeFeed::kReportInterval);
        // Both waits count from the read, so the longer one decides; they do not add up.
        if (step.outcome.accepted)
            due = std::max(due, *readAt + Duration(link::kFramePause));
        if (hooks_.stepped)
            hooks_.stepped(step);
    }
    return clock_.elapsed();
}

}  // namespace irx::session
