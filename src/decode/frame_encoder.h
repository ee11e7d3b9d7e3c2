#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/frame_layout.h"
#include "replica/element.h"

namespace irx::decode {

// One digit as the meter lights it: a glyph ('0'..'9', 'L', '-', ' ' for blank) and its flag.
struct DigitGlyph {
    char glyph = ' ';
    bool flag = false;
    bool operator==(const DigitGlyph&) const = default;
};

// What the meter's LCD shows, segment by segment: the thirteen digits and the lit indicator
// elements (bar segments, annunciators, unit signs, pictures). A digit's flag element may be
// given either as the digit's flag or as a lit element.
struct MeterDisplay {
    std::array<DigitGlyph, replica::kDigitCount> digits{};
    std::bitset<replica::kElementCount> lit;

    DigitGlyph& digit(replica::Digit d) { return digits[replica::index(d)]; }
    const DigitGlyph& digit(replica::Digit d) const { return digits[replica::index(d)]; }
    void light(replica::Element e, bool on = true) { lit[replica::index(e)] = on; }
    bool isLit(replica::Element e) const { return lit[replica::index(e)]; }
};

using FrameBytes = std::array<std::uint8_t, kFrameBytes>;

// Turns a display into the frame the meter would send for it (CR LF included). Glyphs are
// encoded segment by segment, so a combination the decoder does not know (a dash with its flag
// on, say) is sent as the meter would send it.
class FrameEncoder {
  public:
    static FrameBytes encode(const MeterDisplay& display);
    static std::string encodeText(const MeterDisplay& display);
};

std::string toFrameText(const FrameBytes& bytes);

}  // namespace irx::decode
