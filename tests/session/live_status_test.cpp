/*
 * Checks what LiveStatus reports for a status line: the record count, the sampling countdown, the
 * unsaved count and the state of the link. Tables of cases cover number and time formatting,
 * recording snapshots and the frame rate, while the fixture's tests walk one status through cable,
 * attach and frame events. Time moves only when a test changes the manual clock, so ages and rates
 * come out exact without waiting. A frame's age comes from that clock, but the time named for a
 * stale link comes from the stamp passed with the frame.
 */
#include "session/live_status.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "recording/measurement_table.h"
#include "recording/recording_policy.h"
#include "manual_clock.h"
#include "scoped_locale.h"

namespace irx::session {
namespace {

using namespace std::chrono_literals;

using FakeSteadyClock = test::ManualClock;

// Milliseconds since midnight: at(14, 5, 9, 999) is 50 709 999. Nothing is range-checked, so
// at(24, 0, 0) gives 86 400 000, one past the day's last millisecond, which serves as an
// out-of-range input.
constexpr std::int32_t at(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

TEST(GroupedCount, GroupsThreeDigitsWithABlank) {
    // 999 and 1000 sit on either side of the first blank, and -999 shows that the sign does not
    // count as a digit. The smallest int64 has no positive counterpart, so grouping that simply
    // negates its input would overflow there.
    struct Case {
        std::int64_t n;
        const char* text;
    } const cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1 000"},
        {1234, "1 234"},
        {100000, "100 000"},
        {10'000'000, "10 000 000"},
        {-1234, "-1 234"},
        {-999, "-999"},
        {std::numeric_limits<std::int64_t>::max(), "9 223 372 036 854 775 807"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupedCount(c.n), c.text) << c.n;
}

TEST(TimeOfDayText, IsA24HourClockThatStaysWithinTheDay) {
    // Values outside the day are held at its ends: 24:00:00 reads as the last second and -1 as
    // midnight, rather than wrapping round.
    struct Case {
        std::int32_t ms;
        const char* text;
    } const cases[] = {
        {0, "00:00:00"},
        {at(14, 5, 9, 999), "14:05:09"},  // seconds are cut, not rounded up
        {at(23, 59, 59, 999), "23:59:59"},
        {at(24, 0, 0), "23:59:59"},
        {-1, "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeOfDayText(c.ms), c.text) << c.ms;
}

// The recording fields for what the table and the policy stand at.
TEST(LiveStatusRecording, SaysCountLimitIntervalAndUnsaved) {
    // The snapshot's values are, in order: rows in the table, next record number, limit, whether
    // interval sampling is on, seconds left, and unsaved records. The limit counts as reached once
    // the next number exceeds it, so 1000 of 1000 is reached and 999 is not. The short "n of
    // limit" form needs the next number to be the count plus one; otherwise the text names both.
    struct Case {
        const char* what;
        RecordingSnapshot recording;
        const char* records;
        const char* interval;
        const char* unsaved;
    } const cases[] = {
        {"start-up", {0, 1, 10000, false, 0, 0}, "0 of 10 000", "", ""},
        {"thousands", {1234, 1235, 10000, false, 10, 1234}, "1 234 of 10 000", "", "1 234 unsaved"},
        {"one below the limit", {999, 1000, 1000, false, 0, 1}, "999 of 1 000", "", "1 unsaved"},
        {"the limit's last record is in",
         {1000, 1001, 1000, false, 0, 0},
         "1 000 of 1 000, limit reached",
         "",
         ""},
        {"Limitless", {1234, 1235, 10'000'000, false, 0, 0}, "1 234 of 10 000 000", "", ""},
        {"a limit chosen below the next number",
         {5000, 5001, 1000, false, 0, 0},
         "5 000 of 1 000, limit reached",
         "",
         ""},
        {"a loaded file: rows that the numbering does not count",
         {20, 1, 10, false, 0, 0},
         "20 records, next No. 1, limit 10",
         "",
         ""},
        {"numbers continued past the count: the limit is reached by number, not by count",
         {51, 1001, 1000, false, 0, 0},
         "51 records, next No. 1 001, limit 1 000 reached",
         "",
         ""},
        {"one restored record below the limit",
         {1, 12, 1000, false, 0, 1},
         "1 record, next No. 12, limit 1 000",
         "",
         "1 unsaved"},
        {"interval on, counting down",
         {3, 4, 10000, true, 3, 0},
         "3 of 10 000",
         "Next sample in 3 s",
         ""},
        {"interval on, a long wait",
         {3, 4, 10000, true, 12345, 0},
         "3 of 10 000",
         "Next sample in 12 345 s",
         ""},
        {"interval on, counted down",
         {3, 4, 10000, true, 0, 0},
         "3 of 10 000",
         "Next sample due",
         ""},
        {"interval on, a pasted negative value never counts down",
         {3, 4, 10000, true, -2, 0},
         "3 of 10 000",
         "Sampling held: interval below 0",
         ""},
        {"interval off: the countdown stands still and says nothing",
         {3, 4, 10000, false, 7, 0},
         "3 of 10 000",
         "",
         ""},
    };
    FakeSteadyClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new status for each case, so that no text can be left over from the snapshot before.
        LiveStatus status(clock);
        status.setRecording(c.recording);
        const StatusTexts texts = status.texts();
        EXPECT_EQ(texts.records, c.records);
        EXPECT_EQ(texts.interval, c.interval);
        EXPECT_EQ(texts.unsaved, c.unsaved);
    }
}

// The policy's own word on when it stops: the snapshot must agree with it at the limit.
TEST(LiveStatusRecording, LimitReachedExactlyWhenThePolicyStopsAppending) {
    // Holds the time of day at 09:00:00, so the records do not depend on when the test runs.
    struct StillClock final : recording::Clock {
        std::int32_t msOfDay() const override { return at(9, 0, 0); }
    } recordClock;
    recording::MeasurementTable table;
    recording::RecordingPolicy policy(table, recordClock);
    policy.setRecordLimit(3);
    FakeSteadyClock clock;
    LiveStatus status(clock);
    // With a limit of 3, readings 0 to 2 are appended and 3 and 4 are refused, so both sides of
    // the limit are tried, and the refusal more than once.
    for (int i = 0; i < 5; ++i) {
        status.setRecording(snapshotOf(policy, table, table.size()));
        // Asked before the append, because the status must foretell what the policy does with the
        // next reading. After the third append the answer would already have changed.
        const bool reachedBefore = status.limitReached();
        const bool appended = policy.INDataToTable({"1.234", "G", "IR", "Timed"});
        EXPECT_EQ(reachedBefore, !appended) << "reading " << i;
    }
    status.setRecording(snapshotOf(policy, table, 3));
    EXPECT_EQ(status.texts().records, "3 of 3, limit reached");
    EXPECT_EQ(status.texts().unsaved, "3 unsaved");

    policy.setRecordLimit(recording::RecordLimitItem::set1k);  // a higher limit lets it go on
    status.setRecording(snapshotOf(policy, table, 3));
    EXPECT_EQ(status.texts().records, "3 of 1 000");

    policy.setSamplingInterval(true);
    policy.RecordSITimeChange("4");
    // One tick takes the interval of 4 s down to the 3 s expected below.
    policy.SampInterTimeTimer();
    status.setRecording(snapshotOf(policy, table, 0));
    EXPECT_EQ(status.texts().interval, "Next sample in 3 s");
}

class LiveStatusLink : public ::testing::Test {
  protected:
    // A frame now, stamped with the time of day the clock would show.
    void frame() { status.frameInterpreted(msOfDay + static_cast<std::int32_t>(elapsedMs())); }
    void advance(std::chrono::milliseconds by) { clock.t += by; }
    std::int64_t elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.t - start).count();
    }
    std::string link() const { return status.texts().link; }

    // Declared before start and status, since members are initialised in declaration order and
    // both of those use the clock.
    FakeSteadyClock clock;
    const std::chrono::steady_clock::time_point start = clock.t;
    const std::int32_t msOfDay = at(14, 5, 9);
    LiveStatus status{clock};
};

// One pass through the link's states in the order a user meets them; each step builds on the state
// and clock left by the one before.
TEST_F(LiveStatusLink, GoesFromNoCableToLiveToStaleAndBack) {
    EXPECT_EQ(link(), "No cable");
    status.setCablePresent(true);
    EXPECT_EQ(link(), "Not connected");
    status.setAttached(true);
    EXPECT_EQ(status.liveness(), Liveness::Waiting);
    EXPECT_EQ(link(), "Connected, waiting for frames");
    advance(10s);
    EXPECT_EQ(link(), "Connected, waiting for frames") << "waiting never turns stale by itself";
    EXPECT_FALSE(status.replicaStale()) << "the start-up picture is no reading";

    // Five frames 500 ms apart span four gaps, 2 s in all, hence 2.0 frames/s. The loop also
    // advances after the last frame, which the step back below undoes.
    for (int i = 0; i < 5; ++i) {
        frame();
        advance(500ms);
    }
    advance(-500ms);  // now at the fifth frame, 14:05:21
    EXPECT_EQ(link(), "Live, 2.0 frames/s");
    EXPECT_FALSE(status.replicaStale());

    // Pins the limit to the millisecond: a frame 2999 ms old is still live, one 3000 ms old is
    // not.
    advance(2999ms);
    EXPECT_EQ(status.liveness(), Liveness::Live);
    EXPECT_FALSE(status.replicaStale());
    advance(1ms);
    EXPECT_EQ(link(), "No frames since 14:05:21");
    EXPECT_TRUE(status.replicaStale());
    advance(1h);
    EXPECT_EQ(link(), "No frames since 14:05:21") << "the time of the last frame, not of now";

    frame();
    EXPECT_EQ(link(), "Live") << "one frame in the window gives no rate";
    EXPECT_FALSE(status.replicaStale());
    advance(500ms);
    frame();
    EXPECT_EQ(link(), "Live, 2.0 frames/s");
}

TEST_F(LiveStatusLink, ReleasedAfterFramesTheReplicaIsStaleAtOnce) {
    status.setCablePresent(true);
    status.setAttached(true);
    frame();
    status.setAttached(false);
    EXPECT_EQ(link(), "Not connected");
    EXPECT_TRUE(status.replicaStale()) << "the user ended the link: the reading is no longer live";

    // Connecting again waits for frames of its own; the old reading stays faded meanwhile.
    status.setAttached(true);
    EXPECT_EQ(link(), "Connected, waiting for frames");
    // Three seconds would make a live link stale, but this connection has had no frame, so it goes
    // on waiting. The replica still shows the earlier connection's reading and stays stale.
    advance(3s);
    EXPECT_EQ(link(), "Connected, waiting for frames");
    EXPECT_TRUE(status.replicaStale());
    frame();
    // The earlier frame is 3 s old and so still inside the five-second window. If attaching kept
    // it, one gap in 3 s would show as 0.3 frames/s.
    EXPECT_EQ(link(), "Live") << "the last connection's frame gives no rate to this one";
    EXPECT_FALSE(status.replicaStale());
}

TEST_F(LiveStatusLink, ACableThatGoesAwayIsSaidFirst) {
    status.setCablePresent(true);
    status.setAttached(true);
    frame();
    // The status is still attached here, so this shows that a missing cable takes precedence in
    // the text, while staleness goes on following the frame's age.
    status.setCablePresent(false);  // unplugged: the panel still reads "Disconnect"
    EXPECT_EQ(link(), "No cable");
    EXPECT_FALSE(status.replicaStale()) << "the last frame is still recent";
    advance(3s);
    EXPECT_TRUE(status.replicaStale());
}

TEST_F(LiveStatusLink, ReleasedWithoutEverAFrameTheReplicaIsNotStale) {
    status.setCablePresent(true);
    status.setAttached(true);
    // Longer than the 3 s that would age a frame, so only the lack of any frame keeps the replica
    // from being stale.
    advance(5s);
    status.setAttached(false);
    EXPECT_FALSE(status.replicaStale());
}

TEST_F(LiveStatusLink, AttachingTwiceInARowKeepsTheFramesOfThisConnection) {
    status.setCablePresent(true);
    status.setAttached(true);
    frame();
    status.setAttached(true);  // the window polls the panel again: no new connection
    EXPECT_EQ(status.liveness(), Liveness::Live);
}

// Frames a second over the last five seconds, from the spacing of the frames in it.
TEST_F(LiveStatusLink, RateCountsTheFramesOfTheLastFiveSeconds) {
    // The rate is gaps divided by the time they span, not frames divided by elapsed time: two gaps
    // of 1000 ms give 1.0 even when asked 900 ms later. In {100, 5000} the second frame is exactly
    // 5000 ms old and already out, leaving one frame and no rate. Two frames at one moment span 0
    // ms, which gives no rate either. The 400 frames span 3990 ms, so age drops none of them, and
    // 399 / 3.99 s is 100.0.
    struct Case {
        const char* what;
        std::vector<int> gapsMs;  // before each frame after the first
        int afterLastMs;          // from the last frame to the moment asked
        const char* link;
    } const cases[] = {
        {"a frame every half second", {500, 500, 500, 500}, 0, "Live, 2.0 frames/s"},
        {"every second", {1000, 1000}, 900, "Live, 1.0 frames/s"},
        {"every third of a second", {333, 333, 334}, 0, "Live, 3.0 frames/s"},
        {"rounded to the nearest tenth: 2 in 700 ms", {350, 350}, 0, "Live, 2.9 frames/s"},
        {"frames older than five seconds drop out",
         {100, 100, 100, 6000, 1000},
         0,
         "Live, 1.0 frames/s"},
        {"only one frame left in the window", {100, 5000}, 0, "Live"},
        {"two frames at the same moment", {0}, 0, "Live"},
        {"a flood past the history's bound: 400 frames 10 ms apart", std::vector<int>(399, 10), 0,
         "Live, 100.0 frames/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's clock runs on from case to case, which is harmless because a new status
        // holds no earlier frames and only the gaps count.
        LiveStatus fresh(clock);
        fresh.setCablePresent(true);
        fresh.setAttached(true);
        fresh.frameInterpreted(msOfDay);
        for (int gap : c.gapsMs) {
            advance(std::chrono::milliseconds(gap));
            fresh.frameInterpreted(msOfDay);
        }
        advance(std::chrono::milliseconds(c.afterLastMs));
        EXPECT_EQ(fresh.texts().link, c.link);
    }
}

TEST(LiveStatusLocale, TextsDoNotFollowTheNumericLocale) {
    FakeSteadyClock clock;
    // Builds the whole status anew on each call, so the texts are formatted under the locale in
    // force at that moment. Two frames 400 ms apart give 2.5 frames/s, a rate with a decimal sign,
    // and the counts are large enough to need grouping.
    auto texts = [&clock] {
        LiveStatus status(clock);
        status.setCablePresent(true);
        status.setAttached(true);
        status.setRecording({1234567, 1234568, 10'000'000, true, 1500, 2500});
        status.frameInterpreted(at(7, 8, 9));
        clock.t += 400ms;
        status.frameInterpreted(at(7, 8, 9, 400));
        return status.texts();
    };
    const StatusTexts plain = texts();
    EXPECT_EQ(plain.link, "Live, 2.5 frames/s");
    EXPECT_EQ(plain.records, "1 234 567 of 10 000 000");
    EXPECT_EQ(plain.interval, "Next sample in 1 500 s");
    EXPECT_EQ(plain.unsaved, "2 500 unsaved");
    for (const char* locale : {"de_DE.UTF-8", "en_US.UTF-8", "zh_CN.GBK"}) {
        test::ScopedLocale scoped(locale);
        // Without this a locale that could not be entered would leave the comparison below running
        // under the old one, where it proves nothing.
        ASSERT_TRUE(scoped.entered());
        EXPECT_EQ(texts(), plain) << locale;
    }
}

}  // namespace
}  // namespace irx::session
