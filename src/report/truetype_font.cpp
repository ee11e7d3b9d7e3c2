/*
 * Builds a TrueType font file in memory from glyph outlines, borrowing head, hhea and optionally
 * OS/2 and name from a source font. buildTrueType encodes the outlines one by one into glyf while
 * loca, hmtx and the font-wide extremes grow alongside, then patches those extremes into copies of
 * head and hhea and writes maxp afresh. bindTables comes last, since the directory and checksums
 * need the finished tables. Numbers are big-endian throughout: the put helpers append them, the
 * set helpers overwrite bytes that must already exist, and the read helpers yield zero past the
 * end.
 */
#include "report/truetype_font.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace irx::pdf {
namespace {

constexpr std::size_t kHeadSize = 54;
constexpr std::size_t kHheaSize = 36;

void putU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}
void putS16(std::string& out, std::int16_t value) {
    putU16(out, static_cast<std::uint16_t>(value));
}
void putU32(std::string& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value >> 16));
    putU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}
void setU16(std::string& table, std::size_t at, std::uint16_t value) {
    table[at] = static_cast<char>(value >> 8);
    table[at + 1] = static_cast<char>(value & 0xFF);
}
void setS16(std::string& table, std::size_t at, std::int16_t value) {
    setU16(table, at, static_cast<std::uint16_t>(value));
}
void setU32(std::string& table, std::size_t at, std::uint32_t value) {
    setU16(table, at, static_cast<std::uint16_t>(value >> 16));
    setU16(table, at + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

// The sum of a table's big-endian 32-bit words, the last one padded with zeros.
std::uint32_t checksum(std::string_view data) {
    // Unsigned, so the sum wraps modulo 2^32 as the format expects.
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < data.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The shift happens past the end too, which is what pads the last word: bytes 01 02 03
            // count as 0x01020300. Zero padding added after a table therefore leaves its checksum
            // unchanged.
            word <<= 8;
            if (at + i < data.size())
                word |= static_cast<unsigned char>(data[at + i]);
        }
        sum += word;
    }
    return sum;
}

// A bounding box that starts inside out, so that the first point added sets all four sides. Until
// then xMin > xMax marks it as empty, and adding an empty box to another changes nothing.
struct Bounds {
    std::int16_t xMin = std::numeric_limits<std::int16_t>::max();
    std::int16_t yMin = std::numeric_limits<std::int16_t>::max();
    std::int16_t xMax = std::numeric_limits<std::int16_t>::min();
    std::int16_t yMax = std::numeric_limits<std::int16_t>::min();
    bool empty() const { return xMin > xMax; }
    void add(const OutlinePoint& p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty())
            return;
        xMin = std::min(xMin, b.xMin);
        yMin = std::min(yMin, b.yMin);
        xMax = std::max(xMax, b.xMax);
        yMax = std::max(yMax, b.yMax);
    }
};

// Flags of a simple glyph's points.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kXShort = 0x02;
constexpr std::uint8_t kYShort = 0x04;
constexpr std::uint8_t kXSameOrPositive = 0x10;
constexpr std::uint8_t kYSameOrPositive = 0x20;

// A coordinate's step from the point before, in the fewest bytes: none when the same, one
// (with its sign in the flags) when short, two otherwise.
void encodeStep(int delta, std::uint8_t shortFlag, std::uint8_t sameFlag, std::uint8_t& flags,
                std::string& bytes) {
    if (delta == 0) {
        flags |= sameFlag;
    } else if (std::abs(delta) < 256) {
        // The same flag has two meanings: without the short flag it says the coordinate repeats,
        // with it that the step is positive. A step of 5 sets both and stores 5, -5 sets only the
        // short flag and stores 5, and 300 sets neither and stores 01 2C.
        flags |= shortFlag;
        if (delta > 0)
            flags |= sameFlag;
        bytes += static_cast<char>(std::abs(delta));
    } else {
        putS16(bytes, static_cast<std::int16_t>(delta));
    }
}

struct EncodedGlyph {
    std::string data;  // empty for a glyph without contours
    Bounds bounds;
    std::size_t points = 0;
};

