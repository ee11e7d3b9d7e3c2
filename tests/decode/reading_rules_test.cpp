// How a frame becomes the four reading strings: the value of the main display, and which remark,
// unit and function win when several bits ask for them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "interpreter_rig.h"

namespace irx::decode::testing {
namespace {

using enum Element;

// Main-display patterns put into the example frame, and what must come out on a fresh rig. The
// second map carries a digit's flag as 80 in the pattern: 60 is "1" and E0 is "1" with its flag,
// which adds the separator after it.
struct ValueCase {
    const char* description;
    std::string_view main[4];  // second-map patterns of LabelA..LabelD
    // Sets the bit of position 8 that lights LabelF. The value then starts with "-" even when no
    // digit follows, as with four dashes.
    bool minus;
    // Holds digits, L and separators only. Blanks, dashes and unknown patterns add nothing, so E0
    // 3E 80 63 gives "1.24".
    std::string value;
    // An L is captioned '@' although the value gets 'L'.
    std::string captions;  // LabelA..LabelD; a digit that is not rewritten keeps its design "8"
    // '1' for a visible digit. Blanks hide theirs, while an unknown pattern leaves it as it was,
    // which is shown at start-up.
    std::string digitsShown;
    std::string flagsShown;  // Point1, Point2, Point3, Labto
};

class ReadingValueTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadingValueTable, FromTheMainDisplay) {
    const ValueCase& c = GetParam();
    SCOPED_TRACE(c.description);
    InterpreterRig rig;
    std::string frame = withMainDigits(std::string(kExampleFrame), c.main);
    // The example frame has '0' at position 8; '4' is the minus bit alone, so the DC and AC bits
    // stay clear and the function rules are not disturbed.
    if (c.minus)
        frame = withPositions(std::move(frame), {{8, '4'}});
    rig.show(frame);

