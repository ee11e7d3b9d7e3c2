/*
 * Reads one test's rows from the table and draws them as a growing curve. showTest decides between
 * starting anew and reading on, readRows feeds the rows to the finder and widens the extremes,
 * fitAxes turns these into ranges, and redraw or appendFrom hands the points to the two series.
 * The finder keeps the points, while pointsDrawn_ counts those the series already have. Points
 * without a positive resistance are placed by the current ranges, so the axes must be fitted
 * before anything is drawn.
 */
#include "app/test_curve_view.h"

#include <QCategoryAxis>
#include <QCursor>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "chart/axis_scales.h"
#include "chart/trend_chart_style.h"
#include "results/result_texts.h"
#include "text/gbk.h"

namespace irx::app {
namespace {

using chart::style::arial;
using results::TestPoint;

// The time axis reaches at least past the 10-minute mark, so that it is always in view.
constexpr double kLeastLastSecond = 1000;

struct Mark {
    double seconds;
    const char* label;
};
// The times follow kMarkMs but the labels are written by hand, so a changed mark needs its label
// changed too. A longer kMarkMs would leave zeroed entries at the end, with no label and a time
// that has no logarithm.
constexpr std::array<Mark, results::kMarkMs.size()> kMarks = {{
    {results::kMarkMs[0] / 1000.0, "15 s"},
    {results::kMarkMs[1] / 1000.0, "30 s"},
    {results::kMarkMs[2] / 1000.0, "1 min"},
    {results::kMarkMs[3] / 1000.0, "10 min"},
}};

// 1, 2 or 5 times a power of ten, the smallest at least `seconds`.
double roundedUp(double seconds) {
    // Needs `seconds` above zero. For 1200 the decade is 1000, one times it is too little, and the
    // result is 2000; 6000 gives 10000.
    const double decade = std::pow(10.0, std::floor(std::log10(seconds)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps a rounding error in the power from pushing an exact 1000 up to 2000.
        if (step * decade >= seconds * (1 - 1e-12))
            return step * decade;
    }
    return 10 * decade;
}

}  // namespace

TestCurveView::TestCurveView(const recording::MeasurementTable& table, std::string decimalSep,
                             QWidget* parent)
    : QChartView(new QChart, parent), table_(table), decimalSep_(std::move(decimalSep)) {
    setObjectName(QStringLiteral("TestCurve"));
    setRenderHint(QPainter::Antialiasing);
    chart::style::styleChart(*chart());
    chart()->setTitleFont(arial(12));
    chart()->setMargins(QMargins(4, 4, 12, 4));
    // The axes must be in the chart before the series below can be attached to them.
    setUpAxes();

    readings_ = new QLineSeries(this);
    readings_->setObjectName(QStringLiteral("Readings"));
    readings_->setPen(QPen(chart::style::kAreaEdge, 2));
    readings_->setPointsVisible(true);
    readings_->setMarkerSize(5);
    overloads_ = new QScatterSeries(this);
    overloads_->setObjectName(QStringLiteral("Overloads"));
    overloads_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    overloads_->setMarkerSize(11);
    overloads_->setColor(chart::style::kOverload);
    overloads_->setBorderColor(chart::style::kOverload.darker(150));
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{readings_, overloads_}) {
        chart()->addSeries(series);
        series->attachAxis(axisTime_);
        series->attachAxis(axisOhm_);
        connect(series, &QXYSeries::hovered, this, &TestCurveView::showHint);
    }
    // Needs the axes and both series in place. As lastSecond_ starts at 0, fitAxes sees a change
    // here and sets the first ranges.
    clear();
}

void TestCurveView::setUpAxes() {
    axisTime_ = new QLogValueAxis(this);
    axisTime_->setBase(10);
    axisTime_->setMinorTickCount(-1);
    axisTime_->setLabelFormat(QStringLiteral("%g s"));
    chart::style::styleAxis(*axisTime_);
    axisTime_->setTitleText(tr("Time into the test"));
    axisTime_->setTitleFont(arial(10));
    axisTime_->setTitleVisible(true);
    chart()->addAxis(axisTime_, Qt::AlignBottom);

    axisOhm_ = new QLogValueAxis(this);
    axisOhm_->setBase(10);
    axisOhm_->setMinorTickCount(-1);
    chart::style::styleAxis(*axisOhm_);
    axisOhm_->setLabelsVisible(false);
    chart()->addAxis(axisOhm_, Qt::AlignLeft);

    // Log axes print plain numbers; these carry the prefixes, on a linear axis over the
    // logarithms that lies exactly along the log axis.
    ohmLabels_ = new QCategoryAxis(this);
    // Puts each label at its category's end value instead of the middle of the category, so that
    // it stands at the decade it names.
    ohmLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart::style::styleAxis(*ohmLabels_);
    ohmLabels_->setLineVisible(false);
    ohmLabels_->setGridLineVisible(false);
    chart()->addAxis(ohmLabels_, Qt::AlignLeft);

    // The marks: the grid lines of an axis over the logarithms of the seconds, labelled on top.
    markLabels_ = new QCategoryAxis(this);
    markLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart::style::styleAxis(*markLabels_);
    markLabels_->setLabelsFont(arial(9));
    markLabels_->setLabelsColor(QColor(90, 90, 140));
    markLabels_->setLineVisible(false);
    markLabels_->setGridLinePen(QPen(QColor(120, 120, 170), 1, Qt::DashLine));
    // Lies below the first mark, log10(0.8) = -0.1 against log10(15) = 1.18, as the categories
    // have to follow in rising order.
    markLabels_->setStartValue(std::log10(kAxisStart));
    for (const Mark& mark : kMarks)
        markLabels_->append(QString::fromLatin1(mark.label), std::log10(mark.seconds));
    chart()->addAxis(markLabels_, Qt::AlignTop);
}

const std::vector<TestPoint>& TestCurveView::points() const {
    // Static, so that the reference returned for no test stays valid.
    static const std::vector<TestPoint> kNone;
    if (!finder_ || finder_->tests().empty())
        return kNone;
    // The finder is given the rows of one test only, so its first test is the one drawn. The
    // reference is not to be kept across clear(), which destroys the finder.
    return finder_->tests().front().points;
}

void TestCurveView::clear() {
    shown_.reset();
    finder_.reset();
    pointsDrawn_ = 0;
    // A minimum above the maximum stands for no reading yet: the first one replaces both, and
    // fitAxes takes the default decades until then.
    ohmMin_ = std::numeric_limits<double>::infinity();
    ohmMax_ = -std::numeric_limits<double>::infinity();
    lastMs_ = 0;
    chart()->setTitle(tr("No test"));
    fitAxes();
    redraw();
}

void TestCurveView::showTest(const results::TestFigures* test, bool running) {
    if (test == nullptr) {
        if (shown_)
            clear();
        return;
    }
    const std::size_t endRow = std::min(test->firstRow + test->rowCount, table_.size());
    if (shown_ && shown_->figures == *test) {
        // The curve stays, but the flag decides whether the next call may read on.
        shown_->running = running;
        return;
    }
    // Points into shown_, so it must not be used after the clear() below.
    const results::TestFigures* before = shown_ ? &shown_->figures : nullptr;
    // Asks whether the test was running at the last call, not now, so the final rows of a test
    // that has just ended are still read on. With rows 100 to 139 read and a count grown to 45,
    // only rows 140 to 144 follow. An end before the rows already read forces a new start.
    const bool readOn = before && shown_->running && before->firstRow == test->firstRow &&
                        before->startDate == test->startDate &&
                        before->startTimeMs == test->startTimeMs &&
                        before->function == test->function && before->mode == test->mode &&
                        endRow >= shown_->rowsRead;
    if (!readOn) {
        clear();
        shown_.emplace();
        shown_->rowsRead = test->firstRow;
        finder_.emplace(decimalSep_, results::FinderOptions{.keepPoints = true});
        QString title = QString::fromStdString(text::gbkToUtf8(test->function));
        const std::string start = results::startText(*test);
        if (!start.empty())
            title += QStringLiteral(", ") + QString::fromStdString(start);
        chart()->setTitle(title);
    }
    shown_->figures = *test;
    // The points are dropped from the copy, since points() takes them from the finder.
    shown_->figures.points = {};
    shown_->running = running;
    readRows(endRow);
}

void TestCurveView::readRows(std::size_t endRow) {
    // Without new rows there are no new points, so axes and series can stay.
    if (endRow <= shown_->rowsRead)
        return;
    for (std::size_t row = shown_->rowsRead; row < endRow; ++row)
        finder_->add(table_.at(row), row);
    shown_->rowsRead = endRow;

    const std::vector<TestPoint>& all = points();
    // The extremes already cover the points drawn earlier, so only the new ones are looked at.
    for (std::size_t i = pointsDrawn_; i < all.size(); ++i) {
        const results::Resistance& r = all[i].resistance;
        // Zero or less has no logarithm and would spoil the range; place() puts such points at an
        // edge.
        if (r.ohms > 0) {
            ohmMin_ = std::min(ohmMin_, r.ohms);
            ohmMax_ = std::max(ohmMax_, r.ohms);
        }
        lastMs_ = std::max(lastMs_, all[i].elapsedMs);
    }
    // New ranges move the points that lie at the plot's edges, so all are placed again. With the
    // ranges unchanged, appending the new ones is enough.
    if (fitAxes())
        redraw();
    else
        appendFrom(pointsDrawn_);
}

bool TestCurveView::fitAxes() {
    const double lastSecond =
        roundedUp(std::max(static_cast<double>(lastMs_) / 1000, kLeastLastSecond));
    int low = chart::kDefaultOhmScale.low;
    int high = chart::kDefaultOhmScale.high;
    if (ohmMin_ <= ohmMax_) {
        // Room above and below, so that no reading lies on the plot's edge.
        low = static_cast<int>(std::ceil(std::log10(ohmMin_))) - 1;
        // Readings from 2e8 to 5e9 ohms give decades 8 and 10.
        high = static_cast<int>(std::floor(std::log10(ohmMax_))) + 1;
        // Leaves at least one decade above `low`, so that the bounds of the next clamp are in
        // order and the axis never has zero length.
        low = std::clamp(low, chart::kLowestOhmDecade, chart::kHighestOhmDecade - 1);
        high = std::clamp(high, low + 1, chart::kHighestOhmDecade);
    }
    if (lastSecond == lastSecond_ && low == lowDecade_ && high == highDecade_)
        return false;
    lastSecond_ = lastSecond;
    lowDecade_ = low;
    highDecade_ = high;
    axisTime_->setRange(kAxisStart, lastSecond_);
    // The same range as the time axis, in logarithms; if the two differed, the marks would stand
    // at wrong times.
    markLabels_->setRange(std::log10(kAxisStart), std::log10(lastSecond_));
    axisOhm_->setRange(std::pow(10.0, low), std::pow(10.0, high));
    setOhmLabels();
    return true;
}

void TestCurveView::setOhmLabels() {
    // The old labels go first, because a category axis does not take a label it already has.
    for (const QString& label : ohmLabels_->categoriesLabels())
        ohmLabels_->remove(label);
    ohmLabels_->setStartValue(lowDecade_);
    // Every decade (every second or third of many), and 2 and 5 times each where the axis spans
    // only a few, so that a reading can be told to within a factor of two.
    const int span = highDecade_ - lowDecade_;
    const bool fine = span <= 2;
    // Divides by eight, rounding up, for at most eight steps: a span of 8 labels each decade, 9
    // each second one, 17 each third.
    const int every = std::max(1, (span + 7) / 8);
    for (int decade = lowDecade_; decade <= highDecade_; decade += every) {
        for (const int mantissa : {1, 2, 5}) {
            // At the top decade, 2 and 5 times it would lie beyond the axis.
            if (mantissa > 1 && (!fine || decade == highDecade_))
                break;
            ohmLabels_->append(QString::fromStdString(chart::OhmLabel(mantissa, decade)),
                               decade + std::log10(mantissa));
        }
    }
    ohmLabels_->setRange(lowDecade_, highDecade_);
}

QPointF TestCurveView::place(const TestPoint& point) const {
    // Only the drawn place is moved to 1 s; the reading keeps its own time.
    const double seconds = std::max(static_cast<double>(point.elapsedMs) / 1000, kFirstSecond);
    const results::Resistance& r = point.resistance;
    // An overload of an unknown range and a reading of no resistance lie at the plot's edges.
    double ohms = r.ohms;
    // An overload with known ohms is drawn at that value. The edges hold for the current decades
    // only, so these places go stale when fitAxes changes them.
    if (ohms <= 0)
        ohms = std::pow(10.0, r.over ? highDecade_ : lowDecade_);
    return {seconds, ohms};
}

void TestCurveView::redraw() {
    QList<QPointF> line;
    QList<QPointF> over;
    // Overloads are left out of the line, which therefore runs straight from the reading before
    // one to the reading after it.
    for (const TestPoint& point : points())
        (point.resistance.over ? over : line).append(place(point));
    readings_->replace(line);
    overloads_->replace(over);
    pointsDrawn_ = points().size();
}

// Only right while the ranges are those the earlier points were placed with; otherwise redraw() is
// needed.
void TestCurveView::appendFrom(std::size_t point) {
    const std::vector<TestPoint>& all = points();
    QList<QPointF> line;
    QList<QPointF> over;
    for (std::size_t i = point; i < all.size(); ++i)
        (all[i].resistance.over ? over : line).append(place(all[i]));
    if (!line.isEmpty())
        readings_->append(line);
    if (!over.isEmpty())
        overloads_->append(over);
    pointsDrawn_ = all.size();
}

void TestCurveView::showHint(const QPointF& point, bool state) {
    if (!state) {
        QToolTip::hideText();
        return;
    }
    // The reading drawn there; a few thousand at most, and only while the mouse rests.
    for (const TestPoint& reading : points()) {
        // Compares places, not times, because the series know only where a point was drawn. Where
        // two readings share a place, the earlier one is shown.
        if (place(reading) != point)
            continue;
        // The text is made from the reading's own time, so the one at 0 s is not told as 1 s,
        // where it is drawn.
        QToolTip::showText(
            QCursor::pos(),
            tr("%1 s: %2")
                .arg(QString::fromStdString(results::secondsText(reading.elapsedMs)),
                     QString::fromStdString(results::resistanceText(reading.resistance))),
            this);
        return;
    }
}

}  // namespace irx::app
