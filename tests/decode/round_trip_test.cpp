// Random displays, encoded into frames and interpreted one after the other: the replica and the
// reading must be what the display shows, worked out here from the glyphs and the lit elements,
// with the previous state where the meter sends a combination the segment maps do not know.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "decode/frame_encoder.h"
#include "interpreter_rig.h"

namespace irx::decode::testing {
namespace {

using enum Element;

// Indicator elements as the display lights them, with the companions that light with them.
struct Indicator {
    // Lit on the display as one element; the interpreter must answer with everything in shows,
    // e.g. labt with labt and labac.
    Element lit;
    std::vector<Element> shows;
};

// Elements that only appear as digit flags, such as danger or Point1, are left out; Labgo is in
// because it is both an indicator bit and the flag of M_Time2.
std::vector<Indicator> indicators() {
    std::vector<Indicator> all = {
        {labdc, {labdc, Shape1, Shape2, Shape3, Shape4}},
        {labt, {labt, labac}},
    };
    for (Element e : {LabelF, labmo, Labgo,  IMoff,  IGPower, powerv3, powerv2,  powerV1,
                      Labv,   Labo,  Labmo1, Labgo1, labLoad, labsave, labtime2, labTIME1,
                      power,  labs1, labs2,  labs3,  IMmike,  labp1,   stor1}) {
        all.push_back({e, {e}});
    }
    for (int n = 0; n < replica::kBarSegmentCount; ++n) {
        all.push_back({replica::barSegment(n), {replica::barSegment(n)}});
    }
    return all;
}

// The first of flagElements can be lit on the display to give the flag; the rest follow it, as
// T_dPoint1 follows Labtime.
struct DigitInfo {
    Digit digit;
    Element element;
    bool firstMap;
    std::vector<Element> flagElements;
};

// Rows must stay in the order of the Digit values, since the table is indexed with replica::index,
// and the main digits must be the first four rows: the value is built in row order and the test
// counts rows 0 to 3.
const DigitInfo kDigitInfo[] = {
    {Digit::LabelA, LabelA, false, {Point1}},
    {Digit::LabelB, LabelB, false, {Point2}},
    {Digit::LabelC, LabelC, false, {Point3}},
    {Digit::LabelD, LabelD, false, {Labto}},
    {Digit::Label3, Label3, true, {danger}},
    {Digit::Label7, Label7, true, {Labng}},
    {Digit::Label10, Label10, true, {Labgood}},
    {Digit::Label9, Label9, true, {Label4}},
    {Digit::H_Time1, H_Time1, false, {Labclr}},
    {Digit::H_Time2, H_Time2, false, {Labtime, T_dPoint1}},
    {Digit::M_Time1, M_Time1, false, {labCOMP}},
    {Digit::M_Time2, M_Time2, false, {Labgo}},
    {Digit::stor2, stor2, false, {LabFUL}},
};

// Known rewrites the caption and sets the flag elements, Blank hides the digit but keeps its
// caption, Dash shows '-', and Unknown leaves the digit as the previous frame left it.
enum class Kind { Known, Blank, Dash, Unknown };

// What a glyph with its flag decodes to: digits and L are known to both maps; a blank is blank
// unless the second map sees its lone flag; only the second map knows the dash, and not with its
// flag.
Kind kindOf(const DigitInfo& info, char glyph, bool flag) {
    if ((glyph >= '0' && glyph <= '9') || glyph == 'L')
        return Kind::Known;
    if (glyph == ' ')
        return flag && !info.firstMap ? Kind::Unknown : Kind::Blank;
    return info.firstMap || flag ? Kind::Unknown : Kind::Dash;
}

struct Expected {
    ReplicaState replica;
    Reading reading;
    bool recorded = false;
};

// Works out the state after one frame without calling the interpreter. It starts from copies of
// the previous state, because units, functions and unknown digits carry over. The digits come
// before the function, which reads the captions they leave.
Expected expectedAfter(const ReplicaState& previous, const Reading& previousReading,
                       const MeterDisplay& display, const std::string& sep) {
    Expected x{previous, previousReading, false};
    ReplicaState& r = x.replica;
    r.DispInit();
    // Taken from previous and not from r, so that the toggle does not depend on what DispInit does
    // to the two signs.
    r.setVisible(CONok, !previous.isVisible(CONok));
    r.setVisible(CONokN, !previous.isVisible(CONokN));
    r.show(rsUSB);

    // A digit's flag may be given as the glyph's flag or as its lit flag element; M_Time2's
    // flag is the Labgo indicator bit itself.
    auto flagOf = [&](const DigitInfo& info) {
        return display.digit(info.digit).flag || display.isLit(info.flagElements[0]);
    };
    const DigitInfo& mTime2 = kDigitInfo[replica::index(Digit::M_Time2)];

    for (const Indicator& ind : indicators()) {
        // A flag on M_Time2 lights Labgo even where the digit itself is unknown, as with a flagged
        // dash, because the Unknown case below touches nothing.
        const bool on = ind.lit == Labgo ? flagOf(mTime2) : display.isLit(ind.lit);
        if (on) {
            for (Element e : ind.shows)
                r.show(e);
        }
    }
    const bool dc = display.isLit(labdc);
    const bool ac = display.isLit(labt);
    r.setBarPanelVisible(!dc && !ac);

    // Strongest unit first. With none lit, the unit copied from the previous reading stays.
    if (display.isLit(Labgo1)) {
        x.reading.unit = text::kUnitGOhm;
    } else if (display.isLit(Labmo1)) {
        x.reading.unit = text::kUnitMOhm;
    } else if (display.isLit(Labo)) {
        x.reading.unit = text::kUnitOhm;
    } else if (display.isLit(Labv)) {
        x.reading.unit = text::kUnitV;
    }

    std::string value;
    bool ng = false;
    bool good = false;
    for (const DigitInfo& info : kDigitInfo) {
        const DigitGlyph glyph = display.digit(info.digit);
        const bool flag = flagOf(info);
        const bool main = replica::index(info.digit) < 4;
        switch (kindOf(info, glyph.glyph, flag)) {
            case Kind::Unknown:
                break;
            case Kind::Blank:
                // The caption stays behind the hidden digit and can still choose the function
                // below.
                r.hide(info.element);
                break;
            case Kind::Dash:
                r.show(info.element);
                r.setCaption(info.digit, '-');
                // Outside the main display a dash brings up its flag elements although its flag is
                // off. Main digits leave theirs alone, and no dash enters the value.
                if (!main) {
                    for (Element e : info.flagElements)
                        r.show(e);
                }
                break;
            case Kind::Known:
                r.show(info.element);
                r.setCaption(info.digit, glyph.glyph == 'L' ? '@' : glyph.glyph);
                for (Element e : info.flagElements)
                    r.setVisible(e, flag);
                if (main) {
                    value += glyph.glyph;
                    if (flag)
                        value += sep;
                }
                // Only a known glyph reaches this point, so a flagged blank in Label7 gives no
                // COMP:NG remark.
                ng = ng || (flag && info.digit == Digit::Label7);
                good = good || (flag && info.digit == Digit::Label10);
                break;
        }
    }
    // The sign depends on LabelF alone, so a display of four dashes with minus reads "-".
    x.reading.value = (display.isLit(LabelF) ? "-" : "") + value;
    x.reading.remark = good                   ? text::kRemarkCompGood
                       : ng                   ? text::kRemarkCompNg
                       : display.isLit(labp1) ? text::kRemarkPi
                       : display.isLit(power) ? text::kRemarkTimed
                                              : text::kRemarkContinuous;

    if (ac) {
        x.reading.function = text::kFunctionAcv;
    } else if (dc) {
        x.reading.function = text::kFunctionDcv;
    } else {
        // Captions count even while hidden; only the 500 V rule asks whether Label3 is visible. It
        // comes last, so a hidden "2" with "5" gives 2500 V.
        const char thousands = r.caption(Digit::Label3);
        const char hundreds = r.caption(Digit::Label7);
        if (thousands == '5' && hundreds == '0') {
            x.reading.function = text::kFunctionIr5000;
        } else if (thousands == '2' && hundreds == '5') {
            x.reading.function = text::kFunctionIr2500;
        } else if (thousands == '1' && hundreds == '0') {
            x.reading.function = text::kFunctionIr1000;
        } else if (hundreds == '5' && !r.isVisible(Label3)) {
            x.reading.function = text::kFunctionIr500;
        }
    }
    // Depends on visible main digits, not on the value: four dashes are recorded with an empty
    // value, and an unknown pattern over a shown digit counts too.
    x.recorded =
        r.isVisible(LabelA) || r.isVisible(LabelB) || r.isVisible(LabelC) || r.isVisible(LabelD);
    return x;
}

MeterDisplay randomDisplay(std::mt19937& rng) {
    static const std::string kGlyphs = "0123456789L- ";
    std::uniform_int_distribution<std::size_t> glyph(0, kGlyphs.size() - 1);
    std::bernoulli_distribution flag(0.35);
    std::bernoulli_distribution lit(0.3);
    std::bernoulli_distribution rare(0.05);

    MeterDisplay display;
    for (const DigitInfo& info : kDigitInfo) {
        display.digit(info.digit) = {kGlyphs[glyph(rng)], flag(rng)};
        // Now and then the flag is also given by its element, so both ways into flagOf are used.
        if (rare(rng))
            display.light(info.flagElements[0]);
    }
    for (const Indicator& ind : indicators()) {
        if (lit(rng))
            display.light(ind.lit);
    }
    return display;
}

TEST(EncoderRoundTrip, RandomDisplaysDecodeToWhatTheyShow) {
    // The fixed seed makes runs repeatable with one standard library; the distributions may draw
    // other values with another.
    std::mt19937 rng(20240611);
    const std::string sep = ",";
    // One rig serves all frames, so each starts from what the one before left.
    InterpreterRig rig(sep);
    int unknownMainDigits = 0;
    int dashes = 0;
    int records = 0;

    for (int frame = 0; frame < 3000; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        MeterDisplay display = randomDisplay(rng);
        if (frame % 10 == 0) {
            // A blank main display now and then, so frames without a record come up, and blank
            // digits with their flag, which the second map does not know.
            for (const DigitInfo& info : kDigitInfo) {
                if (replica::index(info.digit) < 4)
                    display.digit(info.digit).glyph = ' ';
            }
        }
        // Must come before show(), which overwrites the replica and reading used here as the
        // previous state.
        const Expected expected = expectedAfter(rig.replica, rig.reading, display, sep);
        const std::string text = FrameEncoder::encodeText(display);
        // 40 position nibbles, then the four characters of the ending.
        ASSERT_EQ(text.size(), 44u);
        ASSERT_EQ(text.substr(40), "0D0A");

        const std::size_t callsBefore = rig.recorder.calls.size();
        const FrameOutcome outcome = rig.show(text);

        ASSERT_TRUE(outcome.accepted) << text;
        ASSERT_EQ(visibleNames(rig.replica), visibleNames(expected.replica)) << text;
        ASSERT_EQ(allCaptions(rig.replica), allCaptions(expected.replica)) << text;
        ASSERT_EQ(rig.replica.isBarPanelVisible(), expected.replica.isBarPanelVisible()) << text;
        ASSERT_EQ(rig.reading.value, expected.reading.value) << text;
        ASSERT_EQ(rig.reading.unit, expected.reading.unit) << text;
        ASSERT_EQ(rig.reading.function, expected.reading.function) << text;
        ASSERT_EQ(rig.reading.remark, expected.reading.remark) << text;
        ASSERT_EQ(outcome.recordRequested, expected.recorded) << text;
        ASSERT_EQ(rig.recorder.calls.size(), callsBefore + (expected.recorded ? 1 : 0));

        for (std::size_t i = 0; i < 4; ++i) {
            const DigitInfo& info = kDigitInfo[i];
            const DigitGlyph g = display.digit(info.digit);
            const bool flag = g.flag || display.isLit(info.flagElements[0]);
            unknownMainDigits += kindOf(info, g.glyph, flag) == Kind::Unknown;
            dashes += kindOf(info, g.glyph, flag) == Kind::Dash;
        }
        records += expected.recorded;
    }
    // The random displays reached the cases that matter.
    EXPECT_GT(unknownMainDigits, 100);
    EXPECT_GT(dashes, 100);
    EXPECT_GT(records, 100);
    // At least one frame must have gone unrecorded.
    EXPECT_LT(records, 3000);
}

}  // namespace
}  // namespace irx::decode::testing
