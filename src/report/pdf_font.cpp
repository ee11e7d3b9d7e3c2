#include "report/pdf_font.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace irx::pdf {
namespace {

// The PDF's widths and metrics are in thousandths of the font size; widths keep three decimals,
// so that text set in them lands where the layout put it.
double thousandths(double units, double unitsPerEm) {
    return std::round(units * 1000.0 / unitsPerEm * 1000.0) / 1000.0;
}

std::string tableOf(const QRawFont& font, const char* tag) {
    const QByteArray table = font.fontTable(tag);
    return std::string(table.constData(), static_cast<std::size_t>(table.size()));
}

std::int16_t fontUnit(double value) {
    const double rounded = std::round(value);
    return static_cast<std::int16_t>(
        std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

// A point of a contour before it is rounded to font units; y downwards, as Qt has it.
struct CurvePoint {
    QPointF at;
    bool onCurve;
};

QPointF cubicAt(const std::array<QPointF, 4>& c, double t) {
    const double s = 1 - t;
    return s * s * s * c[0] + 3 * s * s * t * c[1] + 3 * s * t * t * c[2] + t * t * t * c[3];
}
QPointF cubicSlope(const std::array<QPointF, 4>& c, double t) {
    const double s = 1 - t;
    return 3 * s * s * (c[1] - c[0]) + 6 * s * t * (c[2] - c[1]) + 3 * t * t * (c[3] - c[2]);
}

// A cubic curve as quadratic ones, appended as off- and on-curve points after its start.
// TrueType outlines reach Qt as cubics raised from quadratics: such a curve gives back its one
// control point exactly. Any other is cut into pieces, each close to a quadratic.
void appendQuadratics(const std::array<QPointF, 4>& c, std::vector<CurvePoint>& contour) {
    const QPointF fromStart = c[0] + 1.5 * (c[1] - c[0]);
    const QPointF fromEnd = c[3] + 1.5 * (c[2] - c[3]);
    if (std::hypot(fromStart.x() - fromEnd.x(), fromStart.y() - fromEnd.y()) <= 0.05) {
        contour.push_back({(fromStart + fromEnd) / 2, false});
        contour.push_back({c[3], true});
        return;
    }
    // A quadratic through the mid control point strays from a cubic by about this much; a
    // piece of 1/n of the curve by 1/n³ of it. A quarter of a font unit is far below a pixel.
    const QPointF third = c[3] - 3 * c[2] + 3 * c[1] - c[0];
    const double error = std::sqrt(3.0) / 36 * std::hypot(third.x(), third.y());
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::cbrt(error / 0.25))), 1, 32);
    for (int piece = 0; piece < pieces; ++piece) {
        const double t0 = static_cast<double>(piece) / pieces;
        const double t1 = static_cast<double>(piece + 1) / pieces;
        const QPointF p0 = cubicAt(c, t0);
        const QPointF p3 = cubicAt(c, t1);
        const QPointF c1 = p0 + (t1 - t0) / 3 * cubicSlope(c, t0);
        const QPointF c2 = p3 - (t1 - t0) / 3 * cubicSlope(c, t1);
        contour.push_back({(3 * (c1 + c2) - (p0 + p3)) / 4, false});
        contour.push_back({p3, true});
    }
}

bool samePlace(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

// A contour as TrueType keeps it: closed by itself, in whole font units, without repeated
// points, and without the on-curve points halfway between two off-curve ones, which TrueType
// implies (they may fall on half units, where rounding would move them).
void closeContour(std::vector<CurvePoint>& contour,
                  std::vector<std::vector<OutlinePoint>>& contours) {
    const auto repeated = [](const CurvePoint& a, const CurvePoint& b) {
        return a.onCurve && b.onCurve && samePlace(a.at, b.at);
    };
    contour.erase(std::unique(contour.begin(), contour.end(), repeated), contour.end());
    if (contour.size() > 1 && repeated(contour.front(), contour.back()))
        contour.pop_back();
    const std::size_t count = contour.size();
    std::vector<OutlinePoint> kept;
    for (std::size_t i = 0; i < count; ++i) {
        const CurvePoint& point = contour[i];
        const CurvePoint& before = contour[(i + count - 1) % count];
        const CurvePoint& after = contour[(i + 1) % count];
        if (count > 3 && point.onCurve && !before.onCurve && !after.onCurve &&
            samePlace(point.at, (before.at + after.at) / 2)) {
            continue;
        }
        const OutlinePoint rounded{fontUnit(point.at.x()), fontUnit(-point.at.y()), point.onCurve};
        if (!kept.empty() && rounded.onCurve && kept.back().onCurve && rounded.x == kept.back().x &&
            rounded.y == kept.back().y) {
            continue;
        }
        kept.push_back(rounded);
    }
    if (kept.size() >= 3)
        contours.push_back(std::move(kept));
    contour.clear();
}

// The PostScript name from the naming table (name 6), or the family's name.
std::string postscriptName(std::string_view name, const QRawFont& font) {
    std::string found;
    const std::uint16_t count = readU16(name, 2);
    const std::uint16_t strings = readU16(name, 4);
    for (std::uint16_t record = 0; record < count && found.empty(); ++record) {
        const std::size_t at = 6 + std::size_t{record} * 12;
        const std::uint16_t platform = readU16(name, at);
        if (readU16(name, at + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const std::size_t length = readU16(name, at + 8);
        const std::size_t offset = std::size_t{strings} + readU16(name, at + 10);
        if (offset + length > name.size())
            continue;
        // Platform 3 keeps UTF-16; its PostScript names are ASCII, one byte of every two.
        const std::size_t step = platform == 3 ? 2 : 1;
        for (std::size_t i = step - 1; i < length; i += step)
            found += name[offset + i];
    }
    if (found.empty())
        found = (font.familyName() + QLatin1Char('-') + font.styleName()).toStdString();
    std::string clean;
    for (char c : found) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            clean += c;
        }
    }
    return clean.empty() ? std::string("Font") : clean;
}

}  // namespace

