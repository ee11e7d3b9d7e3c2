/*
 * Puts lines of readings into Qt chart series. replace() and append() update the stored lists, and
 * the draw methods then give a line of several points a series from a pool and gather lone
 * readings in one dot series per quantity. The pools grow but don't shrink: spare series are
 * emptied and hidden for a later page. The area floor and the overload markers are worked out from
 * the axis ranges, so updateAreaFloor() and placeOverloads() have to run again when those ranges
 * change, and the markers also when the plot's height does.
 */
#include "chart/trend_chart_series.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>
#include <stdexcept>
#include <string>

#include "chart/trend_chart_style.h"

namespace irx::chart {
namespace {

// The area and the line are the chart's series by index; the volt line and the markers follow.
constexpr int kOhmSeriesCount = 2;

// The room an overload marker keeps from the top of the plot to be seen whole.
constexpr qreal kMarkerInset = style::kMarkerSize / 2 + 1;

}  // namespace

TrendChartSeries::TrendChartSeries(QObject* owner, QChart& chart, QAbstractAxis* horizontal,
                                   QLogValueAxis* ohms, QValueAxis* volts)
    : owner_(owner), chart_(chart), axisX_(horizontal), axisOhm_(ohms), axisVolt_(volts) {
    auto markers = [this](const QString& name, const QColor& colour, QAbstractAxis* vertical) {
        auto* series = new QScatterSeries(owner_);
        series->setObjectName(name);
        series->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        series->setMarkerSize(style::kMarkerSize);
        series->setColor(colour);
        series->setBorderColor(colour.darker(150));
        attach(series, vertical);
        return series;
    };
    // The chart's series order: the area first, then the line; the rest after them.
    ohmSeries_.push_back(newOhmLine());
    ohmSeries_.front().area->setObjectName(QStringLiteral("Series2"));
    ohmSeries_.front().area->setName(QStringLiteral("Series2"));
    ohmSeries_.front().line->setObjectName(QStringLiteral("Series1"));
    ohmSeries_.front().line->setName(QStringLiteral("Series1"));
    ohmOverloads_ = markers(QStringLiteral("OhmOverloads"), style::kOverload, axisOhm_);
    voltSeries_.push_back(newVoltLine());
    voltOverloads_ = markers(QStringLiteral("VoltOverloads"), style::kVolts, axisVolt_);
    ohmDots_ = newDots(QStringLiteral("OhmDots"), axisOhm_);
    voltDots_ = newDots(QStringLiteral("VoltDots"), axisVolt_);
    voltDots_->setColor(style::kVolts);
    voltDots_->setBorderColor(style::kVolts);
    // Has to come after the dots are made, as it colours them. It also sets which of area and line
    // is visible.
    show(0);
}

// The series must be in the chart before an axis can be attached to it, and the axes must have
// been added to the same chart beforehand.
void TrendChartSeries::attach(QAbstractSeries* series, QAbstractAxis* vertical) {
    chart_.addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(vertical);
}

TrendChartSeries::OhmLine TrendChartSeries::newOhmLine() {
    OhmLine line;
    line.upper = new QLineSeries(owner_);
    line.floor = new QLineSeries(owner_);
    // The area draws between these two lines, which are not added to the chart themselves. Filling
    // upper and floor later is what gives it its shape.
    line.area = new QAreaSeries(line.upper, line.floor);
    line.area->setBrush(style::kAreaFill);
    line.area->setPen(QPen(style::kAreaEdge, 1));
    line.line = new QLineSeries(owner_);
    line.line->setPen(QPen(style::kLine, 1));
    attach(line.area, axisOhm_);
    attach(line.line, axisOhm_);
    return line;
}

QLineSeries* TrendChartSeries::newVoltLine() {
    auto* line = new QLineSeries(owner_);
    line->setObjectName(QStringLiteral("Volts"));
    line->setPen(QPen(style::kVolts, 1));
    attach(line, axisVolt_);
    return line;
}

QScatterSeries* TrendChartSeries::newDots(const QString& name, QAbstractAxis* vertical) {
    auto* dots = new QScatterSeries(owner_);
    dots->setObjectName(name);
    dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dots->setMarkerSize(style::kDotSize);
    attach(dots, vertical);
    return dots;
}

void TrendChartSeries::show(int index) {
    // Tested before shown_ is changed, so a bad index leaves the display as it was.
    if (index < 0 || index >= kOhmSeriesCount)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    shown_ = index;
    // The dots take the colour of the edge of the area or of the line.
    const QColor dots = index == 0 ? style::kAreaEdge : style::kLine;
    ohmDots_->setColor(dots);
    ohmDots_->setBorderColor(dots);
    applyVisibility();
}

// Derives visibility from shown_ and the used counts, so callers update those first. Pool entries
// beyond the count stay hidden until a line needs them.
void TrendChartSeries::applyVisibility() {
    // The first line's series stay shown when empty: they are the chart's series 0 and 1.
    for (std::size_t i = 0; i < ohmSeries_.size(); ++i) {
        const bool used = i == 0 || i < ohmUsed_;
        ohmSeries_[i].area->setVisible(used && shown_ == 0);
        ohmSeries_[i].line->setVisible(used && shown_ == 1);
    }
    for (std::size_t i = 0; i < voltSeries_.size(); ++i)
        voltSeries_[i]->setVisible(i == 0 || i < voltUsed_);
}

// Joins the ohm lines in order, lone readings included, so the breaks between lines are lost.
// Voltages and overloads are not part of it.
QList<QPointF> TrendChartSeries::points() const {
    QList<QPointF> all;
    for (const QList<QPointF>& line : ohmLines_)
        all += line;
    return all;
}

void TrendChartSeries::replace(const SeriesPoints& points) {
    ohmLines_ = points.ohmLines;
    voltLines_ = points.voltLines;
    ohmOverloadXs_ = points.ohmOverloads;
    voltOverloadXs_ = points.voltOverloads;
    drawOhmLines(0);
    drawVoltLines(0);
    placeOverloads();
}

void TrendChartSeries::append(const SeriesPoints& points) {
    auto add = [](QList<QList<QPointF>>& lines, const QList<QList<QPointF>>& more, bool goOn) {
        const qsizetype from = goOn && !lines.isEmpty() ? lines.size() - 1 : lines.size();
        for (qsizetype i = 0; i < more.size(); ++i) {
            if (i == 0 && from < lines.size()) {
                lines.last() += more.front();
            } else {
                lines.append(more.at(i));
            }
        }
        return from;
    };
    drawOhmLines(add(ohmLines_, points.ohmLines, points.ohmsContinue));
    drawVoltLines(add(voltLines_, points.voltLines, points.voltsContinue));
    ohmOverloadXs_ += points.ohmOverloads;
    voltOverloadXs_ += points.voltOverloads;
    placeOverloads();
}

// Draws the lines from index `from` on and leaves the series of earlier ones untouched. This
// relies on series and dots being handed out in line order, so that counting the earlier lines
// tells where to go on.
void TrendChartSeries::drawOhmLines(qsizetype from) {
    // Lines before `from` are drawn already; count the series and dots they use.
    std::size_t used = 0;
    qsizetype dots = 0;
    for (qsizetype i = 0; i < from && i < ohmLines_.size(); ++i) {
        if (ohmLines_.at(i).size() == 1) {
            ++dots;
        } else {
            ++used;
        }
    }
    // Keeps the dots of the earlier lines and drops the rest. If lines of 1, 3 and 1 points are
    // held and the last is continued, from is 2 and both counts are 1: the second dot goes, and
    // the line, now longer, takes ohmSeries_[1].
    QList<QPointF> dotPoints = ohmDots_->points().mid(0, dots);
    for (qsizetype i = from; i < ohmLines_.size(); ++i) {
        const QList<QPointF>& line = ohmLines_.at(i);
        if (line.size() == 1) {
            dotPoints.append(line.front());
            continue;
        }
        // The pool grows by one when it runs out, which makes the index used valid below.
        if (used == ohmSeries_.size())
            ohmSeries_.push_back(newOhmLine());
        ohmSeries_[used].upper->replace(line);
        ohmSeries_[used].line->replace(line);
        ++used;
    }
    // Series a page before this one used are emptied.
    for (std::size_t i = used; i < ohmUsed_; ++i) {
        ohmSeries_[i].upper->clear();
        ohmSeries_[i].line->clear();
    }
    // Set before applyVisibility() reads it. The floors come last, since they are measured from
    // the upper lines just filled or cleared.
    ohmUsed_ = used;
    ohmDots_->replace(dotPoints);
    applyVisibility();
    updateAreaFloor();
}

// Works as drawOhmLines() does, on the volt pool. A line here has a single series and no fill, so
// there is no floor to update.
void TrendChartSeries::drawVoltLines(qsizetype from) {
    std::size_t used = 0;
    qsizetype dots = 0;
    for (qsizetype i = 0; i < from && i < voltLines_.size(); ++i) {
        if (voltLines_.at(i).size() == 1) {
            ++dots;
        } else {
            ++used;
        }
    }
    QList<QPointF> dotPoints = voltDots_->points().mid(0, dots);
    for (qsizetype i = from; i < voltLines_.size(); ++i) {
        const QList<QPointF>& line = voltLines_.at(i);
        if (line.size() == 1) {
            dotPoints.append(line.front());
            continue;
        }
        if (used == voltSeries_.size())
            voltSeries_.push_back(newVoltLine());
        voltSeries_[used]->replace(line);
        ++used;
    }
    for (std::size_t i = used; i < voltUsed_; ++i)
        voltSeries_[i]->clear();
    voltUsed_ = used;
    voltDots_->replace(dotPoints);
    applyVisibility();
}

void TrendChartSeries::updateAreaFloor() {
    // The fill runs from each line down to the bottom of the ohm axis as it is now shown.
    const qreal bottom = axisOhm_->min();
    // Goes through the whole pool, not just the part in use, so that a series whose upper line was
    // cleared loses its floor as well.
    for (const OhmLine& line : ohmSeries_) {
        const int count = line.upper->count();
        if (count == 0) {
            if (line.floor->count() != 0)
                line.floor->clear();
            continue;
        }
        // Two points do for a level floor: the X of the line's first and last points, both at the
        // axis minimum.
        line.floor->replace(QList<QPointF>{{line.upper->at(0).x(), bottom},
                                           {line.upper->at(count - 1).x(), bottom}});
    }
}

void TrendChartSeries::placeOverloads() {
    if (!ohmOverloads_ || !voltOverloads_)
        return;  // still being set up
    // Just inside the top of each axis as it is shown, so that a marker is seen whole whatever
    // the zoom.
    const qreal height = chart_.plotArea().height();
    // The inset as a part of the plot's height: with markers of size 8 it is 5 pixels, so a plot
    // 200 high gives 0.025. In a plot of 10 pixels or less the markers go to the very top.
    const qreal share = height > 2 * kMarkerInset ? kMarkerInset / height : 0;
    const qreal ohmTop = std::log10(axisOhm_->max());
    // The ohm axis is logarithmic, so the part is taken off its exponents: from 1 to 10000 with a
    // share of 0.025, 4 - 4 * 0.025 = 3.9, and the markers stand at about 7943 ohms. The volt axis
    // is linear: 0 to 10 gives 9.75.
    const qreal ohmY = std::pow(10.0, ohmTop - (ohmTop - std::log10(axisOhm_->min())) * share);
    const qreal voltY = axisVolt_->max() - (axisVolt_->max() - axisVolt_->min()) * share;
    auto placed = [](const QList<qreal>& xs, qreal y) {
        QList<QPointF> points;
        points.reserve(xs.size());
        for (const qreal x : xs)
            points.append({x, y});
        return points;
    };
    ohmOverloads_->replace(placed(ohmOverloadXs_, ohmY));
    voltOverloads_->replace(placed(voltOverloadXs_, voltY));
}

std::vector<DrawnSeries> TrendChartSeries::drawn() const {
    // The area and the line hold the same points; the line's serve for both.
    std::vector<DrawnSeries> drawn;
    // The line is listed even while the area is shown in its place and the line itself is hidden.
    // Spare pool entries are left out; the dots and markers are listed even when empty.
    for (std::size_t i = 0; i < ohmUsed_; ++i)
        drawn.push_back({ohmSeries_[i].line, PointKind::Ohms});
    drawn.push_back({ohmDots_, PointKind::Ohms});
    for (std::size_t i = 0; i < voltUsed_; ++i)
        drawn.push_back({voltSeries_[i], PointKind::Volts});
    drawn.push_back({voltDots_, PointKind::Volts});
    drawn.push_back({ohmOverloads_, PointKind::OhmsOverload});
    drawn.push_back({voltOverloads_, PointKind::VoltsOverload});
    return drawn;
}

}  // namespace irx::chart
