#include "replica/lcd_pictures.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>

namespace irx::replica {
namespace {

const QColor kInk = Qt::black;

QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path);
}

QPainterPath rect(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
}

QPainterPath disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath line(QPointF from, QPointF to) {
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

// An empty battery with its terminal nub on the right; the level bars are elements of their own.
Ink battery(const QRectF& box) {
    const double pen = std::max(2.0, 0.1 * box.height());
    const double bodyWidth = 0.88 * box.width();
    QPainterPath body;
    body.addRoundedRect(
        QRectF(box.left() + pen / 2, box.top() + pen / 2, bodyWidth - pen, box.height() - pen), pen,
        pen);
    const QRectF nub(box.left() + bodyWidth - pen / 2, box.top() + 0.32 * box.height(),
                     box.width() - bodyWidth + pen / 2, 0.36 * box.height());
    return {{stroked(body, pen), kInk}, {rect(nub), kInk}};
}

// A ring with a centre dot, its lead entering from the left.
Ink ring(const QRectF& box) {
    const double pen = 0.1 * box.height();
    const QPointF centre(box.left() + 0.62 * box.width(), box.center().y());
    const double radius = std::min(0.40 * box.height(), 0.36 * box.width());
    return {
        {stroked(disc(centre, radius - pen / 2), pen), kInk},
        {disc(centre, 0.12 * box.height()), kInk},
        {stroked(line({box.left(), centre.y()}, {centre.x() - radius, centre.y()}), pen), kInk}};
}

// A dot with three arcs opening to its right, stretched with the box like the others.
Ink mike(const QRectF& box) {
    const double pen = 0.09 * box.height();
    const QPointF dot(box.left() + 0.14 * box.width(), box.center().y());
    Ink ink{{disc(dot, 0.1 * box.height()), kInk}};
    for (int k = 1; k <= 3; ++k) {
        const double rx = k * 0.27 * box.width();
        const double ry = k * 0.23 * box.height();
        const QRectF ellipse(dot.x() - rx, dot.y() - ry, 2 * rx, 2 * ry);
        QPainterPath arc;
        arc.arcMoveTo(ellipse, -40);
        arc.arcTo(ellipse, -40, 80);
        ink.push_back({stroked(arc, pen, Qt::RoundCap), kInk});
    }
    return ink;
}

// Two computers joined by a cable, drawn on a 32-unit grid and scaled to the box.
Ink link(const QRectF& box, const QColor& screen) {
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width() / 32.0, box.height() / 32.0);
    const auto at = [&toBox](const QPainterPath& path) { return toBox.map(path); };

    // Whole units on the 32-unit grid, so at the icon's own size every edge is a pixel edge.
    Ink ink;
    const auto computer = [&](double x, double y) {
        ink.push_back({at(rect({x, y, 16, 12})), kInk});           // case
        ink.push_back({at(rect({x + 2, y + 2, 12, 8})), screen});  // screen
        ink.push_back({at(rect({x + 7, y + 12, 2, 2})), kInk});    // neck
        ink.push_back({at(rect({x + 4, y + 14, 8, 2})), kInk});    // foot
    };
    computer(1, 1);
    computer(15, 15);
    // The cable runs down from the first computer's foot and into the side of the second.
    ink.push_back({at(rect({8, 17, 2, 5})), kInk});
    ink.push_back({at(rect({8, 20, 7, 2})), kInk});
    return ink;
}

// A lightning bolt ending in a sharp point, the high-voltage warning.
Ink lightning(const QRectF& box) {
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width(), box.height());
    QPainterPath bolt;
    bolt.addPolygon(QPolygonF({{0.58, 0.00},
                               {0.10, 0.56},
                               {0.44, 0.56},
                               {0.22, 1.00},
                               {0.92, 0.40},
                               {0.56, 0.40},
                               {0.88, 0.00}}));
    bolt.closeSubpath();
    return {{toBox.map(bolt), kInk}};
}

// A dial with its hub, four hour ticks and a needle pointing past one o'clock: the timed test.
Ink dial(const QRectF& box) {
    const double size = std::min(box.width(), box.height());
    const double pen = 0.09 * size;
    const QPointF centre = box.center();
    const double radius = 0.48 * size;
    Ink ink{{stroked(disc(centre, radius - pen / 2), pen), kInk},
            {disc(centre, 0.09 * size), kInk}};
    const double tickIn = radius - pen - 0.14 * size;
    const double tickOut = radius - pen;
    for (const QPointF dir : {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)}) {
        ink.push_back({stroked(line(centre + dir * tickIn, centre + dir * tickOut), pen), kInk});
    }
    const QPointF needle = centre + QPointF(0.55, -0.83) * (radius - pen - 0.06 * size);
    ink.push_back({stroked(line(centre, needle), pen, Qt::RoundCap), kInk});
    return ink;
}

}  // namespace

Ink pictureInk(Picture picture, const QRectF& box) {
    switch (picture) {
        case Picture::BatteryOutline:
            return battery(box);
        case Picture::Ring:
            return ring(box);
        case Picture::Mike:
            return mike(box);
        case Picture::LinkLit:
            return link(box, kLinkLit);
        case Picture::LinkDark:
            return link(box, kLinkDark);
        case Picture::Lightning:
            return lightning(box);
        case Picture::Dial:
            return dial(box);
        case Picture::None:
        case Picture::Blank:
            break;
    }
    return {};
}

}  // namespace irx::replica
