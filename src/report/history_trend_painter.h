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

// The trend's words: English on the PDF record, the window's language in the window.
struct TrendWords {
    QString resistance = QStringLiteral("R(1 min) at 40 \u00B0C");
    QString aboveRange = QStringLiteral("above the range");
    QString noTests = QStringLiteral("No filed test with R(1 min) at 40 \u00B0C or PI");
    QString minimum = QStringLiteral("min");  // before a minimum's value
};

// Paints an asset's trend into `area`: the tests' dates along the bottom, R(1 min) at 40 °C on a
// logarithmic axis at the left, PI on one at the right, each minimum as a dashed line in its
// series' colour, and a legend above. Every size follows the painter's font, so that the same
// drawing serves a window and a printed page; any number of points, equal dates and values
// decades apart are drawn with nothing for the caller to prepare.
void paintHistoryTrend(QPainter& painter, const QRectF& area, const history::Trend& trend,
                       const TrendColours& colours = {}, const TrendWords& words = {});

// The label of the resistance axis' decade 10^exponent Ω: "1 kΩ", "10 MΩ", "100 GΩ", "1 TΩ";
// beyond Ω to TΩ, "1E15 Ω".
QString ohmDecadeText(int exponent);
// A minimum's label: "min 100 MΩ", "min PI 2.0", with `minimum` for "min".
QString minimumOhmsText(double ohms, const QString& minimum = QStringLiteral("min"));
QString minimumPiText(double pi, const QString& minimum = QStringLiteral("min"));

}  // namespace irx::report
