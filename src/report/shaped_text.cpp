/*
 * Turns UTF-8 texts of one font into positioned glyphs and keeps each result for the next request.
 * A new text is first put together from single glyphs and pair kernings measured earlier, which
 * spares a full layout; only when that is impossible does QTextLayout shape the whole text. Both
 * ways measure through the same layout routine and put the baseline at the font's ascent below the
 * text's top, so their results line up.
 */
#include "report/shaped_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <limits>

namespace irx::report {

ShapedTextCache::ShapedTextCache(const QFont& font, const QPaintDevice* device)
    : font_(font), device_(device) {
    const QFontMetricsF metrics(font_, device_);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
    underlinePosition_ = metrics.underlinePos();
    lineWidth_ = metrics.lineWidth();
    // NaN marks a pair not measured yet, since 0 is a valid kerning.
    for (auto& row : kerning_)
        row.fill(std::numeric_limits<qreal>::quiet_NaN());
}

// Kept apart from shape() because the renderer holds pointers to shaped texts while it paints a
// page; clearing is for between pages, so one page may exceed kMaxTexts.
void ShapedTextCache::forgetIfFull() {
    if (texts_.size() >= kMaxTexts)
        texts_.clear();
}

const ShapedText& ShapedTextCache::shape(const std::string& utf8) {
    if (const auto found = texts_.find(utf8); found != texts_.end())
        return found->second;
    ShapedText shaped;
    if (!composePlain(utf8, shaped))
        shaped = layOut(utf8);
    return texts_.emplace(utf8, std::move(shaped)).first->second;
}

ShapedText ShapedTextCache::layOut(const std::string& utf8) const {
    QTextLayout layout(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), font_,
                       device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Unhinted advances, so that a line is as long at every zoom and on paper.
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();

    ShapedText shaped;
    if (!line.isValid())
        return shaped;
    shaped.width = line.horizontalAdvance();
    // Runs come with their baseline at the line's ascent, which a fallback font may raise; the
    // report keeps every text on the baseline of its own font.
    const qreal shift = ascent_ - line.ascent();
    // With an ascent_ of 10 and a line ascent of 12, the shift of -2 moves a baseline from 12 back
    // to 10.
    for (const QGlyphRun& run : line.glyphRuns()) {
        ShapedText::Run placed{run.rawFont(), run.glyphIndexes(), run.positions()};
        for (QPointF& position : placed.positions)
            position.ry() += shift;
        shaped.runs.push_back(std::move(placed));
    }
    return shaped;
}

const ShapedTextCache::PlainGlyph& ShapedTextCache::plainGlyph(std::size_t index) {
    PlainGlyph& plain = plain_[index];
    if (plain.learnt)
        return plain;
    // Set before the checks, so a character that fails them is not laid out again.
    plain.learnt = true;
    const ShapedText alone = layOut(std::string(1, kPlainCharacters[index]));
    if (alone.runs.size() != 1 || alone.runs.front().glyphs.size() != 1)
        return plain;
    const QRawFont& font = alone.runs.front().font;
    if (!plainFont_.isValid())
        plainFont_ = font;
    // composePlain() puts a whole text into one run, so every usable character must share the
    // first one's font.
    plain.usable = plainFont_ == font;
    plain.glyph = alone.runs.front().glyphs.front();
    plain.advance = alone.width;
    return plain;
}

// Needs both characters learnt already, as their advances are subtracted: a pair 11.5 wide with
// advances of 6 and 6 gives -0.5.
qreal ShapedTextCache::kerning(std::size_t first, std::size_t second) {
    qreal& kern = kerning_[first][second];
    if (std::isnan(kern)) {
        const std::string pair{kPlainCharacters[first], kPlainCharacters[second]};
        kern = layOut(pair).width - plain_[first].advance - plain_[second].advance;
    }
    return kern;
}

// On false `shaped` is untouched. Advances of 6 and 7 with a kerning of -0.5 place glyphs at 0 and
// 5.5, for a width of 12.5.
bool ShapedTextCache::composePlain(std::string_view text, ShapedText& shaped) {
    if (text.empty())
        return false;
    ShapedText::Run run;
    run.glyphs.reserve(static_cast<qsizetype>(text.size()));
    run.positions.reserve(static_cast<qsizetype>(text.size()));
    qreal x = 0;
    // One past the last valid index: no character precedes the first.
    std::size_t previous = kPlainCount;
    for (char c : text) {
        const std::size_t index = kPlainCharacters.find(c);
        if (index == std::string_view::npos || !plainGlyph(index).usable)
            return false;
        if (previous != kPlainCount)
            x += kerning(previous, index);
        run.glyphs.append(plain_[index].glyph);
        run.positions.append(QPointF(x, ascent_));
        x += plain_[index].advance;
        previous = index;
    }
    run.font = plainFont_;
    shaped.runs.push_back(std::move(run));
    shaped.width = x;
    return true;
}

}  // namespace irx::report
