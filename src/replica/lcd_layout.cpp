#include "replica/lcd_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "replica/lcd_glyphs.h"

namespace irx::replica {
namespace {

const QColor kInk = Qt::black;

QRectF toRectF(const Rect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

QRect toRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

std::optional<Digit> digitLabel(Element e) {
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        if (elementOf(static_cast<Digit>(d)) == e) {
            return static_cast<Digit>(d);
        }
    }
    return std::nullopt;
}

bool drawnAsSegments(std::string_view caption) {
    return std::all_of(caption.begin(), caption.end(), glyphs::isSegmentCharacter);
}

// Unit signs and the "V" signs are lettering rather than segments: a sans face draws them, with
// the seven-segment face's "*" shown as the ohm sign it stands for.
QString lettering(std::string_view caption) {
    QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    text.replace(QLatin1Char('*'), QChar(0x03A9));
    return text;
}

QFont sansFont(const FontSpec& wanted) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(wanted.pixelSize);
    font.setBold(wanted.bold);
    return font;
}

// The left edge of an auto-sized caption: right-aligned labels keep their right edge.
double captionLeft(const ElementSpec& element, const QPointF& origin, double advance) {
    if (element.autoSize && element.alignment == Alignment::Right) {
        return origin.x() + element.bounds.width - advance;
    }
    return origin.x();
}

// Lays out a caption drawn with a font, as a label would: from its top-left, baseline at the
// font's ascent. Returns the area its ink can cover.
QRectF layOutText(ElementPaint& paint, const ElementSpec& element, const QPointF& origin,
                  const QString& text) {
    paint.font = sansFont(element.font);
    paint.text = text;
    const QFontMetricsF metrics(paint.font);
    const double advance = metrics.horizontalAdvance(text);
    const double left = captionLeft(element, origin, advance);
    paint.baseline = {std::round(left), std::round(origin.y() + metrics.ascent())};
    const QRectF box(left, origin.y(), advance, metrics.height());
    return box.united(metrics.boundingRect(text).translated(paint.baseline));
}

// Lays out a caption of the seven-segment or bar-graph face as paths. Returns its ink area.
QRectF layOutSegments(ElementPaint& paint, const ElementSpec& element, const QPointF& origin) {
    const int px = element.font.pixelSize;
    if (element.font.face == Face::BarGraph) {
        const QPainterPath path = glyphs::barPath(element.caption.front(), origin, px);
        paint.ink.push_back({path, kInk});
        return path.boundingRect();
    }
    const std::optional<Digit> digit = digitLabel(element.id);
    const bool digitCell = digit.has_value();
    const double advance = glyphs::sevenSegmentAdvance(element.caption, px, digitCell);
    const QPointF start(captionLeft(element, origin, advance), origin.y());
    if (!digitCell) {
        const QPainterPath path = glyphs::sevenSegmentPath(element.caption, start, px, false);
        paint.ink.push_back({path, kInk});
        return path.boundingRect();
    }
    // Every caption of a digit label takes one digit cell, so all of them are ready in advance.
    paint.isDigit = true;
    paint.digit = *digit;
    QRectF area;
    for (std::size_t i = 0; i < kDigitCaptions.size(); ++i) {
        paint.digitInk[i] =
            glyphs::sevenSegmentPath(std::string(1, kDigitCaptions[i]), start, px, true);
        area = area.united(paint.digitInk[i].boundingRect());
    }
    return area;
}

QRectF layOutInk(ElementPaint& paint, const ElementSpec& element, const QPointF& origin) {
    const QRectF box(origin, toRectF(element.bounds).size());
    switch (element.kind) {
        case ElementKind::Shape: {
            QPainterPath path;
            path.addRect(box);
            paint.ink.push_back({path, kInk});
            return box;
        }
        case ElementKind::Picture: {
            paint.ink = pictureInk(element.picture, box);
            return box;
        }
        case ElementKind::Text:
            return box.united(layOutText(paint, element, origin, lettering(element.caption)));
        case ElementKind::Segment:
            if (element.font.face == Face::BarGraph || drawnAsSegments(element.caption)) {
                return box.united(layOutSegments(paint, element, origin));
            }
            return box.united(layOutText(paint, element, origin, lettering(element.caption)));
    }
    return box;
}

}  // namespace

const QPainterPath* ElementPaint::inkFor(char caption) const {
    const std::size_t at = kDigitCaptions.find(caption);
    return at == std::string_view::npos ? nullptr : &digitInk[at];
}

std::shared_ptr<const LcdLayout> LcdLayout::shared() {
    static std::weak_ptr<const LcdLayout> current;
    std::shared_ptr<const LcdLayout> layout = current.lock();
    if (!layout) {
        layout.reset(new LcdLayout);
        current = layout;
    }
    return layout;
}

LcdLayout::LcdLayout() {
    const Rect panel4 = entryOf(Container::Panel4).bounds;
    containerRects_[static_cast<std::size_t>(Container::Panel4)] =
        QRect(0, 0, panel4.width, panel4.height);
    for (const ContainerSpec& c : containers()) {
        if (c.id != Container::Panel4) {
            containerRects_[static_cast<std::size_t>(c.id)] = toRect(c.bounds);
        }
    }
    for (const ElementSpec& s : catalogue()) {
        ElementPaint& paint = elements_[index(s.id)];
        paint.id = s.id;
        paint.parent = s.parent;
        const QRect container = containerRect(s.parent);
        const QPointF origin = container.topLeft() + QPointF(s.bounds.left, s.bounds.top);
        // One pixel more all round for the antialiased edges.
        const QRectF area = layOutInk(paint, s, origin).adjusted(-1, -1, 1, 1);
        paint.area = area.toAlignedRect() & container;
        byContainer_[static_cast<std::size_t>(s.parent)].push_back(&paint);
    }
}

}  // namespace irx::replica
