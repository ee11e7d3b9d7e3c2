#pragma once

#include <QColor>
#include <QRawFont>
#include <QSize>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/io/byte_sink.h"
#include "report/page_drawing.h"
#include "report/pdf_document.h"
#include "report/pdf_font.h"

namespace irx::report {

// Writes page drawings as a PDF document, one page at a time: each page's content is made,
// compressed and handed on before the next, so that memory stays the same for any number of
// pages. Texts keep their glyphs and positions and stay readable; the fonts are embedded with
// the glyphs used once the last page is done.
class PdfPageWriter {
  public:
    // Pages of `pagePoints` (width and height in points) whose drawings are in units of
    // 1/`unitsPerInch` inch.
    PdfPageWriter(files::ByteSink& sink, QSize pagePoints, double unitsPerInch);
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    void addPage(const PageDrawing& drawing);
    // Ends the document, its title in its information; nothing may be added after.
    void finish(std::string_view title);

    std::size_t pageCount() const { return pages_.size(); }

  private:
    // How a font at one size is shown: through an embedded face, or (null) as outlines.
    struct FontUse {
        QRawFont font;
        pdf::EmbeddedFont* face;
        int resource;
    };

    const FontUse& useOf(const QRawFont& font);
    void setColour(const QColor& colour);
    void addFill(const PageDrawing::Fill& fill);
    void addGlyphs(const GlyphBatch& batch);
    void addText(const GlyphBatch& batch, const FontUse& use, qsizetype first, qsizetype end);
    void placeLine(double x, double y);
    void addOutlines(const GlyphBatch& batch);
    void addPoint(QPointF point);

    pdf::Document document_;
    QSize pagePoints_;
    std::string pageStart_;  // the transform from drawing units to points
    int catalog_;
    int pageTree_;
    int info_;
    int resources_;
    std::vector<int> pages_;
    std::vector<std::unique_ptr<pdf::EmbeddedFont>> faces_;
    std::vector<int> faceObjects_;
    std::vector<FontUse> uses_;
    std::string content_;
    QRgb colour_ = 0;
    bool colourSet_ = false;
    bool lineStarted_ = false;  // in the text object being written
    double lineX_ = 0;
    double lineY_ = 0;
};

}  // namespace irx::report
