// The tests of a live session, found as the meter's frames are recorded: each reading's time is
// the meter's own timer, and the timer going back starts a new test.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "decode/display_builder.h"
#include "decode/reading.h"
#include "link/cable_reports.h"
#include "link/capture_file.h"
#include "link/simulated_meter.h"
#include "recording/recording_policy.h"
#include "results/test_figures.h"
#include "session/meter_display.h"
#include "session/meter_session.h"
#include "session/test_status.h"

namespace irx::session {
namespace {

using replica::Element;
namespace text = decode::text;

struct FixedClock final : recording::Clock {
    std::int32_t msOfDay() const override { return 10 * 3600 * 1000; }
};

void send(MeterSession& session, const std::vector<link::InputReport>& reports) {
    for (const link::InputReport& report : reports)
        session.ReadZM40(report);
}

// A 1000 V continuous insulation display at `seconds` on the meter's timer.
decode::MeterDisplay insulationAt(int seconds, std::string_view gigaohms) {
    decode::MeterDisplay d;
    d.light(Element::IGPower);
    decode::setTestVoltage(d, 1000);
    decode::setTimer(d, seconds / 60, seconds % 60);
    decode::setMainReading(d, gigaohms);
    d.light(Element::Labgo1);
    return d;
}

TEST(MeterTimer, ReadsTheMinutesAndSecondsTheReplicaShows) {
    const FixedClock clock;
    MeterSession session(clock, ".");
    send(session, link::cableReportsFor(decode::FrameEncoder::encode(insulationAt(754, "1.234"))));
    EXPECT_EQ(meterTimerSeconds(session.replica()), 12 * 60 + 34);

    decode::MeterDisplay volts;  // a voltage shows no timer
    volts.light(Element::labdc);
    volts.light(Element::Labv);
    decode::setMainReading(volts, "12.00");
    send(session, link::cableReportsFor(decode::FrameEncoder::encode(volts)));
    EXPECT_EQ(meterTimerSeconds(session.replica()), std::nullopt);
}

// The same range and mode twice, the timer starting again from zero: two tests, each timed by
// the meter (a frame a second here, so the last reading of each stands at its last second).
TEST(LiveTests, TheMetersTimerGoingBackStartsANewTest) {
    const FixedClock clock;
    MeterSession session(clock, ".");
    for (int run : {20, 10}) {
        for (int s = 0; s <= run; ++s)
            send(session,
                 link::cableReportsFor(decode::FrameEncoder::encode(insulationAt(s, "2.000"))));
    }
    const auto& tests = session.tests().tests();
    ASSERT_EQ(tests.size(), 2U);
    EXPECT_EQ(tests[0].durationMs, 20'000);
    EXPECT_EQ(tests[1].durationMs, 10'000);
    EXPECT_EQ(tests[1].firstRow, tests[0].firstRow + tests[0].rowCount);
    // R(15 s) of the first: the reading at 15 s on the meter's timer, 2.000 GΩ.
    ASSERT_TRUE(tests[0].r15s);
    EXPECT_DOUBLE_EQ(tests[0].r15s->ohms, 2e9);
    EXPECT_FALSE(tests[1].r15s) << "the second stopped at 10 s";
    EXPECT_EQ(runningTestText(session.tests()),
              "Test 2 0:10: R(1 min) \xE2\x80\x93, DAR \xE2\x80\x93, PI \xE2\x80\x93");

    // A load replaces what the road found: the tests come from the table alone then.
    session.refindTests();
    EXPECT_EQ(session.tests().tests().size(), 1U)
        << "without the meter's timer and with one time of day, one run is one test";
    EXPECT_EQ(runningTestText(session.tests()), "") << "a loaded table's last test is complete";
}

// The simulated meter's whole session through the road: one test per phase of insulation, the
// timed and the PI test apart although both run at 1000 V, and the meter's own PI picked up.
void expectTheDemoSessionsTests(MeterSession& session) {
    const auto& tests = session.tests().tests();
    const std::vector<std::pair<std::string_view, results::TestMode>> expected = {
        {text::kFunctionIr500, results::TestMode::Continuous},
        {text::kFunctionIr1000, results::TestMode::Continuous},
        {text::kFunctionIr2500, results::TestMode::Continuous},
        {text::kFunctionIr5000, results::TestMode::Continuous},
        {text::kFunctionIr1000, results::TestMode::Timed},
        {text::kFunctionIr1000, results::TestMode::Pi},
        {text::kFunctionIr500, results::TestMode::Comp},
        {text::kFunctionIr1000, results::TestMode::Comp},
    };
    ASSERT_EQ(tests.size(), expected.size());
    for (std::size_t i = 0; i < tests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tests[i].function, expected[i].first);
        EXPECT_EQ(tests[i].mode, expected[i].second);
    }

    // The first phase runs 30 s: its timer's last second is 29, and R(15 s) is the curve
    // 6.8 GΩ − 6.45 GΩ · e^(−t/10) at a frame showing 15 s on the timer, t = 15.0 or 15.5 s:
    // 6.8 − 6.45 · 0.22313 = 5.361 and 6.8 − 6.45 · 0.21225 = 5.431 GΩ.
    EXPECT_EQ(tests[0].durationMs, 29'000);
    ASSERT_TRUE(tests[0].r15s);
    EXPECT_GE(tests[0].r15s->ohms, 5.36e9);
    EXPECT_LE(tests[0].r15s->ohms, 5.44e9);
    EXPECT_FALSE(tests[0].r60s) << "a 30-s test has no R(1 min)";

    // The PI phase is a whole PI test: 600 s of readings on the curve 7.2 GΩ − 6.6 GΩ · e^(−t/τ),
    // τ = 604/3 = 201.33 s, then 4 s of the meter's PI, R(600) / R(60) = 6.8648 / 2.3009 = 2.984.
    // The readings in force, each the later frame of its second on the meter's timer:
    // R(30 s) = R(30.5) = 7.2 − 6.6 · 0.85964 = 1.528 GΩ, R(1 min) = R(60.5) = 2.313 GΩ,
    // R(10 min) = R(599.5), timer 9:59 (at 10:00 the meter shows its PI) = 6.864 GΩ.
    // DAR = 2.313 / 1.528 = 1.514, PI = 6.864 / 2.313 = 2.968.
    const results::TestFigures& pi = tests[5];
    ASSERT_TRUE(pi.meterPi);
    EXPECT_DOUBLE_EQ(*pi.meterPi, 2.984);
    EXPECT_EQ(pi.readings, 1200U) << "its 8 frames of the ratio are no readings";
    ASSERT_TRUE(pi.r30s && pi.r60s && pi.r600s);
    EXPECT_DOUBLE_EQ(pi.r30s->ohms, 1.528e9);
    EXPECT_DOUBLE_EQ(pi.r60s->ohms, 2.313e9);
    EXPECT_DOUBLE_EQ(pi.r600s->ohms, 6.864e9);
    EXPECT_NEAR(results::dar(pi)->value, 1.514, 0.0005);
    EXPECT_NEAR(results::polarizationIndex(pi)->value, 2.968, 0.0005);

    // The same tests from the table alone, as a saved file gives them: the ratio is recorded
    // under "GΩ" there, and known by its fall below half of the reading before it. (All records
    // here have one time of day, so only the tests and the meter's PI are compared.)
    const std::size_t live = tests.size();
    session.refindTests();
    const auto& fromTable = session.tests().tests();
    ASSERT_EQ(fromTable.size(), live);
    ASSERT_TRUE(fromTable[5].meterPi);
    EXPECT_DOUBLE_EQ(*fromTable[5].meterPi, 2.984);
    EXPECT_EQ(fromTable[5].readings, 1200U);
}

TEST(LiveTests, TheSimulatedMetersSessionGivesATestPerInsulationPhase) {
    const FixedClock clock;
    MeterSession session(clock, ".");
    const link::SimulatedMeter meter;
    for (std::int64_t n = 0; n < meter.frameCount(); ++n)
        send(session, meter.reportsForFrame(n));
    expectTheDemoSessionsTests(session);
}

// The shipped capture of that session, replayed report by report, gives the same tests.
TEST(LiveTests, AReplayedCaptureGivesTheSameTests) {
    std::ifstream in(IRX_SOURCE_DIR "/data/demo-session.capture");
    ASSERT_TRUE(in.is_open());
    link::CaptureReader capture(in);
    const FixedClock clock;
    MeterSession session(clock, ".");
    while (const std::optional<link::InputReport> report = capture.next())
        session.ReadZM40(*report);
    expectTheDemoSessionsTests(session);
}

}  // namespace
}  // namespace irx::session