    EXPECT_EQ(rig.reading.value, c.value);
    EXPECT_EQ(captions(rig.replica, {Digit::LabelA, Digit::LabelB, Digit::LabelC, Digit::LabelD}),
              c.captions);
    EXPECT_EQ(shown(rig.replica, {LabelA, LabelB, LabelC, LabelD}), c.digitsShown);
    EXPECT_EQ(shown(rig.replica, {Point1, Point2, Point3, Labto}), c.flagsShown);
    EXPECT_EQ(rig.replica.isVisible(LabelF), c.minus);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadingValueTable,
    ::testing::Values(
        ValueCase{"1 with point, 2, 3, 4",
                  {"E0", "3E", "7A", "63"},
                  false,
                  "1.234",
                  "1234",
                  "1111",
                  "1000"},
        ValueCase{"the same with minus",
                  {"E0", "3E", "7A", "63"},
                  true,
                  "-1.234",
                  "1234",
                  "1111",
                  "1000"},
        ValueCase{"0, 0 with point, 1, 2",
                  {"7D", "FD", "60", "3E"},
                  false,
                  "00.12",
                  "0012",
                  "1111",
                  "0100"},
        ValueCase{
            "blank, blank, 0, L", {"00", "00", "7D", "0D"}, false, "0L", "880@", "0011", "0000"},
        ValueCase{"L with point, then blanks",
                  {"8D", "00", "00", "00"},
                  false,
                  "L.",
                  "@888",
                  "1000",
                  "1000"},
        ValueCase{"four dashes", {"02", "02", "02", "02"}, false, "", "----", "1111", "0000"},
        ValueCase{
            "four dashes with minus", {"02", "02", "02", "02"}, true, "-", "----", "1111", "0000"},
        ValueCase{"four blanks", {"00", "00", "00", "00"}, false, "", "8888", "0000", "0000"},
        ValueCase{
            "unknown third digit", {"E0", "3E", "80", "63"}, false, "1.24", "1284", "1111", "1000"},
        ValueCase{"dash with its flag is unknown",
                  {"82", "5B", "5F", "70"},
                  false,
                  "567",
                  "8567",
                  "1111",
                  "0000"},
        ValueCase{"fourth digit with its flag",
                  {"7D", "7D", "60", "E3"},
                  false,
                  "0014.",
                  "0014",
                  "1111",
                  "0001"},
        ValueCase{"every digit with its flag",
                  {"FD", "E0", "BE", "FA"},
                  false,
                  "0.1.2.3.",
                  "0123",
                  "1111",
                  "1111"},
        ValueCase{"the remaining digits",
                  {"DB", "5F", "70", "7B"},
                  false,
                  "5.679",
                  "5679",
                  "1111",
                  "1000"},
        ValueCase{"8 and 9 with flags",
                  {"7F", "FF", "FB", "00"},
                  false,
                  "88.9.",
                  "8898",
                  "1110",
                  "0110"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Only the separator the interpreter was given goes into the value, whatever its length.
TEST(DecimalSeparator, IsWrittenAfterEveryFlaggedDigit) {
    // The GBK literals are split before the digits because a hex escape swallows every hex digit
    // that follows it: "\xAE234" would be read as one escape. In the last case the blanks add
    // nothing and L takes its separator like a digit.
    const struct {
        const char* description;
        std::string separator;
        std::string_view main[4];
        std::string value;
    } cases[] = {
        {"comma", ",", {"E0", "3E", "7A", "63"}, "1,234"},
        {"two GBK bytes",
         "\xA3\xAE",
         {"E0", "3E", "7A", "63"},
         "1\xA3\xAE"
         "234"},
        {"two bytes after each digit",
         "\xA3\xAE",
         {"FD", "E0", "BE", "FA"},
         "0\xA3\xAE"
         "1\xA3\xAE"
         "2\xA3\xAE"
         "3\xA3\xAE"},
        {"comma after L", ",", {"00", "00", "7D", "8D"}, "0L,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        InterpreterRig rig(c.separator);
        rig.show(withMainDigits(std::string(kExampleFrame), c.main));
        EXPECT_EQ(rig.reading.value, c.value);
    }
}

// Builds the text that shown() would give for these states, so that expected and actual visibility
// compare as one string in the same order.
std::string onesAndZeros(std::initializer_list<bool> bits) {
    std::string text;
    for (bool bit : bits)
        text += bit ? '1' : '0';
    return text;
}

// Remark: COMP:GOOD over COMP:NG over PI over Timed over Continuous, for every combination.
TEST(RemarkPriority, LaterAssignmentWins) {
    // Runs through all 16 combinations. With bits = 5, timed and NG are set: the remark must be
    // COMP:NG while both signs stay lit, giving "1010".
    for (int bits = 0; bits < 16; ++bits) {
        const bool timed = bits & 1;
        const bool pi = bits & 2;
        const bool ng = bits & 4;
        const bool good = bits & 8;
        SCOPED_TRACE(::testing::Message()
                     << "timed " << timed << " PI " << pi << " NG " << ng << " GOOD " << good);
        // Both nibbles are written in either state, because the example frame already carries '1'
        // at position 19 and would otherwise count as timed in every combination.
        std::string frame = withPositions(std::string(kExampleFrame),
                                          {{19, timed ? '1' : '0'}, {38, pi ? '4' : '0'}});
        // D7 is "0" in the first map and DF the same digit with its flag 08, so only the flag
        // differs between the two. The flag of Label7 lights Labng and that of Label10 lights
        // Labgood.
        frame = withDigit(std::move(frame), Digit::Label7, ng ? "DF" : "D7");
        frame = withDigit(std::move(frame), Digit::Label10, good ? "DF" : "D7");
        InterpreterRig rig;
        rig.show(frame);

        const std::string_view expected = good    ? text::kRemarkCompGood
                                          : ng    ? text::kRemarkCompNg
                                          : pi    ? text::kRemarkPi
                                          : timed ? text::kRemarkTimed
                                                  : text::kRemarkContinuous;
        EXPECT_EQ(rig.reading.remark, expected);
        EXPECT_EQ(shown(rig.replica, {power, labp1, Labng, Labgood}),
                  onesAndZeros({timed, pi, ng, good}));
    }
}

// The remark is per frame: the next frame starts again from "Continuous".
TEST(RemarkPriority, DoesNotCarryOver) {
    InterpreterRig rig;
    rig.show(withDigit(std::string(kExampleFrame), Digit::Label10, "DF"));
    ASSERT_EQ(rig.reading.remark, text::kRemarkCompGood);
    // The example frame is a timed test, so position 19 must be cleared too; otherwise the remark
    // would be Timed. Its Label10 pattern is D7, without the flag.
    rig.show(withPositions(std::string(kExampleFrame), {{19, '0'}}));
    EXPECT_EQ(rig.reading.remark, text::kRemarkContinuous);
}

// Unit: GΩ over MΩ over Ω over V; a frame without a unit bit keeps the previous unit.
TEST(UnitPriority, LargestSignWinsAndNoneKeepsThePrevious) {
    // Entry n belongs to the bit 1 << n of position 29, ordered from the weakest unit to the
    // strongest.
    const std::string_view byBit[] = {text::kUnitV, text::kUnitOhm, text::kUnitMOhm,
                                      text::kUnitGOhm};
    for (int bits = 0; bits < 16; ++bits) {
        SCOPED_TRACE(::testing::Message() << "position 29 = " << bits);
        InterpreterRig rig;
        rig.show(withPositions(std::string(kExampleFrame), {{29, '4'}}));  // MΩ before
        rig.show(withPositions(std::string(kExampleFrame), {{29, "0123456789ABCDEF"[bits]}}));

        // For bits = 0 the second frame names no unit, so the MΩ of the first must remain.
        std::string_view expected = text::kUnitMOhm;
        // Goes upward so that the highest set bit is assigned last: bits = 6 gives Ω, then MΩ, and
        // MΩ is expected.
        for (int bit = 0; bit < 4; ++bit) {
            if (bits & (1 << bit))
                expected = byBit[bit];
        }
        EXPECT_EQ(rig.reading.unit, expected);
        EXPECT_EQ(
            shown(rig.replica, {Labv, Labo, Labmo1, Labgo1}),
            onesAndZeros({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0}));
    }
}

TEST(UnitPriority, EmptyUntilAFrameSetsOne) {
    InterpreterRig rig;
    // Clears the GΩ bit that the example frame has at position 29, leaving a frame without any
    // unit.
    rig.show(withPositions(std::string(kExampleFrame), {{29, '0'}}));
    EXPECT_EQ(rig.reading.unit, "");
    EXPECT_FALSE(rig.replica.isVisible(Labgo1));
}

// Position 8: DC and AC set the function over the test-voltage rules and hide the bar panel.
TEST(FunctionPriority, DcAndAcBits) {
    // Bit 1 of position 8 is DC, bit 2 AC and bit 4 minus. '3' sets DC and AC: all their signs
    // light, but the function is AC. '5' is DC with minus. With '0' the example frame's test
    // voltage, Label3 "1" and Label7 "0", selects the 1000 V function.
    const struct {
        char position8;
        std::string_view function;
        bool barPanel;
        std::string signs;  // labdc, Shape1..Shape4, labt, labac
    } cases[] = {
        {'0', text::kFunctionIr1000, true, "0000000"}, {'1', text::kFunctionDcv, false, "1111100"},
        {'2', text::kFunctionAcv, false, "0000011"},   {'3', text::kFunctionAcv, false, "1111111"},
        {'5', text::kFunctionDcv, false, "1111100"},  // with the minus sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "position 8 = " << c.position8);
        InterpreterRig rig;
        rig.show(withPositions(std::string(kExampleFrame), {{8, c.position8}}));
        EXPECT_EQ(rig.reading.function, c.function);
        EXPECT_EQ(rig.replica.isBarPanelVisible(), c.barPanel);
        EXPECT_EQ(shown(rig.replica, {labdc, Shape1, Shape2, Shape3, Shape4, labt, labac}),
                  c.signs);
    }
}

TEST(FunctionPriority, DcVoltsWithTheVoltSign) {
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{8, '1'}, {29, '1'}}));
    EXPECT_EQ(rig.reading.function, text::kFunctionDcv);
    EXPECT_EQ(rig.reading.unit, text::kUnitV);
    EXPECT_TRUE(rig.replica.isVisible(Labv));
    EXPECT_FALSE(rig.replica.isBarPanelVisible());
}

TEST(FunctionPriority, BarPanelReturnsWithTheNextInsulationFrame) {
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{8, '2'}}));
    ASSERT_FALSE(rig.replica.isBarPanelVisible());
    rig.show(kExampleFrame);
    EXPECT_TRUE(rig.replica.isBarPanelVisible());
    EXPECT_EQ(rig.reading.function, text::kFunctionIr1000);
}

