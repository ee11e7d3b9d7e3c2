/*
 * Keeps the trend it was last given and repaints all of it on each paint event.
 */
#include "app/history/trend_view.h"

#include <QPainter>

#include "report/history_trend_painter.h"

namespace irx::app {

TrendView::TrendView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Trend"));
    setMinimumSize(240, 160);
}

void TrendView::setTrend(history::Trend trend) {
    trend_ = std::move(trend);
    update();
}

void TrendView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Leaves a 4-pixel margin: the minimum 240 x 160 gives the trend 232 x 152.
    report::paintHistoryTrend(painter, QRectF(rect()).adjusted(4, 4, -4, -4), trend_);
}

}  // namespace irx::app
