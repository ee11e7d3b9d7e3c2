/*
 * Compares the glyphs, pen positions and width from ShapedTextCache with those QTextLayout gives
 * for the same text, font and device. layOut builds the reference, and the test joins the cache's
 * runs in the same way, so how either side divides a text into runs does not matter. Both take the
 * line's ascent off y first, so that heights count from the baseline.
 */
#include "report/shaped_text.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

namespace irx::report {
namespace {

// The glyphs and pen positions Qt's own layout gives a text, on its baseline.
struct Reference {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal width;
};

Reference layOut(const QString& text, const QFont& font, const QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Design metrics keep advances from being fitted to the device's pixels, which would show most
    // at 96 dpi.
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    // The options must be set before this, and lines can be created only between beginLayout and
    // endLayout. Without wrapping one line holds the whole text.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Reference reference{{}, {}, line.horizontalAdvance()};
    for (const QGlyphRun& run : line.glyphRuns()) {
        reference.glyphs += run.glyphIndexes();
        for (QPointF position : run.positions()) {
            reference.positions.append(QPointF(position.x(), position.y() - line.ascent()));
        }
    }
    return reference;
}

// Numbers, times and values are put together glyph by glyph; they must come out as Qt lays
// them out, kerning included, at print and at screen resolution alike.
TEST(ShapedText, PlainTextsMatchQtsLayout) {
    for (int dpi : {96, 1200}) {
        QImage device(8, 8, QImage::Format_RGB32);
        // QImage takes dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        // Where a family is not installed Qt substitutes another, for both sides alike, so the
        // comparison still holds.
        for (const char* family : {"Arial", "DejaVu Sans"}) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(10);
            // One cache serves all the texts of a font and device, so later texts are also checked
            // after earlier ones have been shaped.
            ShapedTextCache cache(font, &device);
            for (const char* text : {"11", "2147483647", "-0.56", "12:34:56", "1,234", "1/1 7",
                                     "7.", "Timed", "IR:1000V 40G\xCE\xA9", " TEST DATA REPORT"}) {
                SCOPED_TRACE(std::string(family) + " at " + std::to_string(dpi) + " dpi: " + text);
                const Reference expected = layOut(QString::fromUtf8(text), font, &device);
                const ShapedText& shaped = cache.shape(text);
                QList<quint32> glyphs;
                QList<QPointF> positions;
                for (const ShapedText::Run& run : shaped.runs) {
                    glyphs += run.glyphs;
                    for (QPointF position : run.positions) {
                        positions.append(QPointF(position.x(), position.y() - cache.ascent()));
                    }
                }
                EXPECT_EQ(glyphs, expected.glyphs);
                // Asserted because the loop indexes both lists.
                ASSERT_EQ(positions.size(), expected.positions.size());
                for (qsizetype i = 0; i < positions.size(); ++i) {
                    EXPECT_NEAR(positions[i].x(), expected.positions[i].x(), 1e-6) << i;
                    EXPECT_NEAR(positions[i].y(), expected.positions[i].y(), 1e-6) << i;
                }
                EXPECT_NEAR(shaped.width, expected.width, 1e-6);
            }
        }
    }
}

}  // namespace
}  // namespace irx::report
