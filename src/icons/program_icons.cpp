/*
 * Paints small pictures with QPainter and hands them out as icons, giving way to the desktop
 * theme's icon of a fitting name where there is one. A picture is a callback that draws in logical
 * units; drawnIcon() runs it once for each pixel density, so it must paint the same thing every
 * time. themed() takes the finished drawing as its fallback, so the painting is done on each call
 * even when the theme's icon wins, and nothing is cached here. As pixmaps are involved, the
 * application object has to exist before any of these functions is called.
 */
#include "icons/program_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace irx::icons {
namespace {

constexpr int kIconSize = 16;
constexpr int kPictureSize = 25;
const QColor kArrowColor(0, 64, 160);

// Size is in logical units and scale is pixels per unit: size 16 at scale 2 gives 32 by 32 pixels,
// still addressed as 0 to 16. The ratio has to be set before the painter is opened, since the
// painter takes its coordinate system from it.
QPixmap drawnPixmap(const std::function<void(QPainter&)>& draw, int size, int scale) {
    QPixmap pixmap(size * scale, size * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's contents are undefined, so without this the parts left unpainted could show
    // rubbish.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// Drawn at the screen's usual and double density.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw, int size = kIconSize) {
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(drawnPixmap(draw, size, scale));
    return icon;
}

// The desktop theme's icon of that name where the theme has one, the drawing otherwise.
QIcon themed(const char* name, const QIcon& drawing) {
    return QIcon::fromTheme(QString::fromLatin1(name), drawing);
}

// A solid triangle pointing left (dir -1) or right (dir 1) with its tip at x.
void triangle(QPainter& p, double tip, int dir) {
    // The base lies 6 units behind the tip: tip 11 with dir 1 gives base 5, tip 5 with dir -1
    // gives base 11. The height runs from 3 to 13, centred on the icon's middle at 8.
    const double base = tip - dir * 6.0;
    p.drawPolygon(QPolygonF({QPointF(tip, 8), QPointF(base, 3), QPointF(base, 13)}));
}

QIcon pageIcon(int dir, bool toEnd) {
    return drawnIcon([dir, toEnd](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kArrowColor);
        // Left and right mirror each other about x = 8. With a bar the tip moves half a unit
        // outwards and stops half a unit short of it: tip 11.5 before a bar from 12 to 14, or tip
        // 4.5 after one from 2 to 4.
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
            // Each corner is a pair of signs that picks a diagonal, y growing downwards. For (1,
            // -1) the shaft runs from (17, 8) to (23, 2); outwards the tip is (23, 2) and the
            // head's arms end at (19.5, 2) and (23, 5.5), inwards the tip is (17, 8) with arms to
            // (20.5, 8) and (17, 4.5).
            for (const QPointF corner :
                 {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
                const QPointF centre(12.5, 12.5);
                const QPointF inner = centre + corner * 4.5;
                const QPointF outer = centre + corner * 10.5;
                const QPointF tip = outwards ? outer : inner;
                const QPointF back = outwards ? corner * -3.5 : corner * 3.5;
                p.drawLine(inner, outer);
                p.drawPolyline(
                    QPolygonF({tip + QPointF(back.x(), 0), tip, tip + QPointF(0, back.y())}));
            }
        },
        kPictureSize, 1);
}

// The drawings, each the fallback of its theme icon.
QIcon drawnSave();
QIcon drawnOpen();
QIcon drawnPrint();
QIcon drawnProgram();
QIcon drawnClearChart();

}  // namespace

namespace {
QIcon drawnSave() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(45, 85, 170));
        QPainterPath body;
        // Coordinates end in .5 because a pen one unit wide is centred on its path: at 1.5 it
        // covers exactly 1 to 2, which keeps straight edges sharp at single density.
        body.moveTo(1.5, 1.5);
        body.lineTo(12.5, 1.5);
        body.lineTo(14.5, 3.5);
        body.lineTo(14.5, 14.5);
        body.lineTo(1.5, 14.5);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));  // label
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9.5, 8, 5));  // shutter
        // fillRect() ignores the pen, so this mark on the white label gets no dark outline.
        p.fillRect(QRectF(9.5, 2.5, 1.5, 3), QColor(45, 85, 170));
    });
}

