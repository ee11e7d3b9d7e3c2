/*
 * Translates between digit bytes and the characters they show, for the two ways the meter wires
 * its segments. Decoding looks the byte up in a 256-entry table built at compile time from the
 * pattern lists, whether the byte comes as a value or as two hex characters. Encoding goes the
 * other way in two steps: segmentsOf gives a glyph's segments, and encodeDigitByte places them by
 * the map's bit layout. The pattern lists and the layouts describe the same wiring separately, so
 * a change to one needs the matching change in the other.
 */
#include "decode/segment_maps.h"

#include "decode/hex_nibble.h"

namespace irx::decode {
namespace {

struct Pattern {
    std::uint8_t byte = 0;
    DigitCode code;
};

// The patterns the meter sends, exactly as it sends them. Every pattern not listed decodes to
// "GP", which tells the interpreter to leave the digit as it was.
constexpr Pattern kFirstMap[] = {
    {0xD7, {'0', 'N'}}, {0x50, {'1', 'N'}}, {0xE3, {'2', 'N'}}, {0xF1, {'3', 'N'}},
    {0x74, {'4', 'N'}}, {0xB5, {'5', 'N'}}, {0xB7, {'6', 'N'}}, {0xD0, {'7', 'N'}},
    {0xF7, {'8', 'N'}}, {0xF5, {'9', 'N'}}, {0x07, {'@', 'N'}}, {0x00, {'H', 'N'}},
    {0x08, {'H', 'N'}},  // a lone flag bit reads as blank: this map drops the flag
    {0xDF, {'0', 'P'}}, {0x58, {'1', 'P'}}, {0xEB, {'2', 'P'}}, {0xF9, {'3', 'P'}},
    {0x7C, {'4', 'P'}}, {0xBD, {'5', 'P'}}, {0xBF, {'6', 'P'}}, {0xD8, {'7', 'P'}},
    {0xFF, {'8', 'P'}}, {0xFD, {'9', 'P'}}, {0x0F, {'@', 'P'}},
};

// The maps are not interchangeable: E3 is a 2 without flag in the first and a 4 with flag in this
// one. Only this map knows the dash, and here a lone flag bit (80) is not listed, so it decodes as
// unknown.
constexpr Pattern kSecondMap[] = {
    {0x7D, {'0', 'N'}}, {0x60, {'1', 'N'}}, {0x3E, {'2', 'N'}}, {0x7A, {'3', 'N'}},
    {0x63, {'4', 'N'}}, {0x5B, {'5', 'N'}}, {0x5F, {'6', 'N'}}, {0x70, {'7', 'N'}},
    {0x7F, {'8', 'N'}}, {0x7B, {'9', 'N'}}, {0x0D, {'@', 'N'}}, {0x00, {'H', 'N'}},
    {0xFD, {'0', 'P'}}, {0xE0, {'1', 'P'}}, {0xBE, {'2', 'P'}}, {0xFA, {'3', 'P'}},
    {0xE3, {'4', 'P'}}, {0xDB, {'5', 'P'}}, {0xDF, {'6', 'P'}}, {0xF0, {'7', 'P'}},
    {0xFF, {'8', 'P'}}, {0xFB, {'9', 'P'}}, {0x8D, {'@', 'P'}}, {0x02, {'-', '-'}},
};

// Fills the whole table with the unknown code first, so that each byte value has an answer and
// decoding needs no search.
template <std::size_t N>
constexpr std::array<DigitCode, 256> lookupOf(const Pattern (&patterns)[N]) {
    std::array<DigitCode, 256> table{};
    table.fill(kUnknownDigit);
    for (const Pattern& p : patterns)
        table[p.byte] = p.code;
    return table;
}

constexpr std::array<DigitCode, 256> kFirstLookup = lookupOf(kFirstMap);
constexpr std::array<DigitCode, 256> kSecondLookup = lookupOf(kSecondMap);

// Which byte bit carries each segment (a..g) and the flag, per map.
struct BitLayout {
    // Entry s belongs to the segment with mask bit 1 << s, so the order a..g must stay that of the
    // Segment enum.
    std::uint8_t segment[7];
    std::uint8_t flag;
};
constexpr BitLayout kFirstLayout{{0x80, 0x40, 0x10, 0x01, 0x02, 0x04, 0x20}, 0x08};
constexpr BitLayout kSecondLayout{{0x10, 0x20, 0x40, 0x08, 0x04, 0x01, 0x02}, 0x80};

// Indexed by the digit's value, so the rows must stay in the order 0 to 9.
constexpr std::uint8_t kGlyphSegments[] = {
    kSegA | kSegB | kSegC | kSegD | kSegE | kSegF,          // 0
    kSegB | kSegC,                                          // 1
    kSegA | kSegB | kSegG | kSegE | kSegD,                  // 2
    kSegA | kSegB | kSegG | kSegC | kSegD,                  // 3
    kSegF | kSegG | kSegB | kSegC,                          // 4
    kSegA | kSegF | kSegG | kSegC | kSegD,                  // 5
    kSegA | kSegF | kSegG | kSegE | kSegC | kSegD,          // 6
    kSegA | kSegB | kSegC,                                  // 7
    kSegA | kSegB | kSegC | kSegD | kSegE | kSegF | kSegG,  // 8
    kSegA | kSegB | kSegC | kSegD | kSegF | kSegG,          // 9
};

// Characters after the second are ignored. "D7" gives 13 << 4 | 7 = 0xD7, a 0 without flag in the
// first map; "d7" gives the unknown code, as lower case has no hex value here.
DigitCode decodeText(const std::array<DigitCode, 256>& lookup, std::string_view pattern) {
    if (pattern.size() < 2)
        return kUnknownDigit;
    // The cast keeps characters from 0x80 up from becoming a negative index where char is signed.
    const int hi = kHexValue[static_cast<unsigned char>(pattern[0])];
    const int lo = kHexValue[static_cast<unsigned char>(pattern[1])];
    if (hi < 0 || lo < 0)
        return kUnknownDigit;
    return lookup[static_cast<std::size_t>(hi << 4 | lo)];
}

}  // namespace

// Takes 'L' for the letter, while decoding reports it as '@'; a decoded '@' passed in here would
// give no segments.
std::uint8_t segmentsOf(char glyph) {
    if (glyph >= '0' && glyph <= '9')
        return kGlyphSegments[glyph - '0'];
    if (glyph == 'L')
        return kSegD | kSegE | kSegF;
    if (glyph == '-')
        return kSegG;
    return 0;
}

// A 2 lights a, b, g, e and d: in the first map 80 + 40 + 20 + 02 + 01 = E3, and the flag adds 08
// to make EB. Mask bits above g are ignored.
std::uint8_t encodeDigitByte(SegmentMap map, std::uint8_t segments, bool flag) {
    const BitLayout& layout = map == SegmentMap::First ? kFirstLayout : kSecondLayout;
    std::uint8_t byte = flag ? layout.flag : 0;
    for (int s = 0; s < 7; ++s) {
        if (segments & (1 << s))
            byte |= layout.segment[s];
    }
    return byte;
}

DigitCode decodeDigitByte(SegmentMap map, std::uint8_t byte) {
    return map == SegmentMap::First ? kFirstLookup[byte] : kSecondLookup[byte];
}

DigitCode DecodeDigitA(std::string_view pattern) {
    return decodeText(kFirstLookup, pattern);
}
DigitCode DecodeDigitB(std::string_view pattern) {
    return decodeText(kSecondLookup, pattern);
}

}  // namespace irx::decode
