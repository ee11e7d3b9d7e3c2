#include "chart/trend_chart_view.h"

#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

#include "chart/vertical_scale.h"

namespace irx::chart {
namespace {

// 1, 2 or 5 times a power of ten, the smallest at least `step` (> 0).
double RoundStep(double step) {
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * decade >= step)
            return factor * decade;
    }
    return 10 * decade;
}

const QColor kSilver(192, 192, 192);

QFont arial(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// A label format with as many decimals as a step between labels needs.
QString labelFormat(double step) {
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QStringLiteral("%.%1f").arg(decimals);
}

}  // namespace

TrendChartView::TrendChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("Chtshow"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    viewport()->setCursor(Qt::CrossCursor);
    setUpChart();
    setUpAxes();
    setUpSeries();
    showRange(pageRange_, pageScale_);
}

void TrendChartView::setUpChart() {
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    QLinearGradient panel(0, 0, 0, 1);
    panel.setCoordinateMode(QGradient::ObjectMode);
    panel.setColorAt(0, kSilver);
    panel.setColorAt(1, Qt::white);
    chart->setBackgroundBrush(panel);
    chart->setBackgroundPen(QPen(kSilver));
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundPen(QPen(kSilver));
    // A blank title line keeps the top of the panel free for the tool controls.
    chart->setTitle(QStringLiteral("  "));
    chart->setTitleFont(arial(13));
    chart->setTitleBrush(Qt::black);
}

void TrendChartView::setUpAxes() {
    axisY_ = new QValueAxis(this);
    axisY_->setMinorTickCount(4);
    axisX_ = new QValueAxis(this);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setLabelsFont(arial(10));
        axis->setLabelsColor(Qt::black);
        axis->setLinePenColor(Qt::black);
        axis->setGridLineColor(QColor(220, 220, 220));
        axis->setMinorGridLineColor(QColor(238, 238, 238));
        axis->setTitleVisible(false);
        chart()->addAxis(axis, axis == axisX_ ? Qt::AlignBottom : Qt::AlignLeft);
    }
    connect(axisX_, &QValueAxis::rangeChanged, this, &TrendChartView::keepTickSpacingReadable);
}

void TrendChartView::setUpSeries() {
    areaLine_ = new QLineSeries(this);
    series2_ = new QAreaSeries(areaLine_);
    series2_->setObjectName(QStringLiteral("Series2"));
    series2_->setName(QStringLiteral("Series2"));
    series2_->setBrush(QColor(255, 255, 128));
    series2_->setPen(QPen(QColor(0, 128, 255), 1));

    series1_ = new QLineSeries(this);
    series1_->setObjectName(QStringLiteral("Series1"));
    series1_->setName(QStringLiteral("Series1"));
    series1_->setPen(QPen(QColor(128, 255, 0), 1));

    // The chart's series order: the area first, then the line.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(series2_), static_cast<QAbstractSeries*>(series1_)}) {
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    showSeries(0);
}

void TrendChartView::showSeries(int index) {
    const QList<QAbstractSeries*> all = chart()->series();
    for (QAbstractSeries* series : all)
        series->setVisible(false);
    all.at(index)->setVisible(true);
}

QList<QPointF> TrendChartView::points() const {
    return series1_->points();
}

void TrendChartView::appendPoints(const QList<QPointF>& points) {
    areaLine_->append(points);
    series1_->append(points);
}

void TrendChartView::replacePoints(const QList<QPointF>& points) {
    areaLine_->replace(points);
    series1_->replace(points);
}

void TrendChartView::showRange(AxisRange horizontal, VerticalScale vertical) {
    pageRange_ = horizontal;
    pageScale_ = vertical;
    chart()->zoomReset();
    // The spacing first: an axis lays out its ticks as soon as its range changes, and the old
    // spacing over a much wider range would mean thousands of them.
    keepTickSpacingReadable(horizontal.min, horizontal.max);
    axisX_->setRange(horizontal.min, horizontal.max);
    axisY_->setTickInterval(vertical.step);
    axisY_->setLabelFormat(labelFormat(vertical.step));
    axisY_->setRange(vertical.min, vertical.max);
}

void TrendChartView::restorePageView() {
    showRange(pageRange_, pageScale_);
}

void TrendChartView::keepTickSpacingReadable(qreal min, qreal max) {
    // Five or six labels whatever the page size or zoom, at round numbers.
    const double step = RoundStep(std::max(max - min, 1e-9) / 6.0);
    axisX_->setTickInterval(step);
    axisX_->setLabelFormat(labelFormat(step));
}

QImage TrendChartView::chartImage() {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(renderHints());
    render(&painter, QRectF(image.rect()), viewport()->rect());
    return image;
}

void TrendChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Margins in hundredths of the chart's size, so they keep their share when it is enlarged.
    const QSize size = viewport()->size();
    chart()->setMargins(QMargins(qRound(size.width() * 0.01), qRound(size.height() * 0.02),
                                 qRound(size.width() * 0.03), qRound(size.height() * 0.01)));
}

void TrendChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        return QChartView::mousePressEvent(event);
    panning_ = true;
    panned_ = false;
    panFrom_ = event->position();
    event->accept();
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_)
        return QChartView::mouseMoveEvent(event);
    const QPointF step = event->position() - panFrom_;
    panFrom_ = event->position();
    if (!step.isNull()) {
        chart()->scroll(-step.x(), step.y());
        panned_ = true;
    }
    event->accept();
}

void TrendChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        return QChartView::mouseReleaseEvent(event);
    if (panning_ && !panned_)
        restorePageView();
    panning_ = false;
    event->accept();
}

void TrendChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    // The panel's lowered inner bevel: shadow above and left, light below and right.
    const QRectF panel = chart()->rect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QColor(128, 128, 128));
    painter->drawLine(panel.topLeft(), panel.topRight());
    painter->drawLine(panel.topLeft(), panel.bottomLeft());
    painter->setPen(Qt::white);
    painter->drawLine(panel.bottomLeft(), panel.bottomRight());
    painter->drawLine(panel.topRight(), panel.bottomRight());
    painter->restore();
}

}  // namespace irx::chart
