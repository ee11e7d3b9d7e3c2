// The thirteen digits: where each digit byte sits, what its flag lights, and how digits keep
// their state across blank and unknown patterns.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interpreter_rig.h"

namespace irx::decode::testing {
namespace {

using enum Element;

enum class Dash {
    Unknown,    // the first map has no dash
    FlagKept,   // main display: the dash leaves the flag element alone
    FlagShown,  // other displays: the dash shows the flag element
};

struct DigitCase {
    Digit digit;
    Element element;
    std::string_view one;          // pattern of "1"
    std::string_view oneWithFlag;  // pattern of "1" with the flag
    std::vector<Element> flagElements;
    Dash dash;
};

const DigitCase kDigits[] = {
    {Digit::LabelA, LabelA, "60", "E0", {Point1}, Dash::FlagKept},
    {Digit::LabelB, LabelB, "60", "E0", {Point2}, Dash::FlagKept},
    {Digit::LabelC, LabelC, "60", "E0", {Point3}, Dash::FlagKept},
    {Digit::LabelD, LabelD, "60", "E0", {Labto}, Dash::FlagKept},
    {Digit::Label3, Label3, "50", "58", {danger}, Dash::Unknown},
    {Digit::Label7, Label7, "50", "58", {Labng}, Dash::Unknown},
    {Digit::Label10, Label10, "50", "58", {Labgood}, Dash::Unknown},
    {Digit::Label9, Label9, "50", "58", {Label4}, Dash::Unknown},
    {Digit::H_Time1, H_Time1, "60", "E0", {Labclr}, Dash::FlagShown},
    {Digit::H_Time2, H_Time2, "60", "E0", {Labtime, T_dPoint1}, Dash::FlagShown},
    {Digit::M_Time1, M_Time1, "60", "E0", {labCOMP}, Dash::FlagShown},
    {Digit::M_Time2, M_Time2, "60", "E0", {Labgo}, Dash::FlagShown},
    {Digit::stor2, stor2, "60", "E0", {LabFUL}, Dash::FlagShown},
};

std::set<std::string> namesWith(Element digit, const std::vector<Element>& more) {
    std::set<std::string> names{nameOf(digit)};
    for (Element e : more)
        names.insert(nameOf(e));
    return names;
}

class EachDigit : public ::testing::TestWithParam<DigitCase> {
  protected:
    // After a blank frame every digit is hidden, so whatever shows comes from the one byte.
    void showOnly(std::string_view pattern) {
        rig.show(kBlankFrame);
        rig.show(withDigit(kBlankFrame, GetParam().digit, pattern));
    }

