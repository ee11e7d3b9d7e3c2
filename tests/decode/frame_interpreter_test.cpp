// The interpreter as a whole: the example frame end to end, rejected frames, the record
// condition and what it asks of the link.

#include "decode/frame_interpreter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "interpreter_rig.h"

namespace irx::decode::testing {
namespace {

using enum Element;

std::set<std::string> plusScenery(std::set<std::string> names) {
    names.insert(kScenery.begin(), kScenery.end());
    return names;
}

TEST(ExampleFrame, GivesTheReadingOfItsDisplay) {
    InterpreterRig rig;
    const FrameOutcome outcome = rig.show(kExampleFrame);

    EXPECT_TRUE(outcome.accepted);
    EXPECT_TRUE(outcome.recordRequested);
    EXPECT_EQ(rig.reading.value, "1.234");
    EXPECT_EQ(rig.reading.unit, "G\xA6\xB8");
    EXPECT_EQ(rig.reading.function, "IR:1000V 40G\xA6\xB8");
    EXPECT_EQ(rig.reading.remark, "Timed");
}

TEST(ExampleFrame, LightsExactlyItsElements) {
    InterpreterRig rig;
    rig.show(kExampleFrame);

    // From start-up (everything lit but CONok) the link sign flips to lit, the reset clears the
    // indicators, and the frame lights bar3..bar10, Bar0, BAR1, bar2, the battery with its three
    // bars, the timer dial, GΩ, the point after the first digit, the warning sign, the "V" of
    // the test voltage and the timer's colon with its legend. The store digit is blank.
    const std::set<std::string> expected = plusScenery(namesOf({
        CONok,   rsUSB,  Bar0,   BAR1,    bar2,    bar3,    bar4,      bar5,    bar6,
        bar7,    bar8,   bar9,   bar10,   IGPower, powerV1, powerv2,   powerv3, power,
        Labgo1,  LabelA, Point1, LabelB,  LabelC,  LabelD,  Label3,    danger,  Label7,
        Label10, Label9, Label4, H_Time1, H_Time2, Labtime, T_dPoint1, M_Time1, M_Time2,
    }));
    EXPECT_EQ(visibleNames(rig.replica), expected);
    EXPECT_TRUE(rig.replica.isBarPanelVisible());
    // Main 1234, test voltage 1000, timer 01:30; the blank store digit keeps its design "8".
    EXPECT_EQ(allCaptions(rig.replica), "1234100001308");
}

TEST(ExampleFrame, HandsTheFinalReadingToTheRecorderOnce) {
    InterpreterRig rig;
    rig.show(kExampleFrame);

    ASSERT_EQ(rig.recorder.calls.size(), 1u);
    const Reading& recorded = rig.recorder.calls[0];
    EXPECT_EQ(recorded.value, "1.234");
    EXPECT_EQ(recorded.unit, text::kUnitGOhm);
    EXPECT_EQ(recorded.function, text::kFunctionIr1000);
    EXPECT_EQ(recorded.remark, text::kRemarkTimed);
    EXPECT_EQ(rig.timing.watchdogRestarts, 1);
    EXPECT_EQ(rig.timing.paces, 1);
}

TEST(ExampleFrame, MinusSignPrefixesTheValue) {
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{8, '4'}}));

    EXPECT_EQ(rig.reading.value, "-1.234");
    EXPECT_TRUE(rig.replica.isVisible(LabelF));
    ASSERT_EQ(rig.recorder.calls.size(), 1u);
    EXPECT_EQ(rig.recorder.calls[0].value, "-1.234");
}

// The interpreter reads nothing after position 44.
TEST(ExampleFrame, TrailingCharactersAreIgnored) {
    InterpreterRig plain;
    InterpreterRig longer;
    plain.show(kExampleFrame);
    const FrameOutcome outcome = longer.show(std::string(kExampleFrame) + "0D0AZZ");

    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(longer.replica, plain.replica);
    EXPECT_EQ(longer.reading.value, plain.reading.value);
}

