/*
 * Draws an asset's trend as one chart, with resistance and PI each on a logarithmic scale of its
 * own over a shared time axis. Three axes are first worked out from the whole trend, and every
 * later position goes through their fractions, so grid, marks, minima and points agree. The
 * margins come from the widest axis labels, which is why the axes must exist before the plot
 * rectangle does. Painting then runs from back to front: legend, grid and marks, frame, minimum
 * lines, points, and last the minimum labels. The helpers leave their pen and brush set on the
 * painter, so each step sets what it needs.
 */
#include "report/history_trend_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "recording/record_date.h"
#include "results/result_texts.h"

namespace irx::report {
namespace {

// A double, so that dividing a whole number of milliseconds by it keeps the fraction of the day.
constexpr double kMsPerDay = 86'400'000;
// Decades beyond these are not insulation readings; a value out there (a corrupt store) is drawn
// at the edge rather than squeezing every real point into a line.
constexpr int kLowestOhmDecade = -3;
constexpr int kHighestOhmDecade = 18;

// A logarithmic axis between two powers of ten, or other bounds for the PI.
struct LogAxis {
    double low = 0;  // log10 of the bottom
    // Must stay above low, because fraction() divides by their difference.
    double high = 1;

    // Position from 0 at the bottom to 1 at the top: on an axis from 6 to 12, 1E9 gives (9 - 6) /
    // 6 = 0.5. Values beyond the axis are held at its ends, so callers never get a place outside
    // the plot.
    double fraction(double value) const {
        const double at = (std::log10(value) - low) / (high - low);
        return std::clamp(at, 0.0, 1.0);
    }
};

// Guards every value that goes to log10: zero, negative, infinite and NaN values have no place on
// a logarithmic axis.
bool drawable(double value) {
    return std::isfinite(value) && value > 0;
}

// Where a test sits along the time axis: its day, and within the day its start, so that tests
// of one day stand apart in their order.
double dayPosition(const history::TrendPoint& point) {
    // 06:00 gives 0.25. A test without a start time sits at noon, and the upper limit of 0.999
    // keeps a late one from reaching the next day.
    const double within = point.startTimeMs ? *point.startTimeMs / kMsPerDay : 0.5;
    return point.date + std::clamp(within, 0.0, 0.999);
}

// Gathers the lowest and highest resistance of the points and the minimum, then widens them to
// whole decades. Readings from 2E8 to 5E9 have logarithms 8.3 and 9.7 and give an axis from 8 to
// 10. The minimum counts as well, so that its line falls within the axis even when all readings
// lie far from it.
LogAxis ohmAxisOf(const history::Trend& trend) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = 0;
    const auto take = [&](double ohms) {
        if (!drawable(ohms))
            return;
        lowest = std::min(lowest, ohms);
        highest = std::max(highest, ohms);
    };
    for (const history::TrendPoint& point : trend.points) {
        if (point.r60sAt40C)
            take(point.r60sAt40C->ohms);
    }
    if (trend.minimumOhms)
        take(*trend.minimumOhms);
    // Still 0 only when nothing drawable was taken; lowest is then infinite and must not reach the
    // logarithm below.
    if (highest == 0)
        return {6, 12};  // 1 MΩ to 1 TΩ: where insulation readings lie
    int low = static_cast<int>(std::floor(std::log10(lowest)));
    int high = static_cast<int>(std::ceil(std::log10(highest)));
    low = std::clamp(low, kLowestOhmDecade, kHighestOhmDecade - 1);
    // At least one decade above low. A lone reading of 1E9 gives low 9 and high 9, which becomes
    // 10 here; the room added below then lowers low to 8, so the point sits in the middle.
    high = std::clamp(high, low + 1, kHighestOhmDecade);
    // A point on the axis' very top or bottom would hide in the frame: a decade of room.
    if (std::log10(highest) >= high - 0.05)
        ++high;
    // Runs after the clamping, so the axis may end one decade beyond the limits at either end.
    if (std::log10(lowest) <= low + 0.05)
        --low;
    // Both ends are whole numbers, and the painting code relies on that when it casts them to int
    // to walk the decades.
    return {static_cast<double>(low), static_cast<double>(high)};
}

// The PI's marks: 1, 2, 5 times a power of ten.
double niceAtOrBelow(double value) {
    // For 0.9 the decade is 0.1, and 5 times that is the first step that fits, giving 0.5.
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * decade <= value)
            return step * decade;
    }
    // Reached only when rounding puts the decade itself just above the value.
    return decade;
}

