/*
 * Builds a frame by merging the bits of lit indicators and then of the digits into zeroed bytes
 * and closing it with CR LF; the text form spells the same bytes as hex digits.
 */
#include "decode/frame_encoder.h"

#include "decode/hex_nibble.h"
#include "decode/segment_maps.h"

namespace irx::decode {
namespace {

// Positions count nibbles from 1, odd ones being the high half: 5 and 6 are both in byte 2. The OR
// keeps bits set earlier, so the bytes must start at zero.
void setNibble(FrameBytes& bytes, int position, std::uint8_t bits) {
    std::uint8_t& byte = bytes[static_cast<std::size_t>((position - 1) / 2)];
    byte |= static_cast<std::uint8_t>(position % 2 == 1 ? bits << 4 : bits);
}

}  // namespace

FrameBytes FrameEncoder::encode(const MeterDisplay& display) {
    FrameBytes bytes{};
    for (const IndicatorBit& bit : indicatorBits()) {
        // The first element stands for the whole bit; lighting only another of its elements sends
        // nothing.
        if (display.isLit(bit.elements[0]))
            setNibble(bytes, bit.position, bit.bit);
    }
    for (const DigitSlot& slot : digitSlots()) {
        const DigitGlyph& glyph = display.digit(slot.digit);
        const bool flag = glyph.flag || display.isLit(slot.flagElements[0]);
        const std::uint8_t byte = encodeDigitByte(slot.map, segmentsOf(glyph.glyph), flag);
        setNibble(bytes, slot.highPosition, byte >> 4);
        setNibble(bytes, slot.lowPosition, byte & 0x0F);
    }
    bytes[20] = 0x0D;
    bytes[21] = 0x0A;
    return bytes;
}

std::string FrameEncoder::encodeText(const MeterDisplay& display) {
    return toFrameText(encode(display));
}

std::string toFrameText(const FrameBytes& bytes) {
    std::string text;
    text.reserve(kFrameTextLength);
    // High nibble first, so the character at position p is the nibble setNibble wrote for p.
    for (std::uint8_t b : bytes) {
        text.push_back(kHexDigits[b >> 4]);
        text.push_back(kHexDigits[b & 0x0F]);
    }
    return text;
}

}  // namespace irx::decode