// A frame that fails the terminator check, or carries a character that is no hex digit, only
// restarts the watchdog, resets the per-frame reading and blinks the link sign.
struct RejectedFrame {
    const char* description;
    std::string frame;
};

class RejectedFrames : public ::testing::TestWithParam<RejectedFrame> {};

TEST_P(RejectedFrames, ChangeOnlyTheLinkSignAndThePerFrameReading) {
    SCOPED_TRACE(GetParam().description);
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{29, '2'}}));  // unit Ω, shows Labo
    rig.replica.hide(rsUSB);
    rig.reading.function = text::kFunctionDcv;  // whatever it was, it must stay
    const ReplicaState before = rig.replica;
    const Reading readingBefore = rig.reading;

    const FrameOutcome outcome = rig.show(GetParam().frame);

    EXPECT_FALSE(outcome.accepted);
    EXPECT_FALSE(outcome.recordRequested);
    ReplicaState expected = before;
    expected.setVisible(CONok, !before.isVisible(CONok));
    expected.setVisible(CONokN, !before.isVisible(CONokN));
    expected.show(rsUSB);
    EXPECT_EQ(visibleNames(rig.replica), visibleNames(expected));
    EXPECT_EQ(allCaptions(rig.replica), allCaptions(expected));
    EXPECT_EQ(rig.replica.isBarPanelVisible(), expected.isBarPanelVisible());
    EXPECT_EQ(rig.reading.value, "");
    EXPECT_EQ(rig.reading.remark, text::kRemarkContinuous);
    EXPECT_EQ(rig.reading.unit, readingBefore.unit);
    EXPECT_EQ(rig.reading.function, readingBefore.function);
    EXPECT_EQ(rig.recorder.calls.size(), 1u);  // the first frame's record only
    EXPECT_EQ(rig.timing.watchdogRestarts, 2);
    EXPECT_EQ(rig.timing.paces, 1);
}

std::string example() {
    return std::string(kExampleFrame);
}

