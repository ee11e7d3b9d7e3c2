#include "chart/trend_chart_view.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLogValueAxis>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

#include "chart/trend_chart_style.h"

namespace irx::chart {
namespace {

using style::arial;
using style::kSilver;

// How near the mouse must come to a point for its hint, in pixels.
constexpr qreal kHintRadius = 8;
// Room for one label of the ohm axis, in pixels of its height.
constexpr qreal kOhmLabelPitch = 16;

// A label format with as many decimals as a step between labels needs, and the unit after it.
QString labelFormat(double step, const QString& unit = {}) {
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QStringLiteral("%.%1f").arg(decimals) + unit;
}

void styleAxis(QAbstractAxis* axis) {
    axis->setLabelsFont(arial(10));
    axis->setLabelsColor(Qt::black);
    axis->setLinePenColor(Qt::black);
    axis->setGridLineColor(QColor(220, 220, 220));
    axis->setMinorGridLineColor(QColor(238, 238, 238));
    axis->setTitleVisible(false);
}

}  // namespace

TrendChartView::TrendChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("Chtshow"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    viewport()->setCursor(Qt::CrossCursor);
    // Moves without a button pressed bring the points' hints.
    viewport()->setMouseTracking(true);
    // A right click is the chart's own: the menu opens on release, once it is clear that no drag
    // (a pan) was meant.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setUpChart();
    setUpAxes();
    setUpSeries();
    setUpMenu();
    applyPageView();
    userView_ = false;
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
    axisX_ = new QValueAxis(this);
    axisX_->setTickType(QValueAxis::TicksDynamic);
    axisX_->setTickAnchor(0);
    styleAxis(axisX_);
    chart()->addAxis(axisX_, Qt::AlignBottom);

    axisOhm_ = new QLogValueAxis(this);
    axisOhm_->setBase(10);
    axisOhm_->setMinorTickCount(-1);  // at 2 to 9 times each decade
    styleAxis(axisOhm_);
    axisOhm_->setLabelsVisible(false);
    chart()->addAxis(axisOhm_, Qt::AlignLeft);

    // The decade labels after the ohm axis, so that they lie outside its line and ticks.
    ohmLabels_ = new QCategoryAxis(this);
    ohmLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    styleAxis(ohmLabels_);
    ohmLabels_->setLineVisible(false);
    ohmLabels_->setGridLineVisible(false);
    chart()->addAxis(ohmLabels_, Qt::AlignLeft);

    axisVolt_ = new QValueAxis(this);
    axisVolt_->setTickType(QValueAxis::TicksDynamic);
    axisVolt_->setTickAnchor(0);
    styleAxis(axisVolt_);
    axisVolt_->setLabelsColor(style::kVolts);
    axisVolt_->setLinePenColor(style::kVolts);
    axisVolt_->setGridLineVisible(false);
    chart()->addAxis(axisVolt_, Qt::AlignRight);

    connect(axisX_, &QValueAxis::rangeChanged, this, &TrendChartView::keepTickSpacingReadable);
    connect(axisOhm_, &QLogValueAxis::rangeChanged, this, &TrendChartView::followOhmRange);
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        keepTopLabelClear();
        followOhmRange(axisOhm_->min(), axisOhm_->max());
    });
    connect(axisVolt_, &QValueAxis::rangeChanged, this, &TrendChartView::placeOverloads);
    connect(axisX_, &QValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
    connect(axisOhm_, &QLogValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
    connect(axisVolt_, &QValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
}

void TrendChartView::setUpMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("ChartMenu"));
    menu_->addAction(QStringLiteral("Reset zoom"), this, [this] {
        restorePageView();
        emit pageViewRestored();
    });
    menu_->addAction(QStringLiteral("Save chart as\u2026"), this, &TrendChartView::saveAsChosen);
}

void TrendChartView::keepClearOfTop(int pixels) {
    clearTop_ = pixels;
    keepTopLabelClear();
}

void TrendChartView::keepTopLabelClear() {
    if (clearTop_ <= 0 || chart()->plotArea().isEmpty())
        return;
    // The top label is centred on the plot's top edge.
    const qreal labelHalf = QFontMetricsF(arial(10)).height() / 2;
    const qreal top = chart()->plotArea().top() + frameWidth();
    const int lacking = static_cast<int>(std::ceil(clearTop_ + labelHalf + 1 - top));
    if (lacking <= 0)
        return;
    extraTop_ += lacking;
    QMargins margins = chart()->margins();
    margins.setTop(margins.top() + lacking);
    chart()->setMargins(margins);
}

void TrendChartView::setCaption(const QString& caption) {
    chart()->setTitle(caption);
}

void TrendChartView::followView(const TrendChartView& shown) {
    showSeries(shown.shownSeries_);
    if (!shown.userView())
        return;
    applying_ = true;
    keepTickSpacingReadable(shown.axisX_->min(), shown.axisX_->max());
    axisX_->setRange(shown.axisX_->min(), shown.axisX_->max());
    axisOhm_->setRange(shown.axisOhm_->min(), shown.axisOhm_->max());
    axisVolt_->setRange(shown.axisVolt_->min(), shown.axisVolt_->max());
    applying_ = false;
    userView_ = true;
    followOhmRange(axisOhm_->min(), axisOhm_->max());
}

