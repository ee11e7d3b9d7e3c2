// A capture's road without its waits: the moments it gives each report are the paced replay's.

#include "session/unpaced_replay.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/simulated_meter.h"

namespace irx::session {
namespace {

using std::chrono::milliseconds;

// A report that carries no byte: the cable's word for "nothing now".
link::InputReport idleReport() {
    return {0, {0xF0, 0, 0, 0, 0, 0, 0, 0}};
}

struct Played {
    std::vector<std::int32_t> recordTimes;  // ms of day of each record, in order
    std::vector<std::int32_t> tickTimes;    // ms of day of each sampling tick
    milliseconds end{0};
};

// Plays `reports` from midnight of day 20000 on a fresh session.
Played play(const std::vector<link::InputReport>& reports,
            std::optional<milliseconds> limit = std::nullopt) {
    ReplayClock clock({0, 20000});
    MeterSession session(clock, ".");
    session.policy().setRecordLimit(1000);
    Played played;
    UnpacedReplay replay(session, clock,
                         {.stepped =
                              [&](const ReportStep& step) {
                                  if (step.recordAppended)
                                      played.recordTimes.push_back(clock.msOfDay());
                              },
                          .samplingTick = [&] { played.tickTimes.push_back(clock.msOfDay()); },
                          .goOn = {}});
    std::size_t next = 0;
    played.end = replay.run(
        [&]() -> std::optional<link::InputReport> {
            if (next == reports.size())
                return std::nullopt;
            return reports[next++];
        },
        limit);
    return played;
}

// Frames of the simulated meter, each as the cable sends it: three reports of seven bytes, the
// line end, then the idle report that ends the frame.
std::vector<link::InputReport> meterFrames(int first, int count) {
    const link::SimulatedMeter meter;
    std::vector<link::InputReport> reports;
    for (int n = first; n < first + count; ++n) {
        for (link::InputReport& r : meter.reportsForFrame(n))
            reports.push_back(std::move(r));
    }
    return reports;
}

TEST(UnpacedReplay, PacesReportsAndHoldsTheReaderAfterEachAcceptedFrame) {
    // A report every 8 ms; the fifth ends the frame (record at 32 ms), then the reader waits
    // 500 ms: a frame every 4 × 8 + 500 = 532 ms.
    const Played played = play(meterFrames(0, 3));
    EXPECT_EQ(played.recordTimes, (std::vector<std::int32_t>{32, 564, 1096}));
    EXPECT_EQ(played.tickTimes, (std::vector<std::int32_t>{1000}));
}

TEST(UnpacedReplay, TheWatchdogReleasesAndAttachesTheReaderWhileNoFrameComes) {
    // Three frames (the last at 1096 ms), 200 idle reports, one more frame. The watchdog ticks a
    // second after the last frame (2096) and releases the reader, attaches it at 3096, releases
    // it at 4096 and attaches it at 5096. Idle reports are read from 1596 on every 8 ms while
    // attached: 63 before 2096, 125 from 3096 before 4096, the last 12 from 5096 to 5184; the
    // next frame's reports follow at 5192 to 5224, where it is recorded.
    std::vector<link::InputReport> reports = meterFrames(0, 3);
    reports.insert(reports.end(), 200, idleReport());
    const std::vector<link::InputReport> last = meterFrames(3, 1);
    reports.insert(reports.end(), last.begin(), last.end());

    const Played played = play(reports);
    EXPECT_EQ(played.recordTimes, (std::vector<std::int32_t>{32, 564, 1096, 5224}));
    EXPECT_EQ(played.tickTimes, (std::vector<std::int32_t>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(played.end, milliseconds(5224));
}

TEST(UnpacedReplay, StopsAtTheTimeLimitWithTheClockThere) {
    // The third frame would be recorded at 1096 ms; a limit of 1 s ends the replay before it,
    // after the tick at 1000 ms... which is at the limit and so not reached.
    const Played played = play(meterFrames(0, 3), milliseconds(1000));
    EXPECT_EQ(played.recordTimes, (std::vector<std::int32_t>{32, 564}));
    EXPECT_TRUE(played.tickTimes.empty());
    EXPECT_EQ(played.end, milliseconds(1000));
}

TEST(ReplayClock, CarriesTheTimeOfDayIntoTheNextDay) {
    ReplayClock clock({recording::kMillisecondsPerDay - 100, 20000});
    clock.setElapsed(milliseconds(250));
    const recording::ClockReading reading = clock.reading();
    EXPECT_EQ(reading.msOfDay, 150);
    EXPECT_EQ(reading.day, 20001);

    ReplayClock undated({1000, std::nullopt});
    undated.setElapsed(milliseconds(recording::kMillisecondsPerDay));
    EXPECT_EQ(undated.reading().msOfDay, 1000);
    EXPECT_FALSE(undated.reading().day);
}

}  // namespace
}  // namespace irx::session