// The insulation range from the test-voltage display, over two frames: the first one leaves
// Label3 with a caption and a visibility, then the function is set to a marker that only a
// matching test may overwrite. First-map patterns: 50 "1", E3 "2", B5 "5", D7 "0", 00 blank,
// 08 blank (flag dropped), 20 unknown.
struct RangeCase {
    const char* description;
    std::string_view before3, before7;  // empty: no earlier frame
    std::string_view label3, label7;
    std::string_view function;
};

// A function that no test-voltage rule can give. Finding it after the second frame therefore
// proves that none matched; the start-up value would not, as 500 V is itself a result.
constexpr std::string_view kUnchanged = text::kFunctionDcv;

class InsulationRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(InsulationRange, FromLabel3AndLabel7) {
    const RangeCase& c = GetParam();
    SCOPED_TRACE(c.description);
    InterpreterRig rig;
    if (!c.before3.empty()) {
        // Both digits get a pattern here, so a case that fills before3 must fill before7 too:
        // withDigit reads two characters with at(), which throws on an empty text.
        std::string first = withDigit(std::string(kExampleFrame), Digit::Label3, c.before3);
        rig.show(withDigit(std::move(first), Digit::Label7, c.before7));
    }
    // Set after the first frame, which may choose a function itself, and before the second, which
    // is the one under test.
    rig.reading.function = kUnchanged;
    std::string frame = withDigit(std::string(kExampleFrame), Digit::Label3, c.label3);
    rig.show(withDigit(std::move(frame), Digit::Label7, c.label7));
    EXPECT_EQ(rig.reading.function, c.function);
}