void TrendChartView::setPageView(const PageView& view) {
    if (view == page_)
        return;
    page_ = view;
    if (!userView_)
        applyPageView();
}

void TrendChartView::restorePageView() {
    applying_ = true;
    chart()->zoomReset();
    applying_ = false;
    userView_ = false;
    applyPageView();
}

void TrendChartView::applyPageView() {
    applying_ = true;
    // The spacing first: an axis lays out its ticks as soon as its range changes, and the old
    // spacing over a much wider range would mean thousands of them.
    keepTickSpacingReadable(page_.horizontal.min, page_.horizontal.max);
    axisX_->setRange(page_.horizontal.min, page_.horizontal.max);
    axisOhm_->setRange(page_.ohms.min(), page_.ohms.max());
    axisVolt_->setVisible(page_.showVolts);
    axisVolt_->setTickInterval(page_.volts.step);
    axisVolt_->setLabelFormat(labelFormat(page_.volts.step, QStringLiteral("V")));
    axisVolt_->setRange(page_.volts.min, page_.volts.max);
    applying_ = false;
    followOhmRange(axisOhm_->min(), axisOhm_->max());
}

void TrendChartView::rangeChanged() {
    if (!applying_)
        userView_ = true;
}

void TrendChartView::keepTickSpacingReadable(qreal min, qreal max) {
    // Five or six labels whatever the page size or zoom, at round numbers.
    const double step = RoundStep(std::max(max - min, 1e-9) / 6.0);
    axisX_->setTickInterval(step);
    axisX_->setLabelFormat(labelFormat(step));
}

void TrendChartView::followOhmRange(qreal min, qreal max) {
    updateAreaFloor();
    placeOverloads();
    const auto room =
        static_cast<std::size_t>(std::max(chart()->plotArea().height() / kOhmLabelPitch, qreal(2)));
    const std::vector<AxisMark> marks = OhmAxisMarks(min, max, room);
    QStringList labels;
    for (const AxisMark& mark : marks)
        labels << QString::fromStdString(mark.label);
    const qreal from = std::log10(min);
    const qreal to = std::log10(max);
    // Relabelling lays the chart out anew, which moves the plot area: only when it changes.
    if (labels == ohmLabels_->categoriesLabels() && ohmLabels_->min() == from &&
        ohmLabels_->max() == to) {
        return;
    }
    for (const QString& label : ohmLabels_->categoriesLabels())
        ohmLabels_->remove(label);
    ohmLabels_->setStartValue(from);
    for (std::size_t i = 0; i < marks.size(); ++i)
        ohmLabels_->append(labels.at(static_cast<qsizetype>(i)), std::log10(marks[i].value));
    ohmLabels_->setRange(from, to);
}

QString TrendChartView::hintAt(QPointF position) const {
    if (!hint_)
        return {};
    QChart* chart = this->chart();
    const QPointF at = chart->mapFromScene(mapToScene(position.toPoint()));
    if (!chart->plotArea()
             .adjusted(-kHintRadius, -kHintRadius, kHintRadius, kHintRadius)
             .contains(at)) {
        return {};
    }
    qreal nearest = kHintRadius * kHintRadius;
    const QXYSeries* foundIn = nullptr;
    PointKind kind = PointKind::Ohms;
    QPointF found;
    for (const DrawnSeries& candidate : drawnSeries()) {
        for (const QPointF& point : candidate.series->points()) {
            const QPointF d = chart->mapToPosition(point, candidate.series) - at;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance <= nearest) {
                nearest = distance;
                foundIn = candidate.series;
                kind = candidate.kind;
                found = point;
            }
        }
    }
    return foundIn ? hint_(kind, found) : QString();
}

QImage TrendChartView::chartImage() {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()));
    return image;
}

void TrendChartView::paintChart(QPainter& painter, const QRectF& target) {
    painter.setRenderHints(renderHints());
    render(&painter, target, viewport()->rect());
}

void TrendChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Margins in hundredths of the chart's size, so they keep their share when it is enlarged.
    const QSize size = viewport()->size();
    chart()->setMargins(QMargins(qRound(size.width() * 0.01),
                                 qRound(size.height() * 0.02) + extraTop_,
                                 qRound(size.width() * 0.03), qRound(size.height() * 0.01)));
}

void TrendChartView::mousePressEvent(QMouseEvent* event) {
    QToolTip::hideText();
    if (event->button() != Qt::RightButton)
        return QChartView::mousePressEvent(event);
    panning_ = true;
    panned_ = false;
    panFrom_ = event->position();
    event->accept();
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) {
        QChartView::mouseMoveEvent(event);
        if (event->buttons() == Qt::NoButton) {
            const QString hint = hintAt(event->position());
            if (hint.isEmpty()) {
                QToolTip::hideText();
            } else {
                const QPoint at = event->position().toPoint();
                const int r = static_cast<int>(kHintRadius);
                QToolTip::showText(event->globalPosition().toPoint(), hint, viewport(),
                                   QRect(at - QPoint(r, r), QSize(2 * r, 2 * r)));
            }
        }
        return;
    }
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
        menu_->popup(event->globalPosition().toPoint());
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
