// The simulated meter: its reports must reassemble into frames that decode to the display it
// describes, over the whole session.

#include "link/simulated_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "decode/frame_encoder.h"
#include "decode/frame_interpreter.h"
#include "link/report_assembler.h"
#include "scoped_locale.h"

namespace irx::link {
namespace {

using decode::DigitGlyph;
using decode::MeterDisplay;
using replica::Digit;
using replica::Element;
namespace text = decode::text;

// Reassembled frames go straight to the interpreter, and are kept for comparison.
struct Decoder {
    // The assembler returns a frame only for the report that completes one; earlier reports just
    // add to its state. The text is copied into `frames` before it is interpreted.
    void ReadZM40(const InputReport& report) {
        if (const auto frame = assembler.ReadZM40(report.reportId, report.data)) {
            frames.emplace_back(*frame);
            interpreter.ShowDataZM70(*frame);
        }
    }

    replica::ReplicaState replica;
    decode::Reading reading;
    // Built from replica and reading, so those two must stay declared above it.
    decode::FrameInterpreter interpreter{replica, reading, "."};
    ReportAssembler assembler;
    std::vector<std::string> frames;
};

// Runs parallel to kMainPoints: entry i there is the point that follows digit i here, so both must
// keep the same order and length.
constexpr Digit kMain[] = {Digit::LabelA, Digit::LabelB, Digit::LabelC, Digit::LabelD};
constexpr Element kMainPoints[] = {Element::Point1, Element::Point2, Element::Point3,
                                   Element::Labto};

// Works out the value text from the display alone, as a check independent of the interpreter. The
// sign comes from LabelF, never from a '-' glyph. With LabelF and Point2 lit and the glyphs ' ',
// '1', '2', '3', the result is "-1.23".
std::string expectedValue(const MeterDisplay& d) {
    std::string value = d.isLit(Element::LabelF) ? "-" : "";
    for (std::size_t i = 0; i < 4; ++i) {
        const DigitGlyph g = d.digit(kMain[i]);
        // Skips the digit's point as well, so a blank or dashed position adds nothing at all.
        if (g.glyph == ' ' || g.glyph == '-')
            continue;
        value += g.glyph;
        // Either source gives a point, but both together still give only one.
        if (g.flag || d.isLit(kMainPoints[i]))
            value += '.';
    }
    return value;
}

// The order is the precedence: the flag on Label10 wins even when Label7's flag or labp1 is set
// too. With no mark at all the remark is the continuous one, so it never carries over from the
// frame before.
std::string_view expectedRemark(const MeterDisplay& d) {
    if (d.digit(Digit::Label10).flag)
        return text::kRemarkCompGood;
    if (d.digit(Digit::Label7).flag)
        return text::kRemarkCompNg;
    if (d.isLit(Element::labp1))
        return text::kRemarkPi;
    if (d.isLit(Element::power))
        return text::kRemarkTimed;
    return text::kRemarkContinuous;
}

// labt and labdc outrank the voltage digits. A display that matches nothing keeps the function of
// the previous frame, which is why the caller passes it in.
std::string_view expectedFunction(const MeterDisplay& d, std::string_view previous) {
    if (d.isLit(Element::labt))
        return text::kFunctionAcv;
    if (d.isLit(Element::labdc))
        return text::kFunctionDcv;
    // The digits are joined in display order, which is not the order of their numbers. An unlit
    // digit counts as a space, so 500 V has to be compared as " 500".
    const std::string volts = {d.digit(Digit::Label3).glyph, d.digit(Digit::Label7).glyph,
                               d.digit(Digit::Label10).glyph, d.digit(Digit::Label9).glyph};
    if (volts == " 500")
        return text::kFunctionIr500;
    if (volts == "1000")
        return text::kFunctionIr1000;
    if (volts == "2500")
        return text::kFunctionIr2500;
    if (volts == "5000")
        return text::kFunctionIr5000;
    return previous;
}

// The first lit unit wins, from the largest down, and a display without one keeps the previous
// unit.
std::string_view expectedUnit(const MeterDisplay& d, std::string_view previous) {
    if (d.isLit(Element::Labgo1))
        return text::kUnitGOhm;
    if (d.isLit(Element::Labmo1))
        return text::kUnitMOhm;
    if (d.isLit(Element::Labo))
        return text::kUnitOhm;
    if (d.isLit(Element::Labv))
        return text::kUnitV;
    return previous;
}

TEST(SimulatedMeter, EveryFrameDecodesToItsDisplay) {
    const SimulatedMeter meter;
    // Guards against a short or empty session, for which the loop below would prove little or
    // nothing.
    ASSERT_GT(meter.frameCount(), 100);
    Decoder decoder;
    std::set<std::string_view> remarks;
    std::set<std::string_view> functions;

    for (std::int64_t n = 0; n < meter.frameCount(); ++n) {
        SCOPED_TRACE(::testing::Message() << "frame " << n);
        const MeterDisplay display =
            meter.displayAt(static_cast<double>(n) * SimulatedMeter::kFramePeriodSeconds);
        // Both must be read before the reports are decoded, because decoding overwrites them.
        const std::string_view previousUnit = decoder.reading.unit;
        const std::string_view previousFunction = decoder.reading.function;
        // Emptied each time so that the reports of one frame must give exactly one frame, with
        // nothing left over or merged.
        decoder.frames.clear();
        for (const InputReport& r : meter.reportsForFrame(n))
            decoder.ReadZM40(r);

        ASSERT_EQ(decoder.frames.size(), 1u);
        ASSERT_EQ(decoder.frames[0], decode::FrameEncoder::encodeText(display));
        for (std::size_t d = 0; d < replica::kDigitCount; ++d) {
            const auto digit = static_cast<Digit>(d);
            const char glyph = display.digit(digit).glyph;
            SCOPED_TRACE(::testing::Message() << "digit " << d << " '" << glyph << "'");
            ASSERT_EQ(decoder.replica.isVisible(replica::elementOf(digit)), glyph != ' ');
            if (glyph != ' ') {
                // The replica writes the glyph 'L' as '@'; every other visible glyph is its own
                // caption. Blank digits are only checked to be hidden.
                ASSERT_EQ(decoder.replica.caption(digit), glyph == 'L' ? '@' : glyph);
            }
        }
        for (std::size_t e = 0; e < replica::kElementCount; ++e) {
            // Checked in one direction only: an element that is not lit in the display is not
            // required to be hidden.
            if (display.lit[e]) {
                ASSERT_TRUE(decoder.replica.isVisible(static_cast<Element>(e))) << "element " << e;
            }
        }
        ASSERT_EQ(decoder.reading.value, expectedValue(display));
        ASSERT_EQ(decoder.reading.unit, expectedUnit(display, previousUnit));
        ASSERT_EQ(decoder.reading.function, expectedFunction(display, previousFunction));
        ASSERT_EQ(decoder.reading.remark, expectedRemark(display));
        remarks.insert(decoder.reading.remark);
        functions.insert(decoder.reading.function);
    }
    // The session walks through every function and remark the program knows.
    EXPECT_EQ(remarks.size(), 5u);
    EXPECT_EQ(functions.size(), 6u);
}

// The meter writes its readings with a point of its own: under a decimal-comma locale the comma
// would count as a fifth digit of the display.
TEST(SimulatedMeter, SessionIsTheSameBytesInADecimalCommaLocale) {
    const SimulatedMeter meter;
    std::vector<std::vector<InputReport>> inC;
    {
        const irx::test::ScopedLocale c("C");
        // If a locale could not be entered, the test would compare a locale with itself and prove
        // nothing, so that counts as a failure.
        ASSERT_TRUE(c.entered());
        for (std::int64_t n = 0; n < meter.frameCount(); ++n)
            inC.push_back(meter.reportsForFrame(n));
    }
    const irx::test::ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.entered());
    for (std::int64_t n = 0; n < meter.frameCount(); ++n) {
        ASSERT_EQ(meter.reportsForFrame(n), inC[static_cast<std::size_t>(n)]) << "frame " << n;
    }
}

TEST(SimulatedMeter, SessionRepeatsAfterItsEnd) {
    const SimulatedMeter meter;
    for (double t : {0.0, 12.5, 100.0}) {
        // Compared as encoded text, which covers everything a frame carries, at the start and at
        // two later moments.
        EXPECT_EQ(decode::FrameEncoder::encodeText(meter.displayAt(t)),
                  decode::FrameEncoder::encodeText(meter.displayAt(t + meter.durationSeconds())));
    }
}

TEST(BarSegments, EndsOfTheScale) {
    EXPECT_EQ(barSegmentsFor(0), 1);  // Bar0 stays lit at zero
    EXPECT_EQ(barSegmentsFor(1e15), replica::kBarSegmentCount);
}

// More resistance never shortens the bar, and the bar passes through every length.
TEST(BarSegments, GrowWithTheResistance) {
    int previous = barSegmentsFor(0);
    std::set<int> lengths{previous};
    // Takes 200 steps per decade over fifteen decades: step 0 is 1 ohm, step 200 is 10 ohms and
    // step 3000 is 1e15 ohms. Steps this fine are needed to meet each bar length.
    for (int step = 0; step <= 15 * 200; ++step) {
        const double ohms = std::pow(10.0, step / 200.0);
        const int lit = barSegmentsFor(ohms);
        ASSERT_GE(lit, previous) << ohms << " ohms";
        ASSERT_LE(lit, replica::kBarSegmentCount) << ohms << " ohms";
        previous = lit;
        lengths.insert(lit);
    }
    // No length exceeds kBarSegmentCount, so this many different ones, starting from the single
    // segment at zero, means that none was skipped.
    EXPECT_EQ(lengths.size(), static_cast<std::size_t>(replica::kBarSegmentCount));
}

}  // namespace
}  // namespace irx::link
