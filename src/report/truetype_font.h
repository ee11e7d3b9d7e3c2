#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A TrueType font program of a few glyphs, for embedding in a PDF: outlines, advances and the
// tables a PDF reader needs (head, hhea, maxp, loca, glyf, hmtx), plus the naming and OS/2
// tables of the font the glyphs come from. No character map and no hinting: a PDF reaches its
// glyphs by number.
namespace irx::pdf {

struct OutlinePoint {
    std::int16_t x;
    std::int16_t y;  // upwards, in font units
    bool onCurve;
};

struct GlyphOutline {
    std::vector<std::vector<OutlinePoint>> contours;  // each closed, quadratic curves
    std::uint16_t advance = 0;                        // font units
};

// Big-endian readers and writers of the font's tables, for the few fields the font needs.
std::uint16_t readU16(std::string_view table, std::size_t at);
std::int16_t readS16(std::string_view table, std::size_t at);
std::uint32_t readU32(std::string_view table, std::size_t at);

// The tables of the original font that the program keeps or starts from. head (54 bytes) and
// hhea (36 bytes) are required; OS/2 and name are copied when there.
struct SourceTables {
    std::string head;
    std::string hhea;
    std::string os2;
    std::string name;
};

// Whether buildTrueType can work from these tables.
bool usableSource(const SourceTables& source);

// The font program of `glyphs`, numbered in that order. Glyph 0 should be the font's .notdef.
// Throws std::invalid_argument when the source tables are not usable.
std::string buildTrueType(const std::vector<GlyphOutline>& glyphs, const SourceTables& source);

}  // namespace irx::pdf
