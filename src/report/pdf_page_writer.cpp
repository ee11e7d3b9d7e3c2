#include "report/pdf_page_writer.h"

#include <QPainterPath>
#include <cmath>
#include <ctime>

namespace irx::report {
namespace {

// zlib's fastest level for the page contents: they repeat themselves so much that the file still
// comes out smaller than Qt's at zlib's default level (42 MB against 61 MB for a million records).
constexpr int kPageCompression = 1;
// A page of records takes some 20 kB before compression.
constexpr std::size_t kContentBytes = 32 << 10;

// Where Qt's painter puts a glyph: its positions pass through 26.6 fixed point, cut towards
// zero.
double fixedPosition(double value) {
    return std::trunc(value * 64) / 64;
}

// A glyph further than this from where the one before leaves off starts a new placement;
// closer, its offset is given in the text itself (kerning, rounding).
constexpr double kNewPlacementEm = 1.0;
// Offsets smaller than this (in drawing units) are left out: a 16th of a unit at 1200 dots an
// inch is 0.004 points.
constexpr double kNegligibleOffset = 1.0 / 16;

std::string creationDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc);
    return text;
}

}  // namespace

PdfPageWriter::PdfPageWriter(files::ByteSink& sink, QSize pagePoints, double unitsPerInch)
    : document_(sink),
      pagePoints_(pagePoints),
      catalog_(document_.reserveObject()),
      pageTree_(document_.reserveObject()),
      info_(document_.reserveObject()),
      resources_(document_.reserveObject()) {
    // Drawings have y downwards from the paper's top-left corner; PDF has it upwards.
    const double scale = 72.0 / unitsPerInch;
    pdf::appendNumber(pageStart_, scale, 9);
    pageStart_ += " 0 0 ";
    pdf::appendNumber(pageStart_, -scale, 9);
    pageStart_ += " 0 ";
    pdf::appendInteger(pageStart_, pagePoints.height());
    pageStart_ += " cm\n";
}

PdfPageWriter::~PdfPageWriter() = default;

void PdfPageWriter::addPage(const PageDrawing& drawing) {
    content_.clear();
    content_.reserve(kContentBytes);
    content_ += pageStart_;
    colourSet_ = false;
    for (const PageDrawing::Step& step : drawing.steps) {
        if (step.kind == PageDrawing::StepKind::Fill)
            addFill(drawing.fills[step.index]);
        else
            addGlyphs(drawing.batches[step.index]);
    }
    const int contents = document_.reserveObject();
    const int page = document_.reserveObject();
    document_.writeStream(contents, {}, std::move(content_), kPageCompression);
    std::string body = "<<\n/Type /Page\n/Parent ";
    pdf::appendInteger(body, pageTree_);
    body += " 0 R\n/MediaBox [0 0 ";
    pdf::appendInteger(body, pagePoints_.width());
    body += ' ';
    pdf::appendInteger(body, pagePoints_.height());
    body += "]\n/Resources ";
    pdf::appendInteger(body, resources_);
    body += " 0 R\n/Contents ";
    pdf::appendInteger(body, contents);
    body += " 0 R\n>>";
    document_.writeObject(page, std::move(body));
    pages_.push_back(page);
}

void PdfPageWriter::setColour(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    if (colourSet_ && rgb == colour_)
        return;
    colour_ = rgb;
    colourSet_ = true;
    pdf::appendNumber(content_, qRed(rgb) / 255.0, 4);
    content_ += ' ';
    pdf::appendNumber(content_, qGreen(rgb) / 255.0, 4);
    content_ += ' ';
    pdf::appendNumber(content_, qBlue(rgb) / 255.0, 4);
    content_ += " rg\n";
}

void PdfPageWriter::addFill(const PageDrawing::Fill& fill) {
    setColour(fill.colour);
    pdf::appendNumber(content_, fill.area.x(), 4);
    content_ += ' ';
    pdf::appendNumber(content_, fill.area.y(), 4);
    content_ += ' ';
    pdf::appendNumber(content_, fill.area.width(), 4);
    content_ += ' ';
    pdf::appendNumber(content_, fill.area.height(), 4);
    content_ += " re f\n";
}

const PdfPageWriter::FontUse& PdfPageWriter::useOf(const QRawFont& font) {
    for (const FontUse& use : uses_) {
        if (use.font == font)
            return use;
    }
    pdf::EmbeddedFont* face = nullptr;
    int resource = -1;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->isFace(font)) {
            face = faces_[i].get();
            resource = static_cast<int>(i);
        }
    }
    if (face == nullptr && pdf::EmbeddedFont::canEmbed(font)) {
        faces_.push_back(std::make_unique<pdf::EmbeddedFont>(font));
        faceObjects_.push_back(document_.reserveObject());
        face = faces_.back().get();
        resource = static_cast<int>(faces_.size() - 1);
    }
    uses_.push_back({font, face, resource});
    return uses_.back();
}

