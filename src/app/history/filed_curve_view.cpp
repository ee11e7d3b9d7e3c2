/*
 * Draws one filed test's resistance readings against time on a logarithmic ohm scale. setReadings
 * has the readings turned into a curve and keeps its points in seconds and ohms, with the
 * overloads apart as bare times. paintEvent works out decades, margins and pixel positions afresh
 * on each paint, so a resize needs no new data. Grid and labels are drawn first, then the curve,
 * and the overload rings last.
 */
#include "app/history/filed_curve_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "report/history_trend_painter.h"
#include "results/result_texts.h"

namespace irx::app {
namespace {

const QColor kCurveColour(0x1f, 0x5f, 0xbf);

// Seconds between the time axis' marks: the first step that gives at most `count` of them.
double timeStep(double span, int count) {
    static constexpr double kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                        600, 900, 1800, 3600, 7200, 14400, 28800, 86400};
    for (const double step : kSteps) {
        // The steps ascend, so the first fit is the finest: a span of 100 s with count 5 passes
        // over 15 (6.7 gaps) and takes 30 (3.3). A plot too narrow for one label gives count 0,
        // which is treated as 1.
        if (span / step <= std::max(count, 1))
            return step;
    }
    return 86400;
}

}  // namespace

FiledCurveView::FiledCurveView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FiledCurve"));
    setMinimumSize(240, 160);
}

void FiledCurveView::setReadings(const std::vector<history::FiledReading>& readings,
                                 std::optional<double> meterPi) {
    const history::FiledCurve curve = history::filedCurveOf(readings, meterPi);
    // The new readings replace the old ones entirely, and update() then asks for a repaint.
    points_.clear();
    for (const history::FiledCurve::Point& p : curve.points)
        points_.emplace_back(p.seconds, p.ohms);
    overloads_ = curve.overloadSeconds;
    byOrder_ = curve.byOrder;
    update();
}

void FiledCurveView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), Qt::white);
    const QFontMetricsF metrics(font());
    const qreal em = metrics.height();
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);

    // Overloads alone are still worth a plot, so the message appears only when both lists are
    // empty.
    if (points_.empty() && overloads_.empty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         tr("No resistance readings to show"));
        return;
    }

    double lowest = 1e30;
    double highest = 0;
    // Starts at 1 and not 0 because xOf divides by it; a single reading at second 0 would
    // otherwise divide by zero.
    double lastSecond = 1;
    for (const QPointF& p : points_) {
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
        lastSecond = std::max(lastSecond, p.x());
    }
    for (const double s : overloads_)
        lastSecond = std::max(lastSecond, s);
    // With only overloads there is no resistance to scale by, so a stand-by range is used; after
    // the steps below, the axis runs from decade 6 to 10.
    if (highest == 0) {
        lowest = 1e6;
        highest = 1e9;
    }
    int lowDecade = static_cast<int>(std::floor(std::log10(lowest)));
    // At least one decade is kept between the ends, because yOf divides by their difference.
    // Readings from 2e6 to 5e8 give decades 6 to 9.
    int highDecade = std::max(static_cast<int>(std::ceil(std::log10(highest))), lowDecade + 1);
    // Adds headroom when the highest reading comes close to the top line: 9.5e8 has a logarithm of
    // 8.98, which is above 8.95, so the top moves from 9 to 10.
    if (std::log10(highest) >= highDecade - 0.05)
        ++highDecade;

    // The widest label has to be known before the plot is laid out, since it sets the left margin.
    qreal labelWidth = 0;
    for (int e = lowDecade; e <= highDecade; ++e)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(report::ohmDecadeText(e)));
    const QRectF plot(area.left() + labelWidth + em * 0.6, area.top() + em * 0.6,
                      area.width() - labelWidth - em * 1.6, area.height() - em * 2.2);
    // Leaves just the white background in a tiny widget, before anything is divided by the plot's
    // height.
    if (plot.width() < em || plot.height() < em)
        return;
    const auto xOf = [&](double seconds) {
        return plot.left() + seconds / lastSecond * plot.width();
    };
    const auto yOf = [&](double ohms) {
        // The share of the height counted in decades: on an axis from 6 to 10, 1e7 ohms lies at (7
        // - 6) / 4 = 0.25.
        const double at = (std::log10(ohms) - lowDecade) / (highDecade - lowDecade);
        return plot.bottom() - std::clamp(at, 0.0, 1.0) * plot.height();
    };

    const QColor text = palette().color(QPalette::Text);
    // Thins out labels that would overlap, while each decade keeps its grid line. Four decades at
    // em 16 need 76.8 pixels; in a plot 50 high that gives 2, so every second one is labelled.
    const int labelEvery = std::max(
        1, static_cast<int>(std::ceil((highDecade - lowDecade) * em * 1.2 / plot.height())));
    for (int e = lowDecade; e <= highDecade; ++e) {
        const qreal y = yOf(std::pow(10.0, e));
        painter.setPen(QColor(0xd0, 0xd0, 0xd0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if ((e - lowDecade) % labelEvery != 0)
            continue;
        painter.setPen(text);
        painter.drawText(QRectF(area.left(), y - em / 2, labelWidth, em),
                         Qt::AlignRight | Qt::AlignVCenter, report::ohmDecadeText(e));
    }
    const qreal timeLabel = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + em;
    const double step = timeStep(lastSecond, static_cast<int>(plot.width() / timeLabel));
    painter.setPen(text);
    // The small slack keeps a mark that falls on the last second from being lost to rounding.
    for (double s = 0; s <= lastSecond + 1e-9; s += step) {
        const qreal x = xOf(s);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + em * 0.25));
        // Without times the axis holds positions counted from 0, so 1 is added and the left edge
        // reads 1.
        const QString label = byOrder_ ? QString::number(s + 1)
                                       : QString::fromStdString(results::durationText(
                                             static_cast<std::int64_t>(s * 1000)));
        painter.drawText(QRectF(x - timeLabel / 2, plot.bottom() + em * 0.3, timeLabel, em),
                         Qt::AlignCenter, label);
    }
    if (byOrder_) {
        painter.drawText(plot.adjusted(em * 0.3, em * 0.2, -em * 0.3, 0),
                         Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap,
                         tr("Readings in their order: the records have no times"));
    }
    // No brush has been set yet, so this draws only the frame and leaves the grid visible.
    painter.drawRect(plot);

    painter.setPen(QPen(kCurveColour, 1.5));
    std::vector<QPointF> places;
    places.reserve(points_.size());
    for (const QPointF& p : points_)
        places.emplace_back(xOf(p.x()), yOf(p.y()));
    if (places.size() > 1)
        painter.drawPolyline(places.data(), static_cast<int>(places.size()));
    painter.setBrush(kCurveColour);
    // Dots shrink as readings crowd, within 1.5 to 3 pixels: at a width of 300, 20 readings reach
    // the upper limit and 100 the lower. The + 1 also avoids dividing by zero when there are only
    // overloads.
    const qreal r =
        std::clamp(plot.width() / static_cast<qreal>(places.size() + 1) * 0.3, 1.5, 3.0);
    for (const QPointF& at : places)
        painter.drawEllipse(at, r, r);
    // An overload has a time but no resistance, so it appears as a hollow ring touching the plot's
    // top edge, clearly apart from the filled dots.
    painter.setBrush(Qt::white);
    for (const double s : overloads_)
        painter.drawEllipse(QPointF(xOf(s), plot.top() + r + 1), r + 1, r + 1);
}

}  // namespace irx::app
