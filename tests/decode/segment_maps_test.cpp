#include "decode/segment_maps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace irx::decode {
namespace {

// The two segment maps, written out by hand: digit code, pattern of the first map (test
// voltage), pattern of the second map (all other digits); empty where a map has none.
struct MapRow {
    std::string_view code;
    std::string_view first;
    std::string_view second;
};
constexpr MapRow kMaps[] = {
    {"0N", "D7", "7D"}, {"1N", "50", "60"}, {"2N", "E3", "3E"}, {"3N", "F1", "7A"},
    {"4N", "74", "63"}, {"5N", "B5", "5B"}, {"6N", "B7", "5F"}, {"7N", "D0", "70"},
    {"8N", "F7", "7F"}, {"9N", "F5", "7B"}, {"@N", "07", "0D"}, {"HN", "00", "00"},
    {"HN", "08", ""},   {"0P", "DF", "FD"}, {"1P", "58", "E0"}, {"2P", "EB", "BE"},
    {"3P", "F9", "FA"}, {"4P", "7C", "E3"}, {"5P", "BD", "DB"}, {"6P", "BF", "DF"},
    {"7P", "D8", "F0"}, {"8P", "FF", "FF"}, {"9P", "FD", "FB"}, {"@P", "0F", "8D"},
    {"--", "", "02"},
};

std::map<std::string, std::string> knownPatterns(std::string_view MapRow::*column) {
    std::map<std::string, std::string> patterns;
    for (const MapRow& row : kMaps) {
        if (!(row.*column).empty())
            patterns[std::string(row.*column)] = std::string(row.code);
    }
    return patterns;
}

std::string hexByte(int byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[byte >> 4], kHex[byte & 0x0F]};
}

// Every one of the 256 patterns, in both maps: the listed ones decode to their code, all others
// to "GP". The byte-valued decoder the interpreter uses must agree with the one taking text.
TEST(SegmentMaps, EveryPatternOfBothMaps) {
    const auto first = knownPatterns(&MapRow::first);
    const auto second = knownPatterns(&MapRow::second);
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(second.size(), 24u);
    for (int byte = 0; byte < 256; ++byte) {
        const std::string pattern = hexByte(byte);
        SCOPED_TRACE(pattern);
        const auto inFirst = first.find(pattern);
        const auto inSecond = second.find(pattern);
        const std::string expectA = inFirst == first.end() ? "GP" : inFirst->second;
        const std::string expectB = inSecond == second.end() ? "GP" : inSecond->second;
        EXPECT_EQ(DecodeDigitA(pattern).text(), expectA);
        EXPECT_EQ(DecodeDigitB(pattern).text(), expectB);
        const auto value = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(decodeDigitByte(SegmentMap::First, value).text(), expectA);
        EXPECT_EQ(decodeDigitByte(SegmentMap::Second, value).text(), expectB);
    }
}

struct EdgeCase {
    const char* description;
    SegmentMap map;
    std::string_view pattern;
    std::string_view code;
};

class SegmentMapEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SegmentMapEdges, Decode) {
    const EdgeCase& c = GetParam();
    SCOPED_TRACE(c.description);
    const DigitCode code =
        c.map == SegmentMap::First ? DecodeDigitA(c.pattern) : DecodeDigitB(c.pattern);
    EXPECT_EQ(code.text(), c.code);
}

constexpr SegmentMap kA = SegmentMap::First;
constexpr SegmentMap kB = SegmentMap::Second;

INSTANTIATE_TEST_SUITE_P(
    Listed, SegmentMapEdges,
    ::testing::Values(
        EdgeCase{"all off is blank in A", kA, "00", "HN"},
        EdgeCase{"all off is blank in B", kB, "00", "HN"},
        EdgeCase{"all on is 8 with flag in A", kA, "FF", "8P"},
        EdgeCase{"all on is 8 with flag in B", kB, "FF", "8P"},
        EdgeCase{"A drops a lone flag", kA, "08", "HN"},
        EdgeCase{"B does not know a lone flag", kB, "80", "GP"},
        EdgeCase{"B knows the dash", kB, "02", "--"},
        EdgeCase{"A does not know 02", kA, "02", "GP"},
        EdgeCase{"A compares case-sensitively", kA, "d7", "GP"},
        EdgeCase{"B compares case-sensitively", kB, "7d", "GP"}, EdgeCase{"4 in A", kA, "74", "4N"},
        EdgeCase{"4 with flag in A", kA, "7C", "4P"}, EdgeCase{"4 in B", kB, "63", "4N"},
        EdgeCase{"4 with flag in B", kB, "E3", "4P"}, EdgeCase{"E3 is 2 in A", kA, "E3", "2N"},
        EdgeCase{"A reads only the first two characters", kA, "D7FF", "0N"},
        EdgeCase{"B reads only the first two characters", kB, "7DX", "0N"},
        EdgeCase{"a trailing unknown pair does not matter", kB, "E3d7", "4P"}));

