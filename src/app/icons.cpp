/*
 * Paints icons in code: each public function hands drawn() a lambda, which runs once per pixel
 * density. The lambdas use logical units, 16 x 16 unless a size is passed, and need not know the
 * scale. Pixmaps need a running QGuiApplication, so icons can be made only after it exists.
 */
#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace irx::app {
namespace {

constexpr int kSize = 16;

QIcon drawn(const std::function<void(QPainter&)>& draw, int size = kSize) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        // Set before the painter opens, so that logical units stretch over the pixmap: at scale 2,
        // 12.5 lands on pixel 25 of 32.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's contents are undefined, so the background must be cleared first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon deleteIcon() {
    return drawn([](QPainter& p) {
        // Round caps reach 1.3 past the end points, so the cross spans 2.2 to 13.8 and is not
        // clipped.
        p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QIcon saveIcon() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(45, 85, 170));
        QPainterPath body;
        // Half coordinates keep the 1-wide outline sharp: centred on 1.5, it covers exactly 1 to
        // 2.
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
        // fillRect ignores the pen, so this notch in the label gets no outline.
        p.fillRect(QRectF(9.5, 2.5, 1.5, 3), QColor(45, 85, 170));
    });
}

QIcon openIcon() {
    return drawn([](QPainter& p) {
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
        p.drawPath(back);
        p.setBrush(QColor(250, 220, 120));
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.closeSubpath();
        // Drawn last to cover the back's lower part; both share the bottom edge at 13.5.
        p.drawPath(front);
    });
}

QIcon printIcon() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));  // paper in
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);  // body
        p.setBrush(Qt::white);
        // Overlaps the body, which ends at 12.5, so it must follow it.
        p.drawRect(QRectF(4.5, 10.5, 7, 4));  // paper out
        p.fillRect(QRectF(11.5, 8, 1.5, 1.5), QColor(40, 180, 60));
    });
}

QIcon programIcon() {
    return drawn(
        [](QPainter& p) {
            p.setPen(QPen(QColor(107, 79, 0), 2));
            p.setBrush(QColor(242, 183, 5));
            p.drawRoundedRect(QRectF(6, 2, 52, 60), 8, 8);
            p.setPen(QPen(QColor(51, 51, 51), 1.5));
            p.setBrush(QColor(238, 243, 230));
            p.drawRect(QRectF(12, 8, 40, 22));
            QFont font(QStringLiteral("Arial"));
            // Pixels, not points, keep the text in proportion to the 64-unit drawing whatever the
            // screen's DPI.
            font.setPixelSize(18);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(12, 8, 40, 22), Qt::AlignCenter, QStringLiteral("1.23"));
            p.drawText(QRectF(6, 36, 52, 22), Qt::AlignCenter, QString(QChar(0x03A9)));
        },
        64);
}

}  // namespace irx::app
