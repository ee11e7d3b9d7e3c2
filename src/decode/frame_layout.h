#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "decode/segment_maps.h"
#include "replica/element.h"

namespace irx::decode {

// A frame: 20 bytes of LCD state, then CR LF. As text: two uppercase hex characters a byte,
// positions counted from 1, so byte k is at positions 2k-1 (high nibble) and 2k (low nibble).
inline constexpr std::size_t kFrameBytes = 22;
inline constexpr std::size_t kFrameTextLength = 2 * kFrameBytes;
inline constexpr std::size_t kStatePositions = 40;  // positions 1..40 carry the display state
inline constexpr std::string_view kTerminatorText = "0D0A";
inline constexpr std::size_t kTerminatorPosition = 41;

// What a lit indicator bit does beyond showing its elements.
enum class IndicatorEffect : std::uint8_t {
    None,
    Dc,        // function "DCV  600V", bar panel hidden, DC flag
    Ac,        // function "ACV  600V", bar panel hidden, AC flag
    Minus,     // the value gets a leading "-"
    UnitV,     // unit "V"
    UnitOhm,   // unit "Ω"
    UnitMOhm,  // unit "MΩ"
    UnitGOhm,  // unit "GΩ"
    Timed,     // remark "Timed"
    Pi,        // remark "PI"
};

// One indicator bit: the elements it lights and what else it does.
struct IndicatorBit {
    std::uint8_t position;  // 1..40
    std::uint8_t bit;       // 1, 2, 4 or 8
    IndicatorEffect effect;
    std::uint8_t elementCount;
    replica::Element elements[5];
};

// The indicator bits in the order the interpreter tests them (positions 1..9, 39, 40, 29, 20,
// 19, 38; bits 1, 2, 4, 8 within each). Position 9 contributes only its bit 8 and position 38
// has no bit 2: those bits are digit segments or unused.
std::span<const IndicatorBit> indicatorBits();

// One of the thirteen digit bytes, in the order the interpreter decodes them.
struct DigitSlot {
    replica::Digit digit;
    std::uint8_t highPosition;
    std::uint8_t lowPosition;
    SegmentMap map;
    std::uint8_t flagElementCount;
    replica::Element flagElements[2];
};

std::span<const DigitSlot> digitSlots();
const DigitSlot& slotOf(replica::Digit digit);

}  // namespace irx::decode