std::vector<std::vector<OutlinePoint>> trueTypeContours(const QPainterPath& path) {
    std::vector<std::vector<OutlinePoint>> contours;
    std::vector<CurvePoint> contour;
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closeContour(contour, contours);
            current = e;
            contour.push_back({current, true});
        } else if (e.isLineTo()) {
            current = e;
            contour.push_back({current, true});
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const std::array<QPointF, 4> cubic{current, e, path.elementAt(i + 1),
                                               path.elementAt(i + 2)};
            appendQuadratics(cubic, contour);
            current = cubic[3];
            i += 2;
        }
    }
    closeContour(contour, contours);
    return contours;
}

GlyphOutline trueTypeOutline(const QRawFont& font, quint32 glyph) {
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    const double advance = advances.isEmpty() ? 0 : advances.front().x();
    return {trueTypeContours(font.pathForGlyph(glyph)),
            static_cast<std::uint16_t>(std::clamp(std::round(advance), 0.0, 65535.0))};
}

SourceTables sourceTables(const QRawFont& font) {
    return {tableOf(font, "head"), tableOf(font, "hhea"), tableOf(font, "OS/2"),
            tableOf(font, "name")};
}

EmbeddedFont::EmbeddedFont(const QRawFont& font)
    : design_(font), tables_(sourceTables(font)), unitsPerEm_(readU16(tables_.head, 18)) {
    design_.setPixelSize(unitsPerEm_);
    const std::uint16_t glyphCount = readU16(tableOf(font, "maxp"), 4);
    codes_.assign(glyphCount > 0 ? glyphCount : 0x10000, 0);
    addGlyph(0);
}

bool EmbeddedFont::canEmbed(const QRawFont& font) {
    if (!font.isValid())
        return false;
    if (!usableSource(sourceTables(font)))
        return false;
    if (font.fontTable("glyf").isEmpty() && font.fontTable("CFF ").isEmpty() &&
        font.fontTable("CFF2").isEmpty()) {
        return false;
    }
    // The licence's embedding bits: 2 forbids embedding, 0x200 allows bitmaps only.
    const std::uint16_t fsType = readU16(tableOf(font, "OS/2"), 8);
    return (fsType & 0x000F) != 0x0002 && (fsType & 0x0200) == 0;
}

bool EmbeddedFont::isFace(const QRawFont& other) const {
    return other.familyName() == design_.familyName() && other.styleName() == design_.styleName() &&
           other.weight() == design_.weight() && other.style() == design_.style() &&
           tableOf(other, "head") == tables_.head;
}

std::uint16_t EmbeddedFont::addGlyph(quint32 glyph) {
    if (glyphs_.size() >= 0xFFFF)
        return 0;  // a font has no more glyphs than that; shown as .notdef
    const auto code = static_cast<std::uint16_t>(glyphs_.size());
    if (glyph >= codes_.size())
        codes_.resize(glyph + 1, 0);
    codes_[glyph] = code;
    glyphs_.push_back(glyph);
    const QList<QPointF> advances =
        design_.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    widths_.push_back(advances.isEmpty() ? 0 : thousandths(advances.front().x(), unitsPerEm_));
    return code;
}