void PdfPageWriter::addGlyphs(const GlyphBatch& batch) {
    if (batch.glyphs.isEmpty())
        return;
    const FontUse& use = useOf(batch.font);
    if (use.face == nullptr) {
        addOutlines(batch);
        return;
    }
    setColour(batch.colour);
    content_ += "BT\n/F";
    pdf::appendInteger(content_, use.resource);
    content_ += ' ';
    pdf::appendNumber(content_, batch.font.pixelSize(), 4);
    content_ += " Tf\n";
    lineStarted_ = false;
    for (std::size_t text = 0; text < batch.textStarts.size(); ++text) {
        const qsizetype end =
            text + 1 < batch.textStarts.size() ? batch.textStarts[text + 1] : batch.glyphs.size();
        addText(batch, use, batch.textStarts[text], end);
    }
    content_ += "ET\n";
}

// One text as strings of glyph codes between placements, each glyph where the layout put it:
// the PDF moves on by each glyph's width, and where that differs from the layout's advance the
// difference is given between the codes.
void PdfPageWriter::addText(const GlyphBatch& batch, const FontUse& use, qsizetype first,
                            qsizetype end) {
    const double size = batch.font.pixelSize();
    double penX = 0;
    double penY = 0;
    bool open = false;
    for (qsizetype i = first; i < end; ++i) {
        const double x = fixedPosition(batch.positions[i].x());
        const double y = fixedPosition(batch.positions[i].y());
        if (!open || y != penY || std::abs(x - penX) > kNewPlacementEm * size) {
            if (open)
                content_ += ">]TJ\n";
            placeLine(x, y);
            content_ += "[<";
            penX = x;
            penY = y;
            open = true;
        } else if (std::abs(x - penX) > kNegligibleOffset) {
            // Rounded as written, so that the pen stays where a reader puts it.
            const double offset = std::round((penX - x) * 1000 / size * 1000) / 1000;
            content_ += '>';
            pdf::appendNumber(content_, offset, 3);
            content_ += '<';
            penX -= offset * size / 1000;
        }
        const std::uint16_t code = use.face->code(batch.glyphs[i]);
        pdf::appendHex4(content_, code);
        penX += use.face->width(code) * size / 1000;
    }
    if (open)
        content_ += ">]TJ\n";
}

// The first placement of a batch sets the text matrix (y upwards again, for the glyphs); the
// others move from the one before, in fewer digits.
void PdfPageWriter::placeLine(double x, double y) {
    if (!lineStarted_) {
        content_ += "1 0 0 -1 ";
        pdf::appendSixtyFourths(content_, x);
        content_ += ' ';
        pdf::appendSixtyFourths(content_, y);
        content_ += " Tm\n";
    } else {
        pdf::appendSixtyFourths(content_, x - lineX_);
        content_ += ' ';
        pdf::appendSixtyFourths(content_, lineY_ - y);
        content_ += " Td\n";
    }
    lineStarted_ = true;
    lineX_ = x;
    lineY_ = y;
}

void PdfPageWriter::addPoint(QPointF point) {
    pdf::appendNumber(content_, point.x(), 3);
    content_ += ' ';
    pdf::appendNumber(content_, point.y(), 3);
    content_ += ' ';
}

// Glyphs of a face that cannot be embedded are filled as shapes, as Qt's PDF engine does.
void PdfPageWriter::addOutlines(const GlyphBatch& batch) {
    setColour(batch.colour);
    for (qsizetype i = 0; i < batch.glyphs.size(); ++i) {
        const QPointF at(fixedPosition(batch.positions[i].x()),
                         fixedPosition(batch.positions[i].y()));
        const QPainterPath path = batch.font.pathForGlyph(batch.glyphs[i]).translated(at);
        if (path.isEmpty())
            continue;
        for (int e = 0; e < path.elementCount(); ++e) {
            const QPainterPath::Element element = path.elementAt(e);
            if (element.isMoveTo()) {
                if (e > 0)
                    content_ += "h\n";
                addPoint(element);
                content_ += "m\n";
            } else if (element.isLineTo()) {
                addPoint(element);
                content_ += "l\n";
            } else if (element.isCurveTo() && e + 2 < path.elementCount()) {
                addPoint(element);
                addPoint(path.elementAt(e + 1));
                addPoint(path.elementAt(e + 2));
                content_ += "c\n";
                e += 2;
            }
        }
        content_ += "h f\n";
    }
}

void PdfPageWriter::finish(std::string_view title) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        faces_[i]->write(document_, faceObjects_[i]);

    std::string body = "<</Font<<";
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        body += "/F";
        pdf::appendInteger(body, static_cast<std::int64_t>(i));
        body += ' ';
        pdf::appendInteger(body, faceObjects_[i]);
        body += " 0 R";
    }
    body += ">>/ProcSet[/PDF/Text]>>";
    document_.writeObject(resources_, body);

    body = "<</Type/Pages/Count ";
    pdf::appendInteger(body, static_cast<std::int64_t>(pages_.size()));
    body += "/Kids[";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        body += i % 10 == 0 ? '\n' : ' ';
        pdf::appendInteger(body, pages_[i]);
        body += " 0 R";
    }
    body += "]>>";
    document_.writeObject(pageTree_, body);

    body = "<</Type/Catalog/Pages ";
    pdf::appendInteger(body, pageTree_);
    body += " 0 R>>";
    document_.writeObject(catalog_, body);

    body = "<</Title";
    pdf::appendLiteralString(body, title);
    body += "/Producer(IRX900 Link)/CreationDate(" + creationDate() + ")>>";
    document_.writeObject(info_, body);
    document_.finish(catalog_, info_);
}

}  // namespace irx::report
