#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The trend chart's colours and sizes, shared by its axes and its series.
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

}  // namespace irx::chart::style