// The counterpart for the top: 5.5 passes 1, 2 and 5 and gives 10.
double niceAtOrAbove(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * decade >= value)
            return step * decade;
    }
    return 10 * decade;
}

LogAxis piAxisOf(const history::Trend& trend) {
    double lowest = 1;  // a PI near 1 is the one to see; the axis always shows it
    // With the lowest at 1, this makes the axis run from 0.5 to 10 when no PI goes beyond these
    // two.
    double highest = 5;
    for (const history::TrendPoint& point : trend.points) {
        if (point.pi && drawable(point.pi->value)) {
            lowest = std::min(lowest, point.pi->value);
            highest = std::max(highest, point.pi->value);
        }
    }
    if (trend.minimumPi && drawable(*trend.minimumPi)) {
        lowest = std::min(lowest, *trend.minimumPi);
        highest = std::max(highest, *trend.minimumPi);
    }
    // Extreme values may not stretch the axis without end; a point beyond it is drawn at its edge
    // by fraction().
    lowest = std::max(lowest, 1e-3);
    highest = std::min(highest, 1e6);
    // The tenth of room on each side keeps the outermost points off the frame before the ends are
    // rounded outwards to a mark.
    return {std::log10(niceAtOrBelow(lowest * 0.9)), std::log10(niceAtOrAbove(highest * 1.1))};
}

// The marks within the axis in rising order: from 0.5 to 10 they are 0.5, 1, 2, 5 and 10, or 1 and
// 10 with decadesOnly.
std::vector<double> piMarks(const LogAxis& axis, bool decadesOnly) {
    std::vector<double> marks;
    for (int decade = static_cast<int>(std::floor(axis.low));
         decade <= static_cast<int>(std::ceil(axis.high)); ++decade) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (decadesOnly && step != 1.0)
                continue;
            const double mark = step * std::pow(10.0, decade);
            const double at = std::log10(mark);
            // The small tolerance keeps a mark that lies exactly on an end, which rounding in the
            // logarithm could otherwise drop.
            if (at >= axis.low - 1e-9 && at <= axis.high + 1e-9)
                marks.push_back(mark);
        }
    }
    return marks;
}

QString numberText(double value) {
    return QString::number(value, 'g', 3);
}

// The time axis in days, fractions included. Its fraction is not held between 0 and 1, so dayX
// does that when painting.
struct DayAxis {
    double first = 0;
    double last = 1;

    double fraction(double day) const { return (day - first) / (last - first); }
};

DayAxis dayAxisOf(const history::Trend& trend) {
    if (trend.points.empty())
        return {0, 1};
    double first = std::numeric_limits<double>::infinity();
    double last = -first;
    for (const history::TrendPoint& point : trend.points) {
        first = std::min(first, dayPosition(point));
        last = std::max(last, dayPosition(point));
    }
    // Also 0 for a single test, where the axis would have no length. One test at noon of day 100
    // gives an axis from day 99 to day 102.
    const double span = last - first;
    // One day, or tests on the same day: a few days around them, so that the dates read.
    if (span < 2)
        return {std::floor(first) - 1, std::ceil(last) + 1};
    // Four percent of room on each side: tests 100 days apart get 4 more days before and after.
    return {first - span * 0.04, last + span * 0.04};
}

