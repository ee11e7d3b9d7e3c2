/*
 * Builds a chart widget from a chart, four axes, the series and a menu, and keeps the parts that
 * depend on one another in step through signals. A change of the ohm range or of the plot area
 * moves the fill, the overload markers and the decade labels; a change of the X range goes to the
 * tick spacing. Some of these steps alter the layout and so set off the same signals again, which
 * is why they stop when nothing is left to change.
 */
#include "chart/trend_chart_view.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLogValueAxis>
#include <QMenu>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

#include "chart/trend_chart_style.h"

namespace irx::chart {
namespace {

using style::arial;
using style::styleAxis;

// Room for one label of the ohm axis, in pixels of its height.
constexpr qreal kOhmLabelPitch = 16;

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
    // Needs the chart and the axes made above. The axes' signals are connected already, so a slot
    // can run before series_ is set; updateAreaFloor() and placeOverloads() test for that.
    series_ = std::make_unique<TrendChartSeries>(this, *chart(), axisX_, axisOhm_, axisVolt_);
    setUpMenu();
    applyPageView();
    userView_ = false;
}

void TrendChartView::setUpChart() {
    style::styleChart(*chart());
}

void TrendChartView::setUpAxes() {
    axisX_ = new QValueAxis(this);
    axisX_->setTickType(QValueAxis::TicksDynamic);
    // Ticks fall on multiples of the interval counted from 0, wherever the visible range starts.
    axisX_->setTickAnchor(0);
    styleAxis(*axisX_);
    chart()->addAxis(axisX_, Qt::AlignBottom);

    axisOhm_ = new QLogValueAxis(this);
    axisOhm_->setBase(10);
    axisOhm_->setMinorTickCount(-1);  // at 2 to 9 times each decade
    styleAxis(*axisOhm_);
    // The decade labels come from ohmLabels_ instead, a second axis on the same side.
    axisOhm_->setLabelsVisible(false);
    chart()->addAxis(axisOhm_, Qt::AlignLeft);

    // The decade labels after the ohm axis, so that they lie outside its line and ticks.
    ohmLabels_ = new QCategoryAxis(this);
    ohmLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    styleAxis(*ohmLabels_);
    ohmLabels_->setLineVisible(false);
    ohmLabels_->setGridLineVisible(false);
    chart()->addAxis(ohmLabels_, Qt::AlignLeft);

    axisVolt_ = new QValueAxis(this);
    axisVolt_->setTickType(QValueAxis::TicksDynamic);
    axisVolt_->setTickAnchor(0);
    styleAxis(*axisVolt_);
    axisVolt_->setLabelsColor(style::kVolts);
    axisVolt_->setLinePenColor(style::kVolts);
    axisVolt_->setGridLineVisible(false);
    chart()->addAxis(axisVolt_, Qt::AlignRight);

    connect(axisX_, &QValueAxis::rangeChanged, this, &TrendChartView::keepTickSpacingReadable);
    connect(axisOhm_, &QLogValueAxis::rangeChanged, this, &TrendChartView::followOhmRange);
    // A new plot height changes how many labels fit and how much of the axis a marker's inset
    // takes, so both are worked out anew though the range is the same. The top label goes first,
    // as making room for it can move the plot area again.
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        keepTopLabelClear();
        followOhmRange(axisOhm_->min(), axisOhm_->max());
    });
    connect(axisVolt_, &QValueAxis::rangeChanged, this, &TrendChartView::placeOverloads);
    // Connected after the view's own slots, which Qt calls in the order of connection, so the
    // ticks, labels and markers have followed by the time rangeChanged runs.
    connect(axisX_, &QValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
    connect(axisOhm_, &QLogValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
    connect(axisVolt_, &QValueAxis::rangeChanged, this, &TrendChartView::rangeChanged);
}

void TrendChartView::setUpMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("ChartMenu"));
    menu_->addAction(tr("Reset zoom"), this, [this] {
        restorePageView();
        emit pageViewRestored();
    });
    menu_->addAction(tr("Save chart as…"), this, &TrendChartView::saveAsChosen);
}