INSTANTIATE_TEST_SUITE_P(
    WrongTerminatorOrForeignCharacter, RejectedFrames,
    ::testing::Values(
        RejectedFrame{"LF replaced by 0B", withPositions(example(), {{44, 'B'}})},
        RejectedFrame{"CR replaced by 0C", withPositions(example(), {{42, 'C'}})},
        RejectedFrame{"lower-case terminator", withPositions(example(), {{42, 'd'}})},
        RejectedFrame{"terminator one byte early", example().substr(0, 38) + "0D0A00"},
        RejectedFrame{"last character missing", example().substr(0, 43)},
        RejectedFrame{"no terminator at all", example().substr(0, 40)},
        RejectedFrame{"empty text", ""},
        RejectedFrame{"letter G among the bar bits", withPositions(example(), {{1, 'G'}})},
        RejectedFrame{"lower-case hex digit", withPositions(example(), {{2, 'f'}})},
        RejectedFrame{"blank in a digit byte", withPositions(example(), {{30, ' '}})},
        RejectedFrame{"foreign character at position 40", withPositions(example(), {{40, '#'}})}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Step 14: a record is asked for whenever one of the four main digits is visible once the frame
// is applied, whatever the value text is.
struct RecordCase {
    const char* description;
    std::string previousFrame;  // empty: start-up state
    std::string_view main[4];
    bool minus;
    bool recorded;
    std::string value;
};

class RecordCondition : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordCondition, FollowsTheVisibleMainDigits) {
    const RecordCase& c = GetParam();
    SCOPED_TRACE(c.description);
    InterpreterRig rig;
    if (!c.previousFrame.empty())
        rig.show(c.previousFrame);
    rig.recorder.calls.clear();

    std::string frame = withMainDigits(std::string(kExampleFrame), c.main);
    if (c.minus)
        frame = withPositions(std::move(frame), {{8, '4'}});
    const FrameOutcome outcome = rig.show(frame);

    EXPECT_EQ(outcome.recordRequested, c.recorded);
    ASSERT_EQ(rig.recorder.calls.size(), c.recorded ? 1u : 0u);
    EXPECT_EQ(rig.reading.value, c.value);
    if (c.recorded) {
        EXPECT_EQ(rig.recorder.calls[0].value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Step14, RecordCondition,
    ::testing::Values(
        RecordCase{"four blank digits", "", {"00", "00", "00", "00"}, false, false, ""},
        RecordCase{"four blank digits with minus", "", {"00", "00", "00", "00"}, true, false, "-"},
        RecordCase{"only the last digit", "", {"00", "00", "00", "60"}, false, true, "1"},
        RecordCase{"four dashes show digits", "", {"02", "02", "02", "02"}, false, true, ""},
        RecordCase{"unknown patterns keep digits shown",
                   std::string(kExampleFrame),
                   {"80", "80", "80", "82"},
                   false,
                   true,
                   ""},
        RecordCase{"unknown patterns keep digits hidden",
                   kBlankFrame,
                   {"80", "80", "80", "82"},
                   false,
                   false,
                   ""},
        RecordCase{"one unknown beside blanks that were shown",
                   std::string(kExampleFrame),
                   {"00", "00", "80", "00"},
                   false,
                   true,
                   ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The timer digits alone do not make a reading.
TEST(RecordCondition, OtherDisplaysDoNotCount) {
    InterpreterRig rig;
    const std::string timerOnly =
        withMainDigits(std::string(kExampleFrame), {"00", "00", "00", "00"});
    EXPECT_FALSE(rig.show(timerOnly).recordRequested);
    EXPECT_TRUE(rig.replica.isVisible(H_Time1));
    EXPECT_TRUE(rig.recorder.calls.empty());
}

// The link holds the reader back once the frame is interpreted whole: the pause never shows a
// half-drawn display (the reset without the frame's own elements).
TEST(FramePacing, PausesAfterTheWholeFrame) {
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{8, '1'}}));  // DC hides the bar panel
    ASSERT_FALSE(rig.replica.isBarPanelVisible());

    std::set<std::string> litAtPace;
    bool barPanel = false;
    rig.timing.onPace = [&] {
        litAtPace = litNames(rig.replica);
        barPanel = rig.replica.isBarPanelVisible();
    };
    rig.show(kExampleFrame);

    EXPECT_EQ(rig.timing.paces, 2);
    EXPECT_TRUE(barPanel);
    EXPECT_FALSE(litAtPace.empty());
    EXPECT_EQ(litAtPace, litNames(rig.replica));
}

TEST(FramePacing, EveryCallRestartsTheWatchdog) {
    InterpreterRig rig;
    rig.show(kExampleFrame);
    rig.show("");
    rig.show(kBlankFrame);
    rig.show(withPositions(std::string(kExampleFrame), {{44, 'B'}}));
    EXPECT_EQ(rig.timing.watchdogRestarts, 4);
    EXPECT_EQ(rig.timing.paces, 2);
}

// The link sign alternates between lit and dark with every frame, accepted or not.
TEST(LinkSign, BlinksWithEveryFrame) {
    InterpreterRig rig;
    const std::string frames[] = {std::string(kExampleFrame), "", kBlankFrame, "0D0B"};
    bool lit = false;  // CONok starts hidden
    for (const std::string& frame : frames) {
        rig.show(frame);
        lit = !lit;
        EXPECT_EQ(rig.replica.isVisible(CONok), lit);
        EXPECT_EQ(rig.replica.isVisible(CONokN), !lit);
        EXPECT_TRUE(rig.replica.isVisible(rsUSB));
    }
}

}  // namespace
}  // namespace irx::decode::testing
