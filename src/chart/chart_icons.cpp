/*
 * Paints the chart's pictures from shapes given in logical pixels. The icon functions hand a
 * drawing lambda to drawnIcon, which runs it once per scale through drawnPixmap; the four page
 * buttons share pageIcon and differ only in direction and end bar. The enlarge and restore
 * pictures come from cornerArrows, which calls drawnPixmap directly at a single scale. Nothing is
 * cached, so each call paints anew, and QPixmap needs the GUI application to exist first.
 */
#include "chart/chart_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace irx::chart {
namespace {

constexpr int kIconSize = 16;
constexpr int kPictureSize = 25;
const QColor kArrowColor(0, 64, 160);

QPixmap drawnPixmap(const std::function<void(QPainter&)>& draw, int size, int scale) {
    QPixmap pixmap(size * scale, size * scale);
    // Set before the painter opens, so that `draw` uses the same coordinates at every scale: a
    // 16-pixel icon at scale 2 has 32 device pixels but is still drawn on a 16 by 16 grid.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(drawnPixmap(draw, kIconSize, scale));
    return icon;
}

// A solid triangle pointing left (dir -1) or right (dir 1) with its tip at x.
void triangle(QPainter& p, double tip, int dir) {
    // The base lies 6 behind the tip: tip 11 with dir 1 puts it at 5, tip 5 with dir -1 at 11.
    const double base = tip - dir * 6.0;
    p.drawPolygon(QPolygonF({QPointF(tip, 8), QPointF(base, 3), QPointF(base, 13)}));
}

QIcon pageIcon(int dir, bool toEnd) {
    return drawnIcon([dir, toEnd](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kArrowColor);
        // With an end bar the tip moves half a pixel towards it: the last-page arrow runs from 5.5
        // to 11.5 and its bar from 12 to 14.
        const double tip = dir > 0 ? (toEnd ? 11.5 : 11) : (toEnd ? 4.5 : 5);
        triangle(p, tip, dir);
        if (toEnd)
            p.drawRect(QRectF(dir > 0 ? 12 : 2, 3, 2, 10));
    });
}

// Four short arrows on the diagonals of a 25-pixel square, outwards or inwards.
QPixmap cornerArrows(bool outwards) {
    return drawnPixmap(
        [outwards](QPainter& p) {
            p.setPen(QPen(QColor(110, 110, 110), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7.5, 7.5, 10, 10));
            p.setPen(QPen(kArrowColor, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            // Each corner is a direction from the centre. For (-1, -1) the shaft joins (8, 8) and
            // (2, 2).
            for (const QPointF corner :
                 {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
                const QPointF centre(12.5, 12.5);
                const QPointF inner = centre + corner * 4.5;
                const QPointF outer = centre + corner * 10.5;
                const QPointF tip = outwards ? outer : inner;
                // Points from the tip back along the shaft; its x and y parts alone give the two
                // barbs. Outwards at (-1, -1) the tip is (2, 2) and the barbs end at (5.5, 2) and
                // (2, 5.5).
                const QPointF back = outwards ? corner * -3.5 : corner * 3.5;
                p.drawLine(inner, outer);
                p.drawPolyline(
                    QPolygonF({tip + QPointF(back.x(), 0), tip, tip + QPointF(0, back.y())}));
            }
        },
        kPictureSize, 1);
}

}  // namespace

QIcon chartSaveIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(45, 85, 170));
        QPainterPath body;
        body.moveTo(1.5, 1.5);
        body.lineTo(12.5, 1.5);
        body.lineTo(14.5, 3.5);
        body.lineTo(14.5, 14.5);
        body.lineTo(1.5, 14.5);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9.5, 8, 5));
    });
}

QIcon chartNewIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(0, 128, 255), 1));
        p.drawPolyline(
            QPolygonF({QPointF(3.5, 11), QPointF(6, 7), QPointF(8.5, 9), QPointF(11.5, 4)}));
        // The cross comes last so that it lies over the page and its curve.
        p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(14, 14));
        p.drawLine(QPointF(14, 6.5), QPointF(6.5, 14));
    });
}

QIcon firstPageIcon() {
    return pageIcon(-1, true);
}
QIcon previousPageIcon() {
    return pageIcon(-1, false);
}
QIcon nextPageIcon() {
    return pageIcon(1, false);
}
QIcon lastPageIcon() {
    return pageIcon(1, true);
}
QPixmap enlargePicture() {
    return cornerArrows(true);
}
QPixmap restorePicture() {
    return cornerArrows(false);
}

}  // namespace irx::chart