// Which byte bit carries each segment and the flag, per map.
TEST(EncodeDigitByte, EachSegmentAloneLandsOnItsBit) {
    const struct {
        const char* description;
        std::uint8_t segments;
        bool flag;
        std::uint8_t first;
        std::uint8_t second;
    } cases[] = {
        {"a", kSegA, false, 0x80, 0x10},   {"b", kSegB, false, 0x40, 0x20},
        {"c", kSegC, false, 0x10, 0x40},   {"d", kSegD, false, 0x01, 0x08},
        {"e", kSegE, false, 0x02, 0x04},   {"f", kSegF, false, 0x04, 0x01},
        {"g", kSegG, false, 0x20, 0x02},   {"flag", 0, true, 0x08, 0x80},
        {"nothing", 0, false, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(encodeDigitByte(SegmentMap::First, c.segments, c.flag), c.first);
        EXPECT_EQ(encodeDigitByte(SegmentMap::Second, c.segments, c.flag), c.second);
    }
}

// The shapes of the meter's glyphs as segment letters.
std::uint8_t segmentsFromLetters(std::string_view letters) {
    std::uint8_t mask = 0;
    for (char letter : letters)
        mask |= static_cast<std::uint8_t>(1 << (letter - 'a'));
    return mask;
}

struct Shape {
    char glyph;
    std::string_view code;  // the glyph's digit in a code
    std::string_view letters;
};
constexpr Shape kShapes[] = {
    {'0', "0", "abcdef"},  {'1', "1", "bc"},     {'2', "2", "abged"},  {'3', "3", "abgcd"},
    {'4', "4", "fgbc"},    {'5', "5", "afgcd"},  {'6', "6", "afgecd"}, {'7', "7", "abc"},
    {'8', "8", "abcdefg"}, {'9', "9", "abcdfg"}, {'L', "@", "def"},    {'-', "-", "g"},
    {' ', "H", ""},
};

// Encoding the shapes must give exactly the patterns of the maps, so frames built by the encoder
// are the frames the meter sends.
TEST(EncodeDigitByte, ReproducesEveryPatternOfTheMapsFromTheShapes) {
    for (const MapRow& row : kMaps) {
        if (row.code == "HN" && row.first == "08")
            continue;  // a dropped flag has no shape
        SCOPED_TRACE(std::string(row.code));
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes) {
            if (s.code[0] == row.code[0])
                shape = &s;
        }
        ASSERT_NE(shape, nullptr);
        const std::uint8_t segments = segmentsFromLetters(shape->letters);
        EXPECT_EQ(segmentsOf(shape->glyph), segments);
        const bool flag = row.code[1] == 'P';
        if (!row.first.empty()) {
            EXPECT_EQ(hexByte(encodeDigitByte(SegmentMap::First, segments, flag)), row.first);
        }
        if (!row.second.empty()) {
            EXPECT_EQ(hexByte(encodeDigitByte(SegmentMap::Second, segments, flag)), row.second);
        }
    }
}

// The P pattern of every digit is its N pattern plus the flag bit: 08 in the first map, 80 in
// the second.
TEST(EncodeDigitByte, FlagAddsItsBitToEveryShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::string(1, s.glyph));
        const std::uint8_t segments = segmentsFromLetters(s.letters);
        EXPECT_EQ(encodeDigitByte(SegmentMap::First, segments, true),
                  encodeDigitByte(SegmentMap::First, segments, false) | 0x08);
        EXPECT_EQ(encodeDigitByte(SegmentMap::Second, segments, true),
                  encodeDigitByte(SegmentMap::Second, segments, false) | 0x80);
    }
}

TEST(SegmentsOf, CharactersWithoutAGlyphLightNothing) {
    for (char c : {' ', 'A', 'H', '.', '\0'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(segmentsOf(c), 0);
    }
}

}  // namespace
}  // namespace irx::decode