// Flags, x steps and y steps are gathered in separate strings because the format stores them as
// three consecutive arrays, while the header before them needs the bounds and contour ends known
// only after the last point.
EncodedGlyph encodeGlyph(const GlyphOutline& glyph) {
    EncodedGlyph encoded;
    std::vector<std::uint16_t> ends;
    std::string flags;
    std::string xs;
    std::string ys;
    // The position before the first point is the origin. It carries over from one contour to the
    // next, as steps run through the whole glyph.
    int x = 0;
    int y = 0;
    for (const auto& contour : glyph.contours) {
        if (contour.empty())
            continue;
        for (const OutlinePoint& point : contour) {
            std::uint8_t flag = point.onCurve ? kOnCurve : 0;
            encodeStep(point.x - x, kXShort, kXSameOrPositive, flag, xs);
            encodeStep(point.y - y, kYShort, kYSameOrPositive, flag, ys);
            x = point.x;
            y = point.y;
            flags += static_cast<char>(flag);
            encoded.bounds.add(point);
            ++encoded.points;
        }
        // The index of the contour's last point, counted over the whole glyph: contours of 4 and 3
        // points give 3 and 6.
        ends.push_back(static_cast<std::uint16_t>(encoded.points - 1));
    }
    if (ends.empty())
        return encoded;
    std::string& data = encoded.data;
    putS16(data, static_cast<std::int16_t>(ends.size()));
    putS16(data, encoded.bounds.xMin);
    putS16(data, encoded.bounds.yMin);
    putS16(data, encoded.bounds.xMax);
    putS16(data, encoded.bounds.yMax);
    for (std::uint16_t end : ends)
        putU16(data, end);
    putU16(data, 0);  // no instructions
    data += flags;
    data += xs;
    data += ys;
    // Keeps the next glyph's offset in loca a multiple of four.
    while (data.size() % 4 != 0)
        data += '\0';
    return encoded;
}

struct Table {
    std::array<char, 4> tag;
    std::string data;
};

// Joins the tables behind a directory sorted by tag, as the format demands. One of them must be
// head with its checkSumAdjustment at zero, because both its own checksum and that of the whole
// font are taken in that state.
std::string bindTables(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const auto count = static_cast<std::uint16_t>(tables.size());
    std::uint16_t power = 1;
    std::uint16_t log2 = 0;
    // Finds the largest power of two not above the count, for the directory's binary search
    // fields. Six tables give power 4 and log2 2, hence 64, 2 and 96 - 64 = 32.
    while (power * 2 <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log2;
    }
    std::string font;
    putU32(font, 0x00010000);
    putU16(font, count);
    putU16(font, static_cast<std::uint16_t>(power * 16));
    putU16(font, log2);
    putU16(font, static_cast<std::uint16_t>(count * 16 - power * 16));
    // Table data starts right after the 12-byte header and the 16-byte entries: at 108 for six
    // tables.
    std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(count);
    std::size_t headOffset = 0;
    for (const Table& table : tables) {
        font.append(table.tag.data(), 4);
        putU32(font, checksum(table.data));
        putU32(font, offset);
        putU32(font, static_cast<std::uint32_t>(table.data.size()));
        if (std::string_view(table.tag.data(), 4) == "head")
            headOffset = offset;
        // The entry above holds the unpadded length, but the next offset is rounded up to four.
        // This must match the padding in the loop below, or the offsets would point beside their
        // tables.
        offset += static_cast<std::uint32_t>((table.data.size() + 3) & ~std::size_t{3});
    }
    for (const Table& table : tables) {
        font += table.data;
        while (font.size() % 4 != 0)
            font += '\0';
    }
    // The whole font sums to 0xB1B0AFBA with head's checkSumAdjustment in.
    setU32(font, headOffset + 8, 0xB1B0AFBA - checksum(font));
    return font;
}

}  // namespace

std::uint16_t readU16(std::string_view table, std::size_t at) {
    if (at + 2 > table.size())
        return 0;
    return static_cast<std::uint16_t>((static_cast<unsigned char>(table[at]) << 8) |
                                      static_cast<unsigned char>(table[at + 1]));
}
std::int16_t readS16(std::string_view table, std::size_t at) {
    return static_cast<std::int16_t>(readU16(table, at));
}
// Each half is checked on its own, so a table that ends after the first two bytes still gives the
// high half.
std::uint32_t readU32(std::string_view table, std::size_t at) {
    return (static_cast<std::uint32_t>(readU16(table, at)) << 16) | readU16(table, at + 2);
}

// The size checks are what keep the fixed offsets patched into head and hhea by buildTrueType
// within their strings. The units per em must lie in the range TrueType allows.
bool usableSource(const SourceTables& source) {
    if (source.head.size() < kHeadSize || source.hhea.size() < kHheaSize)
        return false;
    const std::uint16_t unitsPerEm = readU16(source.head, 18);
    return unitsPerEm >= 16 && unitsPerEm <= 16384;
}

