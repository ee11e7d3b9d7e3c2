#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>

class QAbstractAxis;
class QChart;
class QPainter;
class QRectF;

// The trend chart's look: its colours and sizes, shared by its axes and its series, and the
// panel, axes and bevel they are drawn on.
namespace irx::chart::style {

inline const QColor kSilver(192, 192, 192);
inline const QColor kAreaFill(255, 255, 128);
inline const QColor kAreaEdge(0, 128, 255);
inline const QColor kLine(128, 255, 0);
inline const QColor kVolts(230, 110, 0);
inline const QColor kOverload(220, 0, 0);

// The overload markers' size, and the dots of readings alone on their line.
inline constexpr qreal kMarkerSize = 8;
inline constexpr qreal kDotSize = 5;

inline QFont arial(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// A 2-D chart without legend on a silver-to-white panel with a white back wall, and a blank
// title line.
void styleChart(QChart& chart);
// Black labels, line and ticks over light grid lines, without a title.
void styleAxis(QAbstractAxis& axis);
// A label format with as many decimals as a step between labels needs, and the unit after it.
QString labelFormat(double step, const QString& unit = {});
// The chart's margins for a viewport of `size`, with `extraTop` added at the top.
QMargins marginsFor(QSize size, int extraTop);
// The panel's lowered inner bevel along the edges of `panel`.
void drawLoweredBevel(QPainter& painter, const QRectF& panel);

}  // namespace irx::chart::style