// The cases with an earlier frame turn on what stays in Label3. Blank (00) hides it but keeps the
// caption: after E3, a hidden "2" with "5" fits both 500 V and 2500 V, and 2500 V wins. Unknown
// (20) changes neither caption nor visibility: after B5 a "5" is still shown, so "5" "5" matches
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Tests1To4, InsulationRange,
    ::testing::Values(
        RangeCase{"1 0 is 1000 V", "", "", "50", "D7", text::kFunctionIr1000},
        RangeCase{"1 0 with flags is 1000 V", "", "", "58", "DF", text::kFunctionIr1000},
        RangeCase{"2 5 is 2500 V", "", "", "E3", "B5", text::kFunctionIr2500},
        RangeCase{"5 0 is 5000 V", "", "", "B5", "D7", text::kFunctionIr5000},
        RangeCase{"blank and 5 on the first frame is 500 V", "", "", "00", "B5",
                  text::kFunctionIr500},
        RangeCase{"lone flag is blank: 500 V", "", "", "08", "B5", text::kFunctionIr500},
        RangeCase{"0 5 matches nothing", "", "", "D7", "B5", kUnchanged},
        RangeCase{"shown 5 with 5 matches nothing", "", "", "B5", "B5", kUnchanged},
        RangeCase{"hidden 2 with 5: test 3 overrides test 1", "E3", "B5", "00", "B5",
                  text::kFunctionIr2500},
        RangeCase{"hidden 1 with 0 still counts", "50", "D7", "00", "D7", text::kFunctionIr1000},
        RangeCase{"hidden 5 with 0 still counts", "B5", "D7", "00", "D7", text::kFunctionIr5000},
        RangeCase{"hidden 5 with 5 is 500 V", "B5", "D7", "00", "B5", text::kFunctionIr500},
        RangeCase{"unknown Label3 stays a shown 5", "B5", "D7", "20", "B5", kUnchanged},
        RangeCase{"unknown Label3 stays a shown 2", "E3", "D7", "20", "B5", text::kFunctionIr2500},
        RangeCase{"unknown Label7 keeps its 5", "00", "B5", "00", "20", text::kFunctionIr500}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(InsulationRange, SkippedUnderDcOrAc) {
    for (char position8 : {'1', '2'}) {
        SCOPED_TRACE(position8);
        InterpreterRig rig;
        // A blank Label3 with "5" would select 500 V on a first frame, so DCV or ACV here shows
        // that the range rules gave way.
        std::string frame = withDigit(std::string(kExampleFrame), Digit::Label3, "00");
        frame = withDigit(std::move(frame), Digit::Label7, "B5");
        rig.show(withPositions(std::move(frame), {{8, position8}}));
        EXPECT_EQ(rig.reading.function, position8 == '1' ? text::kFunctionDcv : text::kFunctionAcv);
    }
}

TEST(InsulationRange, StartsAt500Volts) {
    InterpreterRig rig;
    std::string frame = withDigit(std::string(kExampleFrame), Digit::Label3, "50");
    rig.show(withDigit(std::move(frame), Digit::Label7, "50"));  // 1 1: no test
    EXPECT_EQ(rig.reading.function, text::kFunctionIr500);
}

// The function outlives frames that select none.
TEST(InsulationRange, KeptAcrossFramesThatSelectNone) {
    InterpreterRig rig;
    rig.show(withPositions(std::string(kExampleFrame), {{8, '1'}}));
    // The example frame has '0' at position 8, so here the range rules do run, and without a match
    // they must leave the DCV of the first frame.
    rig.show(withDigit(std::string(kExampleFrame), Digit::Label7, "50"));  // 1 1: no test
    EXPECT_EQ(rig.reading.function, text::kFunctionDcv);
}

}  // namespace
}  // namespace irx::decode::testing