// The height is kept, as later changes of the plot area have to be checked against it too. Zero or
// less turns the check off but takes back no room already given.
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
    // With 30 pixels to keep clear, half a label of 8 and the plot's top at 25, 30 + 8 + 1 - 25 =
    // 14 are lacking. Setting the margins moves the plot area and brings this method back through
    // plotAreaChanged; it ends once nothing is lacking.
    const int lacking = static_cast<int>(std::ceil(clearTop_ + labelHalf + 1 - top));
    if (lacking <= 0)
        return;
    // Remembered because resizeEvent() computes the margins from scratch and would lose the added
    // room.
    extraTop_ += lacking;
    QMargins margins = chart()->margins();
    margins.setTop(margins.top() + lacking);
    chart()->setMargins(margins);
}

void TrendChartView::setCaption(const QString& caption) {
    chart()->setTitle(caption);
}

void TrendChartView::updateAreaFloor() {
    if (series_)
        series_->updateAreaFloor();
}

void TrendChartView::placeOverloads() {
    if (series_)
        series_->placeOverloads();
}

// Brings all that hangs on the ohm range up to date. Both limits must be above zero, as their
// logarithms are taken.
void TrendChartView::followOhmRange(qreal min, qreal max) {
    updateAreaFloor();
    placeOverloads();
    // A plot 200 pixels high has room for 12 labels; a very low or empty one still counts as 2.
    const auto room =
        static_cast<std::size_t>(std::max(chart()->plotArea().height() / kOhmLabelPitch, qreal(2)));
    const std::vector<AxisMark> marks = OhmAxisMarks(min, max, room);
    QStringList labels;
    for (const AxisMark& mark : marks)
        labels << QString::fromStdString(mark.label);
    // The label axis is linear, so it works in exponents: 100 to 1000000 becomes 2 to 6, and the
    // mark at 1000 stands at 3.
    const qreal from = std::log10(min);
    const qreal to = std::log10(max);
    // Relabelling lays the chart out anew, which moves the plot area: only when it changes.
    if (labels == ohmLabels_->categoriesLabels() && ohmLabels_->min() == from &&
        ohmLabels_->max() == to) {
        return;
    }
    for (const QString& label : ohmLabels_->categoriesLabels())
        ohmLabels_->remove(label);
    // The start is set once the old labels are gone. QCategoryAxis then takes a label if its text
    // is new and its value lies above the one before, so the marks have to come in ascending order
    // with distinct labels.
    ohmLabels_->setStartValue(from);
    for (std::size_t i = 0; i < marks.size(); ++i)
        ohmLabels_->append(labels.at(static_cast<qsizetype>(i)), std::log10(marks[i].value));
    ohmLabels_->setRange(from, to);
}

// Takes a position in the viewport through the scene into the chart's coordinates, where the
// series are searched. The text is empty when no hint function is set or no point is hit.
QString TrendChartView::hintAt(QPointF position) const {
    if (!hint_)
        return {};
    QChart* chart = this->chart();
    const QPointF at = chart->mapFromScene(mapToScene(position.toPoint()));
    const std::optional<HitPoint> hit = nearestPoint(*chart, at, series_->drawn());
    return hit ? hint_(hit->kind, hit->point) : QString();
}

QImage TrendChartView::chartImage() {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()));
    return image;
}

void TrendChartView::paintChart(QPainter& painter, const QRectF& target) {
    // The painter comes from outside without the view's hints; taking them over makes the picture
    // as smooth as the screen. render() also calls drawForeground(), so the bevel is in it.
    painter.setRenderHints(renderHints());
    render(&painter, target, viewport()->rect());
}

void TrendChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Follows the base class, which fits the chart to the new size, and adds the room gathered in
    // extraTop_ to the proportional margins.
    chart()->setMargins(style::marginsFor(viewport()->size(), extraTop_));
}

void TrendChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    // Half a pixel inward puts the one-pixel lines on pixel centres inside the chart's edge.
    style::drawLoweredBevel(*painter, chart()->rect().adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace irx::chart
