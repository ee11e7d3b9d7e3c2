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
    // The record's PDF keeps the painter's English words; the window shows its own language's.
    report::TrendWords words;
    words.resistance = tr("R(1 min) at 40 °C");
    words.aboveRange = tr("above the range");
    words.noTests = tr("No filed test with R(1 min) at 40 °C or PI");
    words.minimum = tr("min");
    report::paintHistoryTrend(painter, QRectF(rect()).adjusted(4, 4, -4, -4), trend_, {}, words);
}

}  // namespace irx::app
