#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <cstdint>
#include <string>
#include <vector>

#include "report/pdf_document.h"
#include "report/truetype_font.h"

namespace irx::pdf {

// An outline (y downwards, as Qt gives it) as TrueType contours: closed, quadratic, in whole
// font units, y upwards. Quadratic curves that Qt raised to cubics come back exactly; true
// cubics become quadratic pieces within a quarter unit of them.
std::vector<std::vector<OutlinePoint>> trueTypeContours(const QPainterPath& path);
// A glyph of `font` (set to a pixel size of its units to the em) as a TrueType program keeps it:
// quadratic contours in font units, and its advance.
GlyphOutline trueTypeOutline(const QRawFont& font, quint32 glyph);
// The tables of `font` that a program made from its glyphs starts from.
SourceTables sourceTables(const QRawFont& font);

// One font face of a PDF document, embedded with only the glyphs the document shows: a Type 0
// font over a TrueType font program built from the glyphs' outlines. Its codes are the glyphs'
// numbers in the program, given in the order the glyphs are first shown; text stays readable
// through a map from codes back to the characters each glyph stands for.
class EmbeddedFont {
  public:
    // `font` at any size; its outlines and metrics are taken at its design size.
    explicit EmbeddedFont(const QRawFont& font);

    // Whether a face can be embedded this way: an outline font with the tables needed whose
    // licence lets it be embedded. Glyphs of any other face are drawn as outlines.
    static bool canEmbed(const QRawFont& font);
    // Whether `other` (at any size) is this face.
    bool isFace(const QRawFont& other) const;

    // The code of `glyph`, taken into the font on first use.
    std::uint16_t code(quint32 glyph) {
        if (glyph < codes_.size() && (codes_[glyph] != 0 || glyph == 0))
            return codes_[glyph];
        return addGlyph(glyph);
    }
    // How far a code advances, in thousandths of the font size, as the PDF states it.
    double width(std::uint16_t code) const { return widths_[code]; }

    // Writes the font's objects; `type0` is the number its pages refer to.
    void write(Document& document, int type0) const;

  private:
    std::uint16_t addGlyph(quint32 glyph);
    std::string toUnicodeMap() const;
    std::string baseFontName() const;

    QRawFont design_;  // at a pixel size of its units to the em
    SourceTables tables_;
    double unitsPerEm_;
    std::vector<std::uint16_t> codes_;  // by glyph number; 0 until shown, but for glyph 0
    std::vector<quint32> glyphs_;       // by code
    std::vector<double> widths_;        // by code
};

}  // namespace irx::pdf