// Days between date labels: the first step that leaves room for every label.
int dayStep(double span, int labels) {
    static constexpr int kSteps[] = {1,   2,   7,    14,   30,   61,    91,   182,
                                     365, 730, 1826, 3652, 7305, 18262, 36525};
    // A span of 108 days with room for 8 labels passes 7 days (15.4 steps) and takes 14 (7.7
    // steps). `labels` must be at least 1.
    for (const int step : kSteps) {
        if (span / step <= labels)
            return step;
    }
    // Beyond the table the step grows in multiples of its largest entry.
    return 36525 * static_cast<int>(std::ceil(span / 36525 / labels));
}

// The axis reaches past the first and last test, so a day may fall outside the record's range; it
// is held within that range before it is turned into text.
QString dateText(std::int32_t day) {
    return QString::fromStdString(recording::isoDateText(
        std::clamp(day, recording::kFirstRecordDay, recording::kLastRecordDay)));
}

enum class Marker { Circle, Diamond };

// The outline takes the painter's current pen, so the caller sets it first. An open marker is
// filled with white rather than left empty, which hides the series' line running beneath it.
void drawMarker(QPainter& painter, QPointF at, qreal size, Marker marker, const QColor& colour,
                bool open) {
    painter.setBrush(open ? QBrush(Qt::white) : QBrush(colour));
    const qreal r = size / 2;
    if (marker == Marker::Circle) {
        painter.drawEllipse(at, r, r);
    } else {
        const QPolygonF diamond{
            {at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}};
        painter.drawPolygon(diamond);
    }
}

// A bound's arrow: up for "above", down for "below", from the marker's edge.
void drawArrow(QPainter& painter, QPointF at, qreal size, bool up) {
    // Painter units grow downwards, so up is negative. An up arrow of size 10 at y 100 runs from
    // 95 to its tip at 84, with the head's ends at 88.5.
    const qreal sign = up ? -1 : 1;
    const QPointF from(at.x(), at.y() + sign * size / 2);
    const QPointF tip(at.x(), at.y() + sign * size * 1.6);
    painter.drawLine(from, tip);
    const qreal head = size * 0.45;
    painter.drawLine(tip, QPointF(tip.x() - head, tip.y() - sign * head));
    painter.drawLine(tip, QPointF(tip.x() + head, tip.y() - sign * head));
}

// Three lists kept in step: entry i of each belongs to the same point, so every place added needs
// an entry in the other two.
struct Series {
    std::vector<QPointF> places;
    std::vector<bool> open;
    std::vector<int> arrows;  // +1 up, -1 down, 0 none
};

void drawSeries(QPainter& painter, const Series& series, Marker marker, const QColor& colour,
                qreal lineWidth, qreal markerSize) {
    if (series.places.empty())
        return;
    painter.setPen(QPen(colour, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // The line joins the points in the order they were added and nothing here sorts them, so the
    // trend's points must come in time order. It is drawn before the markers so that they lie on
    // top.
    if (series.places.size() > 1)
        painter.drawPolyline(series.places.data(), static_cast<int>(series.places.size()));
    painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 0; i < series.places.size(); ++i) {
        drawMarker(painter, series.places[i], markerSize, marker, colour, series.open[i]);
        if (series.arrows[i] != 0)
            drawArrow(painter, series.places[i], markerSize, series.arrows[i] > 0);
    }
}

void drawMinimumLine(QPainter& painter, const QRectF& plot, qreal y, const QColor& colour,
                     qreal lineWidth) {
    QPen dashed(colour, lineWidth * 1.5, Qt::DashLine);
    // The pen's default square cap would lengthen each dash into the gaps.
    dashed.setCapStyle(Qt::FlatCap);
    painter.setPen(dashed);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
}

// The minimum's label, over the points so that it always reads: above its line, or below it where
// the line runs along the plot's top.
void drawMinimumLabel(QPainter& painter, const QRectF& plot, qreal y, const QString& label,
                      const QColor& colour, bool labelAtLeft) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal pad = metrics.averageCharWidth() * 0.6;
    const qreal width = metrics.horizontalAdvance(label);
    const qreal above = y - metrics.height() - pad * 0.3;
    // Goes below the line only when the box above it would cross the plot's top edge.
    const qreal top = above < plot.top() ? y + pad * 0.3 : above;
    const QRectF box(labelAtLeft ? plot.left() + pad : plot.right() - pad - width, top, width,
                     metrics.height());
    // Nearly opaque white, so that the label reads over points and grid while they still show
    // faintly.
    painter.fillRect(box.adjusted(-pad * 0.3, 0, pad * 0.3, 0), QColor(255, 255, 255, 220));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, label);
}

}  // namespace

