/*
 * Gives the chart, its axes and its panel their fixed look, and works out label formats and
 * margins from the arguments alone. No state is kept between calls, so the margins have to be
 * asked for again when the viewport's size changes.
 */
#include "chart/trend_chart_style.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace irx::chart::style {

void styleChart(QChart& chart) {
    chart.legend()->hide();
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.setBackgroundRoundness(0);
    chart.setDropShadowEnabled(false);
    QLinearGradient panel(0, 0, 0, 1);
    // In this mode the coordinates 0 to 1 are fractions of the painted object, so the gradient
    // spans the panel at any size.
    panel.setCoordinateMode(QGradient::ObjectMode);
    panel.setColorAt(0, kSilver);
    panel.setColorAt(1, Qt::white);
    chart.setBackgroundBrush(panel);
    chart.setBackgroundPen(QPen(kSilver));
    chart.setPlotAreaBackgroundVisible(true);
    chart.setPlotAreaBackgroundBrush(Qt::white);
    chart.setPlotAreaBackgroundPen(QPen(kSilver));
    // A blank title line keeps the top of the panel free for the tool controls.
    chart.setTitle(QStringLiteral("  "));
    chart.setTitleFont(arial(13));
    chart.setTitleBrush(Qt::black);
}

void styleAxis(QAbstractAxis& axis) {
    axis.setLabelsFont(arial(10));
    axis.setLabelsColor(Qt::black);
    axis.setLinePenColor(Qt::black);
    axis.setGridLineColor(QColor(220, 220, 220));
    axis.setMinorGridLineColor(QColor(238, 238, 238));
    axis.setTitleVisible(false);
}

QString labelFormat(double step, const QString& unit) {
    // The step must be above zero. 0.5 gives 0.3, rounded up to 1 decimal, and 0.01 gives 2. The
    // small amount taken off keeps a rounding error in the logarithm from adding a decimal to an
    // exact power of ten.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // The number replaces %1, leaving a printf format: 1 decimal and the unit "V" make "%.1fV".
    return QStringLiteral("%.%1f").arg(decimals) + unit;
}

// A viewport of 800 by 600 with extraTop 10 gets 8 left, 22 top, 24 right and 6 bottom.
QMargins marginsFor(QSize size, int extraTop) {
    // In hundredths of the chart's size, so they keep their share when it is enlarged.
    return QMargins(qRound(size.width() * 0.01), qRound(size.height() * 0.02) + extraTop,
                    qRound(size.width() * 0.03), qRound(size.height() * 0.01));
}

void drawLoweredBevel(QPainter& painter, const QRectF& panel) {
    // Shadow above and left, light below and right.
    painter.save();
    // Without antialiasing the lines stay sharp; restore() gives the caller its own hint and pen
    // back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(panel.topLeft(), panel.topRight());
    painter.drawLine(panel.topLeft(), panel.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(panel.bottomLeft(), panel.bottomRight());
    painter.drawLine(panel.topRight(), panel.bottomRight());
    painter.restore();
}

}  // namespace irx::chart::style