QIcon drawnOpen() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(120, 90, 10), 1));
        p.setBrush(QColor(230, 190, 80));
        QPainterPath back;
        back.moveTo(1.5, 3.5);
        back.lineTo(6, 3.5);
        back.lineTo(7.5, 5);
        back.lineTo(13.5, 5);
        back.lineTo(13.5, 13.5);
        back.lineTo(1.5, 13.5);
        back.closeSubpath();
        // The back goes first, for the front flap is painted over its lower part. Both share the
        // bottom edge from 1.5 to 13.5, and the flap's top is shifted right, which makes it look
        // tilted open.
        p.drawPath(back);
        p.setBrush(QColor(250, 220, 120));
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.closeSubpath();
        p.drawPath(front);
    });
}

QIcon drawnPrint() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));  // paper in
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);  // body
        p.setBrush(Qt::white);
        // Painted after the body so that it overlaps it: the sheet starts at 10.5, inside the
        // body, and sticks out 2 units below the body's edge at 12.5.
        p.drawRect(QRectF(4.5, 10.5, 7, 4));  // paper out
        p.fillRect(QRectF(11.5, 8, 1.5, 1.5), QColor(40, 180, 60));
    });
}

QIcon drawnProgram() {
    // Laid out on 64 units instead of 16, so the pixmaps are 64 and 128 pixels wide and smaller
    // sizes are scaled down from them.
    return drawnIcon(
        [](QPainter& p) {
            p.setPen(QPen(QColor(107, 79, 0), 2));
            p.setBrush(QColor(242, 183, 5));
            p.drawRoundedRect(QRectF(6, 2, 52, 60), 8, 8);
            p.setPen(QPen(QColor(51, 51, 51), 1.5));
            p.setBrush(QColor(238, 243, 230));
            p.drawRect(QRectF(12, 8, 40, 22));
            QFont font(QStringLiteral("Arial"));
            // A pixel size, unlike a point size, does not depend on the screen's DPI, so the text
            // keeps its proportion to the 22-unit display.
            font.setPixelSize(18);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(12, 8, 40, 22), Qt::AlignCenter, QStringLiteral("1.23"));
            p.drawText(QRectF(6, 36, 52, 22), Qt::AlignCenter, QString(QChar(0x03A9)));
        },
        64);
}

QIcon drawnClearChart() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(0, 128, 255), 1));
        p.drawPolyline(
            QPolygonF({QPointF(3.5, 11), QPointF(6, 7), QPointF(8.5, 9), QPointF(11.5, 4)}));
        // The cross comes last to lie over the sheet and its curve, and reaches x = 14, past the
        // sheet's right edge at 12.5.
        p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(14, 14));
        p.drawLine(QPointF(14, 6.5), QPointF(6.5, 14));
    });
}

}  // namespace

QIcon deleteIcon() {
    return drawnIcon([](QPainter& p) {
        // The round caps add half the pen's width, 1.3 units, beyond each end, so the strokes
        // still stay within the 16 units.
        p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QIcon saveIcon() {
    return themed("document-save", drawnSave());
}
QIcon openIcon() {
    return themed("document-open", drawnOpen());
}
QIcon printIcon() {
    return themed("document-print", drawnPrint());
}
QIcon programIcon() {
    return themed("irx900", drawnProgram());
}
QIcon clearChartIcon() {
    return themed("edit-clear", drawnClearChart());
}
QIcon firstPageIcon() {
    return themed("go-first", pageIcon(-1, true));
}
QIcon previousPageIcon() {
    return themed("go-previous", pageIcon(-1, false));
}
QIcon nextPageIcon() {
    return themed("go-next", pageIcon(1, false));
}
QIcon lastPageIcon() {
    return themed("go-last", pageIcon(1, true));
}
QPixmap enlargePicture() {
    // Wrapped in an icon only so that themed() can choose, then turned back into a pixmap. An icon
    // is not scaled up, so a theme that has only smaller sizes gives a picture below 25 pixels.
    return themed("view-fullscreen", QIcon(cornerArrows(true))).pixmap(kPictureSize, kPictureSize);
}
QPixmap restorePicture() {
    return themed("view-restore", QIcon(cornerArrows(false))).pixmap(kPictureSize, kPictureSize);
}

}  // namespace irx::icons