QString ohmDecadeText(int exponent) {
    // The prefix table ends at T, which covers exponents 12 to 14; 15 would index past it, and a
    // negative exponent would index before it or give a wrong remainder.
    if (exponent < 0 || exponent > 14)
        return QStringLiteral("1E%1 \u03A9").arg(exponent);
    static const char* const kPrefixes[] = {"", "k", "M", "G", "T"};
    int mantissa = 1;
    for (int i = 0; i < exponent % 3; ++i)
        mantissa *= 10;
    // The remainder gives the digits and the quotient the prefix: exponent 8 leaves 2, so 100, and
    // 8 / 3 = 2 picks M.
    return QStringLiteral("%1 %2\u03A9").arg(mantissa).arg(QLatin1String(kPrefixes[exponent / 3]));
}

QString minimumOhmsText(double ohms, const QString& minimum) {
    return minimum + QLatin1Char(' ') +
           QString::fromStdString(results::resistanceText(results::Resistance::measured(ohms)));
}

QString minimumPiText(double pi, const QString& minimum) {
    return minimum + QStringLiteral(" PI ") + QString::number(pi, 'f', 1);
}

void paintHistoryTrend(QPainter& painter, const QRectF& area, const history::Trend& trend,
                       const TrendColours& colours, const TrendWords& words) {
    // Every way out below must restore, so that the caller gets back its own clip, pen, brush and
    // hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area);
    painter.fillRect(area, colours.background);

    // Measured for the painter's device, so that the sizes also fit a printed page's resolution.
    // Text height and character width are the units for everything that follows.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal em = metrics.height();
    const qreal gap = metrics.averageCharWidth();
    const qreal lineWidth = std::max(em * 0.08, 1.0);

    const LogAxis ohmAxis = ohmAxisOf(trend);
    const LogAxis piAxis = piAxisOf(trend);
    const DayAxis dayAxis = dayAxisOf(trend);

    // The margins hold the widest label each axis may write.
    qreal ohmLabelWidth = 0;
    for (int e = static_cast<int>(ohmAxis.low); e <= static_cast<int>(ohmAxis.high); ++e)
        ohmLabelWidth = std::max(ohmLabelWidth, metrics.horizontalAdvance(ohmDecadeText(e)));
    qreal piLabelWidth = metrics.horizontalAdvance(QStringLiteral("0.05"));
    // Measured over all the marks, so the margin still holds if only the decades are written
    // later.
    for (const double mark : piMarks(piAxis, false))
        piLabelWidth = std::max(piLabelWidth, metrics.horizontalAdvance(numberText(mark)));
    // The strip of 1.8 text heights above is for the legend, the 1.6 below for the dates.
    const QRectF plot(area.left() + ohmLabelWidth + gap * 1.5, area.top() + em * 1.8,
                      area.width() - ohmLabelWidth - piLabelWidth - gap * 3,
                      area.height() - em * 1.8 - em * 1.6);
    // Very small areas can even make the size negative. Stopping here also keeps the division by
    // the plot's height below from meeting zero; only the background has been painted.
    if (plot.width() < em || plot.height() < em) {
        painter.restore();
        return;  // no room to draw anything that could be read
    }
    const auto ohmY = [&](double ohms) {
        return plot.bottom() - ohmAxis.fraction(ohms) * plot.height();
    };
    const auto piY = [&](double pi) { return plot.bottom() - piAxis.fraction(pi) * plot.height(); };
    const auto dayX = [&](double day) {
        return plot.left() + std::clamp(dayAxis.fraction(day), 0.0, 1.0) * plot.width();
    };

    // The legend, above the plot.
    {
        const qreal markerSize = em * 0.55;
        qreal x = plot.left();
        const qreal y = area.top() + em * 0.75;
        // Draws one entry at x and moves x past it, so the calls' order is the order from left to
        // right.
        const auto item = [&](Marker marker, const QColor& colour, bool open, const QString& text) {
            painter.setPen(QPen(colour, lineWidth));
            drawMarker(painter, QPointF(x + markerSize / 2, y), markerSize, marker, colour, open);
            if (open)
                drawArrow(painter, QPointF(x + markerSize / 2, y), markerSize * 0.7, true);
            x += markerSize + gap * 0.6;
            painter.setPen(colours.text);
            const qreal width = metrics.horizontalAdvance(text);
            painter.drawText(QRectF(x, y - em / 2, width + 1, em), Qt::AlignVCenter, text);
            x += width + gap * 2.5;
        };
        item(Marker::Circle, colours.resistance, false, words.resistance);
        item(Marker::Diamond, colours.pi, false, QStringLiteral("PI"));
        item(Marker::Circle, colours.text, true, words.aboveRange);
    }

    // The grid and the resistance axis' decades, as many labelled as have room.
    const int decades = static_cast<int>(ohmAxis.high - ohmAxis.low);
    // With 20 decades, a text height of 16 and a plot 200 high, 20 * 16 * 1.2 / 200 = 1.92, so
    // every second decade gets a label. The grid lines are drawn for all of them.
    const int labelEvery =
        std::max(1, static_cast<int>(std::ceil(decades * em * 1.2 / plot.height())));
    for (int e = static_cast<int>(ohmAxis.low); e <= static_cast<int>(ohmAxis.high); ++e) {
        const qreal y = ohmY(std::pow(10.0, e));
        painter.setPen(QPen(colours.grid, lineWidth * 0.6));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if ((e - static_cast<int>(ohmAxis.low)) % labelEvery != 0)
            continue;
        painter.setPen(colours.resistance);
        painter.drawText(QRectF(area.left(), y - em / 2, ohmLabelWidth, em),
                         Qt::AlignRight | Qt::AlignVCenter, ohmDecadeText(e));
    }
    // The PI's marks on the right, 1-2-5 while they have room.
    {
        std::vector<double> marks = piMarks(piAxis, false);
        // Each mark needs 1.2 text heights; if the full set does not fit, only the powers of ten
        // are kept.
        if (marks.size() * em * 1.2 > plot.height())
            marks = piMarks(piAxis, true);
        painter.setPen(QPen(colours.pi, lineWidth));
        for (const double mark : marks) {
            const qreal y = piY(mark);
            painter.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + gap * 0.5, y));
            painter.drawText(QRectF(plot.right() + gap, y - em / 2, piLabelWidth, em),
                             Qt::AlignLeft | Qt::AlignVCenter, numberText(mark));
        }
    }
    // The dates below, every so many days as the width allows; without a test, no dates.
    if (!trend.points.empty()) {
        const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + gap * 2;
        const int labels = std::max(1, static_cast<int>(plot.width() / labelWidth));
        const int step = dayStep(dayAxis.last - dayAxis.first, labels);
        // Labels fall on multiples of the step, not on the axis' start: from day 99.3 with a step
        // of 14, the first is day 112.
        const double firstDay = std::ceil(dayAxis.first / step) * step;
        painter.setPen(QPen(colours.text, lineWidth));
        for (double day = firstDay; day <= dayAxis.last; day += step) {
            const qreal x = dayX(day);
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + gap * 0.5));
            QRectF box(x - labelWidth / 2, plot.bottom() + gap * 0.5, labelWidth, em);
            box.moveLeft(std::clamp(box.left(), area.left(), area.right() - labelWidth));
            painter.drawText(box, Qt::AlignCenter, dateText(static_cast<std::int32_t>(day)));
        }
    }
    painter.setPen(QPen(colours.text, lineWidth));
    // The legend's last marker left a white brush set; with it, the frame would be filled and
    // cover the grid.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // Without tests the minima are not drawn either, only the axes and the message.
    if (trend.points.empty()) {
        painter.setPen(colours.text);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, words.noTests);
        painter.restore();
        return;
    }

    // Replaces the clip to the whole area. One text height around the plot leaves room for markers
    // on the edge and their arrows, which reach at most 1.6 * 0.5 = 0.8 text heights from the
    // point.
    painter.setClipRect(plot.adjusted(-em, -em, em, em));
    // Checked once for both line and label, which are painted apart: the lines under the points,
    // the labels over them.
    const bool ohmMinimum = trend.minimumOhms && drawable(*trend.minimumOhms);
    const bool piMinimum = trend.minimumPi && drawable(*trend.minimumPi);
    if (ohmMinimum)
        drawMinimumLine(painter, plot, ohmY(*trend.minimumOhms), colours.resistance, lineWidth);
    if (piMinimum)
        drawMinimumLine(painter, plot, piY(*trend.minimumPi), colours.pi, lineWidth);

    // Markers shrink as points crowd, but stay large enough to see.
    const qreal room = plot.width() / static_cast<qreal>(trend.points.size());
    // With a plot 400 wide and a text height of 16, 10 points give 28, held to 8, and 100 points
    // give 2.8, raised to 3.2.
    const qreal markerSize = std::clamp(room * 0.7, em * 0.2, em * 0.5);
    Series ohms;
    Series pis;
    for (const history::TrendPoint& point : trend.points) {
        const qreal x = dayX(dayPosition(point));
        if (point.r60sAt40C) {
            const results::Resistance& r = *point.r60sAt40C;
            // A reading that is neither drawable nor over the range is left out, and the series'
            // line then joins its neighbours directly.
            if (drawable(r.ohms) || r.over) {
                // An overload of unknown range bounds nothing: it sits at the top.
                const qreal y = drawable(r.ohms) ? ohmY(r.ohms) : plot.top();
                ohms.places.emplace_back(x, y);
                ohms.open.push_back(r.over);
                ohms.arrows.push_back(r.over ? 1 : 0);
            }
        }
        if (point.pi && drawable(point.pi->value)) {
            pis.places.emplace_back(x, piY(point.pi->value));
            // Open whenever the PI is only a bound; the arrow then tells on which side the true
            // value lies.
            pis.open.push_back(point.pi->bound != results::Bound::Exact);
            pis.arrows.push_back(point.pi->bound == results::Bound::Above   ? 1
                                 : point.pi->bound == results::Bound::Below ? -1
                                                                            : 0);
        }
    }
    // PI comes second, so its markers lie over the resistance's where they meet.
    drawSeries(painter, ohms, Marker::Circle, colours.resistance, lineWidth, markerSize);
    drawSeries(painter, pis, Marker::Diamond, colours.pi, lineWidth, markerSize);
    // The resistance label goes to the left and the PI label to the right, each beside its own
    // axis, which keeps them apart when both lines run at the same height.
    if (ohmMinimum) {
        drawMinimumLabel(painter, plot, ohmY(*trend.minimumOhms),
                         minimumOhmsText(*trend.minimumOhms, words.minimum), colours.resistance,
                         true);
    }
    if (piMinimum) {
        drawMinimumLabel(painter, plot, piY(*trend.minimumPi),
                         minimumPiText(*trend.minimumPi, words.minimum), colours.pi, false);
    }
    painter.restore();
}

}  // namespace irx::report
