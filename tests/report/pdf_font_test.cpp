// The font programs the PDF writer embeds, read back by FreeType through QRawFont: the glyphs
// come back with the original's outlines and advances.
#include "report/pdf_font.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace irx::pdf {
namespace {

QRawFont atDesignSize(QRawFont font) {
    font.setPixelSize(font.unitsPerEm());
    return font;
}

QRawFont reportFont(bool bold) {
    QFont font(QString::fromUtf8(report::kReportFontFamily.data(),
                                 static_cast<qsizetype>(report::kReportFontFamily.size())));
    font.setBold(bold);
    return atDesignSize(QRawFont::fromFont(font));
}

QRawFont loaded(const std::string& program, qreal pixelSize) {
    return QRawFont(QByteArray(program.data(), static_cast<qsizetype>(program.size())), pixelSize);
}

// The same outline, element by element, within a hundredth of a font unit.
void expectSameOutline(const QPainterPath& made, const QPainterPath& original) {
    ASSERT_EQ(made.elementCount(), original.elementCount());
    for (int i = 0; i < made.elementCount(); ++i) {
        EXPECT_EQ(made.elementAt(i).type, original.elementAt(i).type) << "element " << i;
        EXPECT_NEAR(made.elementAt(i).x, original.elementAt(i).x, 0.01) << "element " << i;
        EXPECT_NEAR(made.elementAt(i).y, original.elementAt(i).y, 0.01) << "element " << i;
    }
}

// TrueType curves reach Qt as cubics; the program gets the font's own quadratics back, so its
// glyphs are the font's to the unit. Glyph 0 first, then the glyphs in the order shown, as the
// writer numbers them.
TEST(PdfFont, ProgramKeepsTheFontsOutlinesAndAdvances) {
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const QRawFont font = reportFont(bold);
        ASSERT_TRUE(font.isValid());
        ASSERT_TRUE(EmbeddedFont::canEmbed(font));
        const QList<quint32> shown = font.glyphIndexesForString(
            QString::fromUtf8(" TEST DATA REPORT 40G\xCE\xA9 @%&\xC3\xA9"));
        std::vector<quint32> glyphs{0};
        std::vector<GlyphOutline> outlines{trueTypeOutline(font, 0)};
        for (quint32 glyph : shown) {
            glyphs.push_back(glyph);
            outlines.push_back(trueTypeOutline(font, glyph));
        }
        const QRawFont made =
            loaded(buildTrueType(outlines, sourceTables(font)), font.unitsPerEm());
        ASSERT_TRUE(made.isValid());
        EXPECT_EQ(made.unitsPerEm(), font.unitsPerEm());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE("glyph " + std::to_string(glyphs[i]));
            const auto index = static_cast<quint32>(i);
            expectSameOutline(made.pathForGlyph(index), font.pathForGlyph(glyphs[i]));
            EXPECT_EQ(
                made.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics),
                font.advancesForGlyphIndexes(QList<quint32>{glyphs[i]},
                                             QRawFont::UseDesignMetrics));
        }
    }
}

// True cubic curves (as PostScript outlines have) become quadratic pieces that stay within a
// font unit of them.
TEST(PdfFont, CubicCurvesBecomeCloseQuadratics) {
    QPainterPath circle;
    circle.addEllipse(QPointF(500, -500), 400, 300);
    const QRawFont font = reportFont(false);
    const std::vector<GlyphOutline> outlines{trueTypeOutline(font, 0),
                                             {trueTypeContours(circle), 1000}};
    ASSERT_EQ(outlines[1].contours.size(), 1u);
    const QRawFont made = loaded(buildTrueType(outlines, sourceTables(font)), font.unitsPerEm());
    ASSERT_TRUE(made.isValid());
    const QPainterPath back = made.pathForGlyph(1);
    EXPECT_NEAR(back.boundingRect().left(), 100, 1);
    EXPECT_NEAR(back.boundingRect().right(), 900, 1);
    EXPECT_NEAR(back.boundingRect().top(), -800, 1);
    EXPECT_NEAR(back.boundingRect().bottom(), -200, 1);
    for (int step = 0; step < 100; ++step) {
        const QPointF on = circle.pointAtPercent(step / 100.0);
        const QPointF inwards = on + (QPointF(500, -500) - on) * 0.01;
        const QPointF outwards = on - (QPointF(500, -500) - on) * 0.01;
        EXPECT_TRUE(back.contains(inwards)) << step;
        EXPECT_FALSE(back.contains(outwards)) << step;
    }
}

TEST(PdfFont, CodesFollowTheOrderGlyphsAreShownIn) {
    EmbeddedFont face(reportFont(false));
    const QRawFont font = reportFont(false);
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("TAT"));
    ASSERT_EQ(glyphs.size(), 3);
    EXPECT_EQ(face.code(0), 0);
    EXPECT_EQ(face.code(glyphs[0]), 1);
    EXPECT_EQ(face.code(glyphs[1]), 2);
    EXPECT_EQ(face.code(glyphs[2]), 1);
    // Widths in thousandths of the size: the advance over the units to the em.
    const qreal advance =
        font.advancesForGlyphIndexes(QList<quint32>{glyphs[0]}, QRawFont::UseDesignMetrics)
            .front()
            .x();
    EXPECT_NEAR(face.width(1), advance * 1000 / font.unitsPerEm(), 0.0005);
    EXPECT_TRUE(face.isFace(QRawFont::fromFont(QFont(QStringLiteral("Arial"), 7))));
    EXPECT_FALSE(face.isFace(reportFont(true)));
}

}  // namespace
}  // namespace irx::pdf
