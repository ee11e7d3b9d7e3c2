#pragma once

#include <QColor>
#include <QString>

#include "history/trend.h"

class QPainter;
class QRectF;

namespace irx::report {

struct TrendColours {
    QColor resistance{0x1f, 0x5f, 0xbf};
    QColor pi{0xc0, 0x4a, 0x10};
    QColor text{Qt::black};
    QColor grid{0xd0, 0xd0, 0xd0};
    QColor background{Qt::white};
};

// Paints an asset's trend into `area`: the tests' dates along the bottom, R(1 min) at 40 °C on a
// logarithmic axis at the left, PI on one at the right, each minimum as a dashed line in its
// series' colour, and a legend above. Every size follows the painter's font, so that the same
// drawing serves a window and a printed page; any number of points, equal dates and values
// decades apart are drawn with nothing for the caller to prepare.
void paintHistoryTrend(QPainter& painter, const QRectF& area, const history::Trend& trend,
                       const TrendColours& colours = {});

// The label of the resistance axis' decade 10^exponent Ω: "1 kΩ", "10 MΩ", "100 GΩ", "1 TΩ";
// beyond Ω to TΩ, "1E15 Ω".
QString ohmDecadeText(int exponent);
// A minimum's label: "min 100 MΩ", "min PI 2.0".
QString minimumOhmsText(double ohms);
QString minimumPiText(double pi);

}  // namespace irx::report
