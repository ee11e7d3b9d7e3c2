#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace irx::report {

// A text laid out in one font: its glyphs, placed from the text's top-left corner.
struct ShapedText {
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;  // more than one when a character needs a fallback font
    qreal width = 0;
};

// Lays texts out in one font for one device and keeps them: a report repeats its labels on every
// page and most field texts on many lines, and laying text out costs more than painting it.
class ShapedTextCache {
  public:
    ShapedTextCache(const QFont& font, const QPaintDevice* device);

    // The text laid out; the reference stays valid until the next forgetIfFull().
    const ShapedText& shape(const std::string& utf8);
    // Drops every text once there are many, so that a million distinct record numbers do not
    // pile up. Called between pages, when no reference is held.
    void forgetIfFull();

    // Of the font itself: every text of this font has its baseline `ascent` below its top.
    qreal ascent() const { return ascent_; }
    qreal height() const { return height_; }
    // Where an underline goes, below the baseline, and how thick it is.
    qreal underlinePosition() const { return underlinePosition_; }
    qreal lineWidth() const { return lineWidth_; }

  private:
    // Record numbers, times and values are made of a few characters that a font shapes one
    // glyph each, adjusted only pair by pair (kerning). Such a text is put together from what
    // each character and each pair of them came to when laid out alone, which gives the same
    // glyphs and positions at a fraction of the cost.
    static constexpr std::string_view kPlainCharacters = "0123456789.,:-+/ ";
    static constexpr std::size_t kPlainCount = kPlainCharacters.size();
    struct PlainGlyph {
        bool learnt = false;
        bool usable = false;
        quint32 glyph = 0;
        qreal advance = 0;
    };

    ShapedText layOut(const std::string& utf8) const;
    bool composePlain(std::string_view text, ShapedText& shaped);
    const PlainGlyph& plainGlyph(std::size_t index);
    qreal kerning(std::size_t first, std::size_t second);

    static constexpr std::size_t kMaxTexts = 8192;

    QFont font_;
    const QPaintDevice* device_;
    qreal ascent_;
    qreal height_;
    qreal underlinePosition_;
    qreal lineWidth_;
    std::unordered_map<std::string, ShapedText> texts_;
    QRawFont plainFont_;
    std::array<PlainGlyph, kPlainCount> plain_{};
    std::array<std::array<qreal, kPlainCount>, kPlainCount> kerning_{};  // NaN until learnt
};

}  // namespace irx::report
