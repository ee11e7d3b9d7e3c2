#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace irx::decode {

// The result of decoding one digit byte: the digit ("0".."9", "@" for the letter L, "H" blank,
// "G" unknown pattern, "-" dash) and the flag ("N" off, "P" on, "-" for the dash).
struct DigitCode {
    char digit = 'G';
    char flag = 'P';

    std::string text() const { return {digit, flag}; }
    bool operator==(const DigitCode&) const = default;
};

inline constexpr DigitCode kUnknownDigit{'G', 'P'};
inline constexpr DigitCode kBlankDigit{'H', 'N'};
inline constexpr DigitCode kDashDigit{'-', '-'};

// The two ways the meter lays the seven segments and the flag into a digit byte.
enum class SegmentMap : std::uint8_t {
    First,   // test-voltage digits
    Second,  // main display, timer and store count
};

// Segments as bits of a mask: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum Segment : std::uint8_t {
    kSegA = 1 << 0,
    kSegB = 1 << 1,
    kSegC = 1 << 2,
    kSegD = 1 << 3,
    kSegE = 1 << 4,
    kSegF = 1 << 5,
    kSegG = 1 << 6,
};

// The segments of a glyph: '0'..'9', 'L', '-' or ' ' (blank). Other characters give no segment.
std::uint8_t segmentsOf(char glyph);

// The digit byte that lights these segments (and the flag) under a map.
std::uint8_t encodeDigitByte(SegmentMap map, std::uint8_t segments, bool flag);

// Decodes a digit byte given as its value.
DigitCode decodeDigitByte(SegmentMap map, std::uint8_t byte);

// Decode the first two characters of a pattern text as a digit byte, high nibble first; a text
// that is not two uppercase hex digits, or a byte the map does not know, gives "GP".
DigitCode DecodeDigitA(std::string_view pattern);
DigitCode DecodeDigitB(std::string_view pattern);

}  // namespace irx::decode