    InterpreterRig rig;
};

TEST_P(EachDigit, ReadFromItsOwnPositions) {
    showOnly(GetParam().one);
    EXPECT_EQ(litNames(rig.replica), namesWith(GetParam().element, {}));
    EXPECT_EQ(rig.replica.caption(GetParam().digit), '1');
}

TEST_P(EachDigit, FlagShowsItsElements) {
    showOnly(GetParam().oneWithFlag);
    EXPECT_EQ(litNames(rig.replica), namesWith(GetParam().element, GetParam().flagElements));
    EXPECT_EQ(rig.replica.caption(GetParam().digit), '1');
}

INSTANTIATE_TEST_SUITE_P(All, EachDigit, ::testing::ValuesIn(kDigits),
                         [](const auto& info) { return nameOf(info.param.element); });

// The dash exists only in the second map.
class SecondMapDigit : public EachDigit {};

TEST_P(SecondMapDigit, Dash) {
    const DigitCase& c = GetParam();
    showOnly("02");
    EXPECT_EQ(rig.replica.caption(c.digit), '-');
    EXPECT_EQ(
        litNames(rig.replica),
        namesWith(c.element, c.dash == Dash::FlagShown ? c.flagElements : std::vector<Element>{}));
}

std::vector<DigitCase> secondMapDigits() {
    std::vector<DigitCase> digits;
    for (const DigitCase& c : kDigits) {
        if (c.dash != Dash::Unknown)
            digits.push_back(c);
    }
    return digits;
}

INSTANTIATE_TEST_SUITE_P(All, SecondMapDigit, ::testing::ValuesIn(secondMapDigits()),
                         [](const auto& info) { return nameOf(info.param.element); });

// Every digit byte replaced by a pattern its map does not know.
std::string allUnknown(std::string frame) {
    for (Digit d : {Digit::LabelA, Digit::LabelB, Digit::LabelC, Digit::H_Time1, Digit::M_Time1,
                    Digit::M_Time2, Digit::stor2}) {
        frame = withDigit(std::move(frame), d, "80");  // a lone flag in the second map
    }
    frame = withDigit(std::move(frame), Digit::LabelD, "82");   // dash with flag
    frame = withDigit(std::move(frame), Digit::H_Time2, "1C");  // segments a, d and e
    for (Digit d : {Digit::Label3, Digit::Label7, Digit::Label10, Digit::Label9}) {
        frame = withDigit(std::move(frame), d, "20");  // the first map has no dash
    }
    return frame;
}

TEST(UnknownPatterns, KeepCaptionAndVisibilityOfEveryDigit) {
    InterpreterRig rig;
    rig.show(kExampleFrame);
    const std::string captionsBefore = allCaptions(rig.replica);
    rig.recorder.calls.clear();

    const FrameOutcome outcome = rig.show(allUnknown(std::string(kExampleFrame)));

    EXPECT_EQ(allCaptions(rig.replica), captionsBefore);
    // The digits stay as the example left them (the store digit hidden); their flag elements
    // stay as the reset left them, hidden, but for Labgo, which bit 8 of position 9 lights.
    const std::set<std::string> expected = namesOf({
        Bar0,   BAR1,    bar2,    bar3,    bar4,    bar5,    bar6,    bar7,    bar8,    bar9,
        bar10,  IGPower, powerV1, powerv2, powerv3, power,   Labgo1,  LabelA,  LabelB,  LabelC,
        LabelD, Label3,  Label7,  Label10, Label9,  H_Time1, H_Time2, M_Time1, M_Time2, Labgo,
    });
    EXPECT_EQ(litNames(rig.replica), expected);
    EXPECT_EQ(rig.reading.value, "");
    EXPECT_TRUE(outcome.recordRequested);
    EXPECT_EQ(rig.reading.function, text::kFunctionIr1000);  // from the kept captions "1" "0"
}

TEST(UnknownPatterns, KeepHiddenDigitsHidden) {
    InterpreterRig rig;
    rig.show(kBlankFrame);
    const FrameOutcome outcome = rig.show(allUnknown(kBlankFrame));

    EXPECT_EQ(litNames(rig.replica), namesOf({Labgo}));
    EXPECT_EQ(allCaptions(rig.replica), "8888000088888");
    EXPECT_FALSE(outcome.recordRequested);
}

// A digit the meter blanks and then sends an unknown pattern for stays blank, and its caption
// comes back only with a known pattern.
TEST(UnknownPatterns, FollowABlankDigit) {
    InterpreterRig rig;
    rig.show(kExampleFrame);
    rig.show(withDigit(std::string(kExampleFrame), Digit::LabelB, "00"));
    rig.show(withDigit(std::string(kExampleFrame), Digit::LabelB, "80"));
    EXPECT_FALSE(rig.replica.isVisible(LabelB));
    EXPECT_EQ(rig.replica.caption(Digit::LabelB), '2');
    EXPECT_EQ(rig.reading.value, "1.34");

    rig.show(withDigit(std::string(kExampleFrame), Digit::LabelB, "5B"));
    EXPECT_TRUE(rig.replica.isVisible(LabelB));
    EXPECT_EQ(rig.reading.value, "1.534");
}

// The first map reads a lone flag as blank: the digit hides and its flag element stays as the
// reset left it, although the meter lit the flag.
TEST(BlankDigits, LoneFlagOfTheFirstMapLightsNothing) {
    InterpreterRig rig;
    rig.show(withDigit(std::string(kExampleFrame), Digit::Label3, "08"));
    EXPECT_FALSE(rig.replica.isVisible(Label3));
    EXPECT_FALSE(rig.replica.isVisible(danger));
}

// Bit 8 of position 9 is both the Labgo indicator and the flag of M_Time2; alone it is a pattern
// the second map does not know.
TEST(BlankDigits, LoneFlagOfM_Time2LightsLabgoAndKeepsTheDigit) {
    InterpreterRig rig;
    rig.show(withPositions(kBlankFrame, {{9, '8'}, {10, '0'}}));
    EXPECT_TRUE(rig.replica.isVisible(Labgo));
    EXPECT_TRUE(rig.replica.isVisible(M_Time2));  // as at start-up
    EXPECT_EQ(rig.replica.caption(Digit::M_Time2), '8');
    EXPECT_FALSE(rig.replica.isVisible(M_Time1));
}

TEST(BlankDigits, AllZeroFrameLightsNothing) {
    InterpreterRig rig;
    const FrameOutcome outcome = rig.show(kBlankFrame);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(litNames(rig.replica), std::set<std::string>{});
    EXPECT_TRUE(rig.replica.isBarPanelVisible());
    EXPECT_EQ(allCaptions(rig.replica), "8888000088888");
    EXPECT_EQ(rig.reading.value, "");
    EXPECT_FALSE(outcome.recordRequested);
}

TEST(UnusedBits, Position38Bit2ChangesNothing) {
    InterpreterRig plain;
    InterpreterRig withBit;
    plain.show(kExampleFrame);
    withBit.show(withPositions(std::string(kExampleFrame), {{38, '2'}}));
    EXPECT_EQ(withBit.replica, plain.replica);
    EXPECT_EQ(withBit.reading.value, plain.reading.value);
    EXPECT_EQ(withBit.reading.remark, plain.reading.remark);
}

}  // namespace
}  // namespace irx::decode::testing
