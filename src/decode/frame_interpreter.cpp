#include "decode/frame_interpreter.h"

#include <array>
#include <cstdint>
#include <optional>

#include "decode/frame_layout.h"
#include "decode/hex_nibble.h"

namespace irx::decode {
namespace {

using replica::Digit;
using replica::Element;
using replica::ReplicaState;

using Nibbles = std::array<std::uint8_t, kStatePositions + 1>;  // indexed by position, 1..40

bool hasTerminator(std::string_view frame) {
    return frame.size() >= kTerminatorPosition - 1 + kTerminatorText.size() &&
           frame.substr(kTerminatorPosition - 1, kTerminatorText.size()) == kTerminatorText;
}

// Positions 1..40 as nibbles, or nothing when one of them is no uppercase hex digit. Frames from
// the report assembler are always hex; anything else is refused before it can touch the replica.
std::optional<Nibbles> readNibbles(std::string_view frame) {
    Nibbles nibbles{};
    for (std::size_t position = 1; position <= kStatePositions; ++position) {
        const int value = kHexValue[static_cast<unsigned char>(frame[position - 1])];
        if (value < 0)
            return std::nullopt;
        nibbles[position] = static_cast<std::uint8_t>(value);
    }
    return nibbles;
}

void setFlagElements(ReplicaState& replica, const DigitSlot& slot, bool on) {
    for (std::uint8_t i = 0; i < slot.flagElementCount; ++i) {
        replica.setVisible(slot.flagElements[i], on);
    }
}

struct FrameFlags {
    bool dc = false;
    bool ac = false;
    bool minus = false;
};

}  // namespace

FrameInterpreter::FrameInterpreter(ReplicaState& replica, Reading& reading, std::string decimalSep)
    : replica_(replica), reading_(reading), decimalSep_(std::move(decimalSep)) {}

FrameOutcome FrameInterpreter::ShowDataZM70(std::string_view frameText) {
    // 1. Every frame that reaches us proves the link alive: the caller restarts the watchdog.

    // 2. Per-frame state.
    reading_.value.clear();
    FrameFlags flags;
    reading_.remark = text::kRemarkContinuous;

    // 3. The link sign blinks with every frame, accepted or not.
    replica_.setVisible(Element::CONok, !replica_.isVisible(Element::CONok));
    replica_.setVisible(Element::CONokN, !replica_.isVisible(Element::CONokN));
    replica_.show(Element::rsUSB);

    // 4. Terminator.
    if (!hasTerminator(frameText))
        return {};
    const std::optional<Nibbles> nibbles = readNibbles(frameText);
    if (!nibbles)
        return {};

    // 5.-7. Reset the indicators and show the bar panel; an accepted frame is paced by the link
    // once the call returns.
    replica_.DispInit();
    replica_.setBarPanelVisible(true);

    // 8. Indicator pass.
    for (const IndicatorBit& bit : indicatorBits()) {
        if (((*nibbles)[bit.position] & bit.bit) == 0)
            continue;
        for (std::uint8_t i = 0; i < bit.elementCount; ++i)
            replica_.show(bit.elements[i]);
        switch (bit.effect) {
            case IndicatorEffect::None:
                break;
            case IndicatorEffect::Dc:
                flags.dc = true;
                reading_.function = text::kFunctionDcv;
                replica_.setBarPanelVisible(false);
                break;
            case IndicatorEffect::Ac:
                flags.ac = true;
                reading_.function = text::kFunctionAcv;
                replica_.setBarPanelVisible(false);
                break;
            case IndicatorEffect::Minus:
                flags.minus = true;
                break;
            case IndicatorEffect::UnitV:
                reading_.unit = text::kUnitV;
                break;
            case IndicatorEffect::UnitOhm:
                reading_.unit = text::kUnitOhm;
                break;
            case IndicatorEffect::UnitMOhm:
                reading_.unit = text::kUnitMOhm;
                break;
            case IndicatorEffect::UnitGOhm:
                reading_.unit = text::kUnitGOhm;
                break;
            case IndicatorEffect::Timed:
                reading_.remark = text::kRemarkTimed;
                break;
            case IndicatorEffect::Pi:
                reading_.remark = text::kRemarkPi;
                break;
        }
    }

    // 9. Decode the thirteen digit bytes, high nibble first.
    std::array<DigitCode, replica::kDigitCount> codes;
    for (const DigitSlot& slot : digitSlots()) {
        const auto byte = static_cast<std::uint8_t>((*nibbles)[slot.highPosition] << 4 |
                                                    (*nibbles)[slot.lowPosition]);
        codes[replica::index(slot.digit)] = decodeDigitByte(slot.map, byte);
    }

    // 10. Main display: builds the value. An unknown pattern leaves its digit as it was.
    for (Digit d : {Digit::LabelA, Digit::LabelB, Digit::LabelC, Digit::LabelD}) {
        const DigitCode code = codes[replica::index(d)];
        const DigitSlot& slot = slotOf(d);
        if (code == kUnknownDigit)
            continue;
        if (code == kBlankDigit) {
            replica_.hide(replica::elementOf(d));
            continue;
        }
        replica_.show(replica::elementOf(d));
        replica_.setCaption(d, code.digit);
        const char shown = code.digit == '@' ? 'L' : code.digit;
        if (code.flag == 'N') {
            reading_.value.push_back(shown);
            setFlagElements(replica_, slot, false);
        } else if (code.flag == 'P') {
            reading_.value.push_back(shown);
            reading_.value.append(decimalSep_);
            setFlagElements(replica_, slot, true);
        }
        // The dash adds nothing and leaves the flag element alone.
    }

    // 11. Test voltage, timer and store count.
    for (std::size_t i = replica::index(Digit::Label3); i < replica::kDigitCount; ++i) {
        const auto d = static_cast<Digit>(i);
        const DigitCode code = codes[i];
        const DigitSlot& slot = slotOf(d);
        if (code == kUnknownDigit)
            continue;
        if (code == kBlankDigit) {
            replica_.hide(replica::elementOf(d));
            continue;
        }
        replica_.show(replica::elementOf(d));
        replica_.setCaption(d, code.digit);
        const bool flagShown = code.flag != 'N';
        setFlagElements(replica_, slot, flagShown);
        if (flagShown && d == Digit::Label7)
            reading_.remark = text::kRemarkCompNg;
        if (flagShown && d == Digit::Label10)
            reading_.remark = text::kRemarkCompGood;
    }

    // 12. The insulation range follows the test voltage. Tests 2 to 4 read Label3's caption
    // whether it is shown or not; a later test overwrites an earlier one.
    if (!flags.dc && !flags.ac) {
        const char thousands = replica_.caption(Digit::Label3);
        const char hundreds = replica_.caption(Digit::Label7);
        if (hundreds == '5' && !replica_.isVisible(Element::Label3)) {
            reading_.function = text::kFunctionIr500;
        }
        if (thousands == '1' && hundreds == '0')
            reading_.function = text::kFunctionIr1000;
        if (thousands == '2' && hundreds == '5')
            reading_.function = text::kFunctionIr2500;
        if (thousands == '5' && hundreds == '0')
            reading_.function = text::kFunctionIr5000;
    }

    // 13. Sign.
    if (flags.minus)
        reading_.value.insert(reading_.value.begin(), '-');

    // 14. Record when the main display shows a digit.
    FrameOutcome outcome{.accepted = true, .recordRequested = false};
    if (replica_.isVisible(Element::LabelA) || replica_.isVisible(Element::LabelB) ||
        replica_.isVisible(Element::LabelC) || replica_.isVisible(Element::LabelD)) {
        outcome.recordRequested = true;
    }
    return outcome;
}

}  // namespace irx::decode
