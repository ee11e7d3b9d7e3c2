#pragma once

// Shared pieces of the replica widget tests: rendering a state to an image, element boxes in the
// replica's coordinates, pixel counts, and states built from what a meter would send.

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>

#include "decode/display_builder.h"
#include "decode/frame_encoder.h"
#include "decode/frame_interpreter.h"
#include "replica/element_catalogue.h"
#include "replica/lcd_replica.h"
#include "replica/replica_state.h"

namespace irx::replica::testing {

inline QImage render(const ReplicaState& state) {
    LcdReplica replica;
    replica.setState(state);
    QImage image(replica.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // anything the replica leaves unpainted shows up as magenta
    // Without the window background, so that only the replica's own painting counts.
    replica.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A container's rectangle in the replica's coordinates (Panel4 is the whole replica).
inline QRect containerBox(Container c) {
    const Rect b = entryOf(c).bounds;
    if (c == Container::Panel4) {
        return QRect(0, 0, b.width, b.height);
    }
    return QRect(b.left, b.top, b.width, b.height);
}

// An element's box in the replica's coordinates, cut to the part its container shows.
inline QRect boxOf(Element e) {
    const ElementSpec& s = entryOf(e);
    const QRect container = containerBox(s.parent);
    const QRect box(container.left() + s.bounds.left, container.top() + s.bounds.top,
                    s.bounds.width, s.bounds.height);
    return box & container;
}

inline bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

inline bool isLitCyan(QRgb pixel) {
    return qRed(pixel) < 80 && qGreen(pixel) > 180 && qBlue(pixel) > 180;
}

template <typename Predicate>
int countPixels(const QImage& image, const QRect& area, Predicate matches) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += matches(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

inline int inkIn(const QImage& image, const QRect& area) {
    return countPixels(image, area, isInk);
}

// The smallest rectangle holding every pixel in which the two images differ (empty if none).
inline QRect differenceBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The replica after the meter sent this display, decoded as the window decodes it.
inline ReplicaState afterFrame(const decode::MeterDisplay& display) {
    ReplicaState state;
    decode::Reading reading;
    decode::FrameInterpreter interpreter(state, reading, ".");
    interpreter.ShowDataZM70(decode::FrameEncoder::encodeText(display));
    return state;
}

// 1.234 GΩ at 1000 V, timer 01:30, the bar lit from zero up to bar15.
inline decode::MeterDisplay resistanceDisplay() {
    decode::MeterDisplay display;
    decode::setMainReading(display, "1.234");
    display.light(Element::Labgo1);
    decode::setTestVoltage(display, 1000);
    decode::setTimer(display, 1, 30);
    decode::setBarLength(display, 16);
    display.light(Element::IGPower);
    return display;
}

// DC voltage: the meter hides the bar graph.
inline decode::MeterDisplay dcVoltageDisplay() {
    decode::MeterDisplay display;
    decode::setMainReading(display, "230");
    display.light(Element::labdc);
    display.light(Element::Labv);
    decode::setBarLength(display, 31);  // lit bits that the hidden bar panel must not show
    return display;
}

}  // namespace irx::replica::testing