std::string EmbeddedFont::toUnicodeMap() const {
    // Each code stands for the first character of the basic plane that the font's character map
    // takes to its glyph, as PDF readers of Qt's files have seen it.
    std::vector<char16_t> characters(glyphs_.size(), 0);
    std::vector<QChar> chunk;
    std::vector<quint32> found;
    const auto scan = [&](char16_t first, char16_t end) {
        chunk.clear();
        for (char16_t c = first; c != end; ++c)
            chunk.emplace_back(c);
        found.assign(chunk.size(), 0);
        int count = static_cast<int>(chunk.size());
        if (!design_.glyphIndexesForChars(chunk.data(), count, found.data(), &count))
            return;
        for (int i = 0; i < count && i < static_cast<int>(chunk.size()); ++i) {
            const quint32 glyph = found[static_cast<std::size_t>(i)];
            if (glyph == 0 || glyph >= codes_.size() || codes_[glyph] == 0)
                continue;
            char16_t& character = characters[codes_[glyph]];
            if (character == 0)
                character = chunk[static_cast<std::size_t>(i)].unicode();
        }
    };
    scan(1, 0xD800);  // surrogates stand for no character on their own
    scan(0xE000, 0);

    std::string map =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<std::uint16_t> mapped{0};  // code 0, .notdef, as U+0000
    for (std::size_t code = 1; code < characters.size(); ++code) {
        if (characters[code] != 0)
            mapped.push_back(static_cast<std::uint16_t>(code));
    }
    for (std::size_t first = 0; first < mapped.size(); first += 100) {
        const std::size_t end = std::min(mapped.size(), first + 100);
        appendInteger(map, static_cast<std::int64_t>(end - first));
        map += " beginbfchar\n";
        for (std::size_t i = first; i < end; ++i) {
            map += '<';
            appendHex4(map, mapped[i]);
            map += "><";
            appendHex4(map, characters[mapped[i]]);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    return map;
}

std::string EmbeddedFont::baseFontName() const {
    // A subset's name starts with six capitals of its own.
    std::uint32_t hash = 2166136261u;
    for (quint32 glyph : glyphs_)
        hash = (hash ^ glyph) * 16777619u;
    std::string name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name += static_cast<char>('A' + hash % 26);
    return name + '+' + postscriptName(tables_.name, design_);
}

void EmbeddedFont::write(Document& document, int type0) const {
    std::vector<GlyphOutline> outlines;
    outlines.reserve(glyphs_.size());
    for (quint32 glyph : glyphs_)
        outlines.push_back(trueTypeOutline(design_, glyph));
    const std::string program = buildTrueType(outlines, tables_);
    const std::string name = baseFontName();

    const int cidFont = document.reserveObject();
    const int descriptor = document.reserveObject();
    const int fontFile = document.reserveObject();
    const int toUnicode = document.reserveObject();

    std::string body =
        "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
    appendInteger(body, cidFont);
    body += " 0 R]/ToUnicode ";
    appendInteger(body, toUnicode);
    body += " 0 R>>";
    document.writeObject(type0, body);

    body = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
           "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    appendInteger(body, descriptor);
    body += " 0 R/CIDToGIDMap/Identity/W[0[";
    for (std::size_t code = 0; code < widths_.size(); ++code) {
        if (code > 0)
            body += ' ';
        appendNumber(body, widths_[code], 3);
    }
    body += "]]>>";
    document.writeObject(cidFont, body);

    // The metrics PDF readers place text boxes by: the face's ascent and descent (hhea, or
    // OS/2 when hhea has none), its bounding box and its underline's thickness.
    std::int16_t ascent = readS16(tables_.hhea, 4);
    std::int16_t descent = readS16(tables_.hhea, 6);
    if (ascent == 0 && descent == 0) {
        ascent = readS16(tables_.os2, 68);
        descent = readS16(tables_.os2, 70);
    }
    const std::string post = tableOf(design_, "post");
    const auto metric = [&](double units) {
        std::string text;
        appendNumber(text, thousandths(units, unitsPerEm_), 3);
        return text;
    };
    body = "<</Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[" +
           metric(readS16(tables_.head, 36)) + ' ' + metric(readS16(tables_.head, 38)) + ' ' +
           metric(readS16(tables_.head, 40)) + ' ' + metric(readS16(tables_.head, 42)) +
           "]/ItalicAngle 0/Ascent " + metric(ascent) + "/Descent " + metric(descent) +
           "/CapHeight " + metric(ascent) + "/StemV " + metric(readS16(post, 10)) + "/FontFile2 ";
    appendInteger(body, fontFile);
    body += " 0 R>>";
    document.writeObject(descriptor, body);

    std::string length = "/Length1 ";
    appendInteger(length, static_cast<std::int64_t>(program.size()));
    document.writeStream(fontFile, length, program, 6);
    document.writeStream(toUnicode, {}, toUnicodeMap(), 6);
}

}  // namespace irx::pdf
