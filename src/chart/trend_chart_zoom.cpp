// The trend chart's zoom and pan: the page's view, the user's own view made with the mouse (a
// rectangle dragged with the left button, a pan dragged with the right), and the way between them.
#include <QLogValueAxis>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include "chart/trend_chart_style.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {

void TrendChartView::followView(const TrendChartView& shown) {
    showSeries(shown.series_->shown());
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

void TrendChartView::setPageView(const PageScales& view) {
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
    axisVolt_->setLabelFormat(style::labelFormat(page_.volts.step, QStringLiteral("V")));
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
    axisX_->setLabelFormat(style::labelFormat(step));
}

void TrendChartView::mousePressEvent(QMouseEvent* event) {
    QToolTip::hideText();
    if (event->button() != Qt::RightButton)
        return QChartView::mousePressEvent(event);
    pan_.press(event->position());
    event->accept();
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!pan_.active()) {
        // The left button's rectangle is the chart view's own; a move without a button shows
        // the hint of the point under the mouse.
        QChartView::mouseMoveEvent(event);
        if (event->buttons() == Qt::NoButton)
            showHintTip(viewport(), *event, hintAt(event->position()));
        return;
    }
    pan_.move(*chart(), event->position());
    event->accept();
}

void TrendChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        return QChartView::mouseReleaseEvent(event);
    if (pan_.release())
        menu_->popup(event->globalPosition().toPoint());
    event->accept();
}

}  // namespace irx::chart
