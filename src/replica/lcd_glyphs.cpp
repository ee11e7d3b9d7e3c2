#include "replica/lcd_glyphs.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace irx::replica::glyphs {
namespace {

// Side bearing of a digit cell: digits nearly fill their advance, as LCD digits do.
constexpr double kDigitBearing = 0.012;
// Points and colon dots are squares, about as thick as the segments of the digits beside them.
constexpr double kDotSize = 0.13;
// The point sits a little below the baseline so that, at the smaller size the point labels use,
// it lines up with the bottom segments of the larger digits on either side.
constexpr double kPointBottom = 0.96;
// Half the distance between the colon's two dots.
constexpr double kColonSpread = 0.19;

// A pointed bar along a horizontal centre line from x0 to x1 at y.
QPolygonF horizontalSegment(double x0, double x1, double y, double half, double gap) {
    return QPolygonF({{x0 + gap, y},
                      {x0 + gap + half, y - half},
                      {x1 - gap - half, y - half},
                      {x1 - gap, y},
                      {x1 - gap - half, y + half},
                      {x0 + gap + half, y + half}});
}

// A pointed bar along a vertical centre line from y0 to y1 at x.
QPolygonF verticalSegment(double x, double y0, double y1, double half, double gap) {
    return QPolygonF({{x, y0 + gap},
                      {x + half, y0 + gap + half},
                      {x + half, y1 - gap - half},
                      {x, y1 - gap},
                      {x - half, y1 - gap - half},
                      {x - half, y0 + gap + half}});
}

// Edges on whole pixels keep the straight sides of segments, dots and bars crisp.
QRectF snapped(const QRectF& r) {
    return QRectF(QPointF(std::round(r.left()), std::round(r.top())),
                  QPointF(std::round(r.right()), std::round(r.bottom())));
}

QRectF centredSquare(QPointF centre, double size) {
    const double side = std::max(1.0, std::round(size));
    return snapped({centre.x() - side / 2, centre.y() - side / 2, side, side});
}

// Thick enough to read as an LCD digit, thin enough to leave the counters open; whole pixels.
double segmentThickness(const QRectF& inkBox) {
    return std::max(2.0, std::round(std::min(0.12 * inkBox.height(), 0.36 * inkBox.width())));
}

// The centre line of the middle segment, placed so that its edges fall on whole pixels.
double middleLine(const QRectF& inkBox, double half) {
    return std::round(inkBox.center().y() - half) + half;
}

// A lone minus sign has no verticals to meet, so it runs across its whole cell.
QPainterPath minusPath(const QRectF& inkBox) {
    const double half = segmentThickness(inkBox) / 2;
    QPainterPath path;
    path.addPolygon(
        horizontalSegment(inkBox.left(), inkBox.right(), middleLine(inkBox, half), half, 0));
    path.closeSubpath();
    return path;
}

double advanceOf(char c, bool digitCell) {
    switch (c) {
        case '.':
            return kPointAdvance;
        case ':':
            return kColonAdvance;
        case '-':
            return digitCell ? kDigitAdvance : kMinusAdvance;
        default:
            return kDigitAdvance;
    }
}

}  // namespace

std::uint8_t segmentsOf(char caption) {
    switch (caption) {
        case '0':
            return kA | kB | kC | kD | kE | kF;
        case '1':
            return kB | kC;
        case '2':
            return kA | kB | kG | kE | kD;
        case '3':
            return kA | kB | kG | kC | kD;
        case '4':
            return kF | kG | kB | kC;
        case '5':
            return kA | kF | kG | kC | kD;
        case '6':
            return kA | kF | kG | kE | kD | kC;
        case '7':
            return kA | kB | kC;
        case '8':
            return kA | kB | kC | kD | kE | kF | kG;
        case '9':
            return kA | kB | kC | kD | kF | kG;
        case '@':
            return kD | kE | kF;
        case '-':
            return kG;
        default:
            return 0;
    }
}