// A glyph's position in `glyphs` becomes its glyph index, and the count has to fit the 16-bit
// fields of maxp and hhea. Throws std::invalid_argument when there are no glyphs, too many, or no
// usable source.
std::string buildTrueType(const std::vector<GlyphOutline>& glyphs, const SourceTables& source) {
    if (!usableSource(source) || glyphs.empty() || glyphs.size() > 0xFFFF)
        throw std::invalid_argument("no TrueType font can be made from these tables");
    Table glyf{{'g', 'l', 'y', 'f'}, {}};
    Table loca{{'l', 'o', 'c', 'a'}, {}};
    Table hmtx{{'h', 'm', 't', 'x'}, {}};
    Bounds all;
    std::size_t maxPoints = 0;
    std::size_t maxContours = 0;
    std::uint16_t maxAdvance = 0;
    std::int16_t minLeft = std::numeric_limits<std::int16_t>::max();
    std::int16_t minRight = std::numeric_limits<std::int16_t>::max();
    std::int16_t maxExtent = std::numeric_limits<std::int16_t>::min();
    for (const GlyphOutline& glyph : glyphs) {
        // Taken before the glyph is appended, so it is the glyph's start. Encoded sizes of 32, 0
        // and 20 give 0, 32, 32 and, from the entry after the loop, 52; two equal offsets mark a
        // glyph without an outline.
        putU32(loca.data, static_cast<std::uint32_t>(glyf.data.size()));
        const EncodedGlyph encoded = encodeGlyph(glyph);
        glyf.data += encoded.data;
        const std::int16_t left = encoded.bounds.empty() ? 0 : encoded.bounds.xMin;
        putU16(hmtx.data, glyph.advance);
        putS16(hmtx.data, left);
        maxAdvance = std::max(maxAdvance, glyph.advance);
        // Blank glyphs such as a space count towards the widest advance but not towards the
        // bearings and extent, which describe outlines only.
        if (!encoded.bounds.empty()) {
            all.add(encoded.bounds);
            minLeft = std::min(minLeft, left);
            minRight =
                std::min(minRight, static_cast<std::int16_t>(glyph.advance - encoded.bounds.xMax));
            // The left bearing equals xMin, so the extent, bearing plus outline width, comes to
            // xMax.
            maxExtent = std::max(maxExtent, encoded.bounds.xMax);
            maxPoints = std::max(maxPoints, encoded.points);
            maxContours = std::max(maxContours, glyph.contours.size());
        }
    }
    putU32(loca.data, static_cast<std::uint32_t>(glyf.data.size()));
    // With no outline in the whole font the extremes still hold their starting values, which must
    // not reach the tables. minLeft exceeds maxExtent only in that case.
    if (all.empty())
        all = Bounds{0, 0, 0, 0};
    if (minLeft > maxExtent)
        minLeft = minRight = maxExtent = 0;

    Table head{{'h', 'e', 'a', 'd'}, source.head.substr(0, kHeadSize)};
    setU32(head.data, 8, 0);  // checkSumAdjustment, set once the font is bound
    setS16(head.data, 36, all.xMin);
    setS16(head.data, 38, all.yMin);
    setS16(head.data, 40, all.xMax);
    setS16(head.data, 42, all.yMax);
    setS16(head.data, 50, 1);  // long offsets in loca
    setS16(head.data, 52, 0);

    Table hhea{{'h', 'h', 'e', 'a'}, source.hhea.substr(0, kHheaSize)};
    setU16(hhea.data, 10, maxAdvance);
    setS16(hhea.data, 12, minLeft);
    setS16(hhea.data, 14, minRight);
    setS16(hhea.data, 16, maxExtent);
    setS16(hhea.data, 32, 0);  // metricDataFormat
    // The number of full advance and bearing pairs in hmtx: one was written for every glyph, so no
    // shortened tail follows.
    setU16(hhea.data, 34, static_cast<std::uint16_t>(glyphs.size()));

    Table maxp{{'m', 'a', 'x', 'p'}, {}};
    putU32(maxp.data, 0x00010000);
    putU16(maxp.data, static_cast<std::uint16_t>(glyphs.size()));
    putU16(maxp.data, static_cast<std::uint16_t>(std::min<std::size_t>(maxPoints, 0xFFFF)));
    putU16(maxp.data, static_cast<std::uint16_t>(std::min<std::size_t>(maxContours, 0xFFFF)));
    putU16(maxp.data, 0);  // maxCompositePoints
    putU16(maxp.data, 0);  // maxCompositeContours
    putU16(maxp.data, 2);  // maxZones
    for (int field = 0; field < 8; ++field)
        putU16(maxp.data, 0);  // twilight points to component depth: no hinting, no composites

    std::vector<Table> tables{std::move(glyf), std::move(loca), std::move(hmtx),
                              std::move(head), std::move(hhea), std::move(maxp)};
    // Optional tables are copied unchanged and left out altogether when the source has none,
    // rather than bound as empty entries.
    if (!source.os2.empty())
        tables.push_back({{'O', 'S', '/', '2'}, source.os2});
    if (!source.name.empty())
        tables.push_back({{'n', 'a', 'm', 'e'}, source.name});
    return bindTables(std::move(tables));
}

}  // namespace irx::pdf
