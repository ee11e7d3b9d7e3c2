#include "report/report_renderer.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <vector>

namespace irx::report {
namespace {

constexpr qreal kMmPerInch = 25.4;

// A text of a band, measured and placed in painter units.
struct Box {
    const PlacedText* text;
    const ShapedText* shaped;
    QRectF area;     // the element's box, painted white
    QPointF origin;  // where the text's top-left corner goes
};

}  // namespace

ReportColours ReportColours::fromPalette() {
    const QPalette palette = QGuiApplication::palette();
    return {palette.color(QPalette::Active, QPalette::WindowText),
            palette.color(QPalette::Active, QPalette::ToolTipText), QColor(0, 0, 255)};
}

QColor ReportColours::of(TextColour colour) const {
    switch (colour) {
        case TextColour::WindowText:
            return windowText;
        case TextColour::ToolTipText:
            return toolTipText;
        case TextColour::Blue:
            return blue;
    }
    return windowText;
}

namespace {

// Glyphs of one font and colour gathered from a whole page are painted in one call: a PDF page
// costs a fraction of what 250 separate text items cost.
void addToBatch(GlyphBatch& batch, const ShapedText::Run& run, QPointF origin) {
    batch.textStarts.push_back(batch.glyphs.size());
    batch.glyphs.append(run.glyphs);
    for (const QPointF& position : run.positions)
        batch.positions.append(origin + position);
}

// Adds the text's glyphs to the batches of its fonts and colour among `batches` (indices into
// the drawing's batches), opening a batch where there is none yet.
void addToBatches(PageDrawing& drawing, std::vector<std::size_t>& batches, const ShapedText& shaped,
                  QPointF origin, const QColor& colour) {
    for (const ShapedText::Run& run : shaped.runs) {
        auto batch = std::find_if(batches.begin(), batches.end(), [&](std::size_t index) {
            const GlyphBatch& b = drawing.batches[index];
            return b.font == run.font && b.colour == colour;
        });
        if (batch == batches.end()) {
            drawing.addBatch(run.font, colour);
            batches.push_back(drawing.batches.size() - 1);
            batch = std::prev(batches.end());
        }
        addToBatch(drawing.batches[*batch], run, origin);
    }
}

void addFill(PageDrawing& drawing, const QRectF& area, const QColor& colour) {
    drawing.fills.push_back({area, colour});
    drawing.steps.push_back({PageDrawing::StepKind::Fill, drawing.fills.size() - 1});
}

void addGlyphSteps(PageDrawing& drawing, const std::vector<std::size_t>& batches) {
    for (std::size_t index : batches)
        drawing.steps.push_back({PageDrawing::StepKind::Glyphs, index});
}

void paintBatch(QPainter& painter, const GlyphBatch& batch) {
    QGlyphRun run;
    run.setRawFont(batch.font);
    run.setGlyphIndexes(batch.glyphs);
    run.setPositions(batch.positions);
    painter.setPen(batch.colour);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

// Drawn by hand: Qt places the underline of a glyph run wrongly under a translated painter.
QRectF underlineOf(const ShapedTextCache& style, const ShapedText& shaped, QPointF origin) {
    const qreal baseline = origin.y() + style.ascent();
    return QRectF(origin.x(), baseline + style.underlinePosition() - style.lineWidth() / 2,
                  shaped.width, style.lineWidth());
}

bool anyOverlap(const std::vector<Box>& boxes) {
    for (std::size_t later = 1; later < boxes.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (boxes[later].area.intersects(boxes[earlier].area))
                return true;
        }
    }
    return false;
}

}  // namespace

ReportRenderer::ReportRenderer(ReportColours colours) : colours_(colours) {}
ReportRenderer::~ReportRenderer() = default;

qreal ReportRenderer::unitsPerMm(const QPaintDevice& device) {
    return device.logicalDpiX() / kMmPerInch;
}

void ReportRenderer::prepare(const QPaintDevice* device, qreal unitsPerMm) {
    const int dpi = device->logicalDpiY();
    if (styles_[0] && device->devType() == deviceType_ && dpi == dpi_ &&
        unitsPerMm == unitsPerMm_) {
        return;
    }
    deviceType_ = device->devType();
    dpi_ = dpi;
    unitsPerMm_ = unitsPerMm;
    // A point size is resolved against the device's resolution; scaled so that a font keeps its
    // size relative to the paper at any zoom.
    const qreal scale = unitsPerMm * kMmPerInch / dpi;
    for (std::size_t style = 0; style < kTextStyleCount; ++style) {
        const TextFont look = textFont(static_cast<TextStyle>(style));
        QFont font(
            QString::fromUtf8(look.family.data(), static_cast<qsizetype>(look.family.size())));
        font.setPointSizeF(look.pointSize * scale);
        font.setBold(look.bold);
        styles_[style] = std::make_unique<ShapedTextCache>(font, device);
    }
}

void ReportRenderer::paintPage(QPainter& painter, const ReportPage& page, qreal unitsPerMm) {
    paintDrawing(painter, drawPage(*painter.device(), page, unitsPerMm));
}

void ReportRenderer::paintDrawing(QPainter& painter, const PageDrawing& drawing) {
    painter.save();
    for (const PageDrawing::Step& step : drawing.steps) {
        if (step.kind == PageDrawing::StepKind::Fill) {
            const PageDrawing::Fill& fill = drawing.fills[step.index];
            painter.fillRect(fill.area, fill.colour);
        } else {
            paintBatch(painter, drawing.batches[step.index]);
        }
    }
    painter.restore();
}

const PageDrawing& ReportRenderer::drawPage(const QPaintDevice& device, const ReportPage& page,
                                            qreal unitsPerMm) {
    prepare(&device, unitsPerMm);
    for (auto& style : styles_)
        style->forgetIfFull();
    const qreal u = unitsPerMm;
    drawing_.clear();
    // The paper and every band are white.
    addFill(drawing_, QRectF(0, 0, kPageWidthMm * u, kPageHeightMm * u), Qt::white);

    std::vector<std::size_t> pageBatches;
    std::vector<std::size_t> textBatches;
    std::vector<Box> boxes;
    for (const PlacedBand& band : page.bands) {
        boxes.clear();
        for (const PlacedText& text : band.texts) {
            ShapedTextCache& style = *styles_[static_cast<std::size_t>(text.style)];
            const ShapedText& shaped = style.shape(text.text);
            Box box{&text, &shaped, {}, {}};
            if (text.boxWidthMm > 0) {
                box.area = QRectF(text.leftMm * u, text.topMm * u, text.boxWidthMm * u,
                                  text.boxHeightMm * u);
                box.origin = QPointF(box.area.left() + (box.area.width() - shaped.width) / 2,
                                     box.area.top());
            } else {
                box.area = QRectF(text.leftMm * u, text.topMm * u, shaped.width, style.height());
                box.origin = box.area.topLeft();
            }
            boxes.push_back(box);
        }
        // Each text has a white background: where one overlaps another, the later one hides
        // what it covers, so such a band is painted text by text in order. Otherwise the white
        // boxes change nothing and the glyphs join the page's batches.
        const bool inOrder = anyOverlap(boxes);
        for (const Box& box : boxes) {
            const TextFont look = textFont(box.text->style);
            const QColor colour = colours_.of(look.colour);
            if (inOrder) {
                addFill(drawing_, box.area, Qt::white);
                textBatches.clear();
                addToBatches(drawing_, textBatches, *box.shaped, box.origin, colour);
                addGlyphSteps(drawing_, textBatches);
            } else {
                addToBatches(drawing_, pageBatches, *box.shaped, box.origin, colour);
            }
            if (look.underline) {
                addFill(drawing_,
                        underlineOf(*styles_[static_cast<std::size_t>(box.text->style)],
                                    *box.shaped, box.origin),
                        colour);
            }
        }
    }
    addGlyphSteps(drawing_, pageBatches);
    return drawing_;
}

}  // namespace irx::report