bool isSegmentCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '@' || c == '-' || c == '.' || c == ':';
}

QPainterPath segmentPath(std::uint8_t segments, const QRectF& inkBox) {
    const double half = segmentThickness(inkBox) / 2;
    const double gap = 0.24 * half;
    const double left = inkBox.left() + half;
    const double right = inkBox.right() - half;
    const double top = inkBox.top() + half;
    const double middle = middleLine(inkBox, half);
    const double bottom = inkBox.bottom() - half;

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (segments & kA)
        path.addPolygon(horizontalSegment(left, right, top, half, gap));
    if (segments & kB)
        path.addPolygon(verticalSegment(right, top, middle, half, gap));
    if (segments & kC)
        path.addPolygon(verticalSegment(right, middle, bottom, half, gap));
    if (segments & kD)
        path.addPolygon(horizontalSegment(left, right, bottom, half, gap));
    if (segments & kE)
        path.addPolygon(verticalSegment(left, middle, bottom, half, gap));
    if (segments & kF)
        path.addPolygon(verticalSegment(left, top, middle, half, gap));
    if (segments & kG)
        path.addPolygon(horizontalSegment(left, right, middle, half, gap));
    return path;
}

QRectF digitInkBox(QPointF origin, double advance, int pixelSize) {
    const double px = pixelSize;
    const double bearing = kDigitBearing * px;
    const double baseline = origin.y() + kAscent * px;
    const double height = kDigitHeight * px;
    return snapped({origin.x() + bearing, baseline - height, advance - 2 * bearing, height});
}

QPainterPath sevenSegmentPath(std::string_view caption, QPointF origin, int pixelSize,
                              bool digitCell) {
    const double px = pixelSize;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    double x = origin.x();
    for (char c : caption) {
        const double advance = advanceOf(c, digitCell) * px;
        const double centreX = x + advance / 2;
        if (c == '.') {
            const double size = kDotSize * px;
            path.addRect(centredSquare({centreX, origin.y() + kPointBottom * px - size / 2}, size));
        } else if (c == ':') {
            const double centreY = origin.y() + (kAscent - kDigitHeight / 2) * px;
            path.addRect(centredSquare({centreX, centreY - kColonSpread * px}, kDotSize * px));
            path.addRect(centredSquare({centreX, centreY + kColonSpread * px}, kDotSize * px));
        } else if (c == '-' && !digitCell) {
            path.addPath(minusPath(digitInkBox({x, origin.y()}, advance, pixelSize)));
        } else {
            path.addPath(
                segmentPath(segmentsOf(c), digitInkBox({x, origin.y()}, advance, pixelSize)));
        }
        x += advance;
    }
    return path;
}

double sevenSegmentAdvance(std::string_view caption, int pixelSize, bool digitCell) {
    double advance = 0;
    for (char c : caption) {
        advance += advanceOf(c, digitCell) * pixelSize;
    }
    return advance;
}

QPainterPath barPath(char caption, QPointF origin, int pixelSize) {
    // All three glyphs share one stroke width and end on one line below the axis, so the lit
    // bar reads as one even row from zero to infinity.
    const double px = pixelSize;
    const double x = origin.x();
    const double y = origin.y();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (caption) {
        case '!':
            path.addRect(snapped({x + 0.02 * px, y, 0.26 * px, 0.93 * px}));
            break;
        case '|':
            path.addRect(snapped({x + 0.16 * px, y + 0.05 * px, 0.11 * px, 0.53 * px}));
            break;
        case '{':
            path.addRect(snapped({x + 0.02 * px, y + 0.19 * px, 0.11 * px, 0.39 * px}));
            path.addPolygon(QPolygonF({{x + 0.17 * px, y + 0.26 * px},
                                       {x + 0.50 * px, y + 0.385 * px},
                                       {x + 0.17 * px, y + 0.51 * px}}));
            path.closeSubpath();
            break;
        default:
            break;
    }
    return path;
}

}  // namespace irx::replica::glyphs
