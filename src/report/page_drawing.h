#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace irx::report {

// Glyphs of one font and colour, placed in painter units. `textStarts` holds the index of the
// first glyph of each text the batch gathered, in order.
struct GlyphBatch {
    QRawFont font;
    QColor colour;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<qsizetype> textStarts;
};

// What one report page paints, in painting order and painter units: rectangles filled with one
// colour (the paper, white boxes under overlapping texts, underlines) and batches of glyphs. The
// painter and the PDF writer both draw from it, so every output has the same layout.
struct PageDrawing {
    struct Fill {
        QRectF area;
        QColor colour;
    };
    enum class StepKind : std::uint8_t { Fill, Glyphs };
    struct Step {
        StepKind kind;
        std::size_t index;  // into fills or batches
    };

    std::vector<Fill> fills;
    std::vector<GlyphBatch> batches;
    std::vector<Step> steps;

    // A new empty batch, at the end of `batches`; its storage may come from an earlier page.
    GlyphBatch& addBatch(const QRawFont& font, const QColor& colour) {
        if (spare_.empty()) {
            batches.push_back({font, colour, {}, {}, {}});
        } else {
            batches.push_back(std::move(spare_.back()));
            spare_.pop_back();
            batches.back().font = font;
            batches.back().colour = colour;
        }
        return batches.back();
    }
    // Empties the drawing; the batches keep their storage for the next page's.
    void clear() {
        fills.clear();
        steps.clear();
        for (GlyphBatch& batch : batches) {
            batch.glyphs.clear();
            batch.positions.clear();
            batch.textStarts.clear();
            spare_.push_back(std::move(batch));
        }
        batches.clear();
    }

  private:
    std::vector<GlyphBatch> spare_;
};

}  // namespace irx::report
