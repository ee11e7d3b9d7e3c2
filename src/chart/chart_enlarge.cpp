#include "chart/chart_enlarge.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QStatusBar>

#include "chart/chart_tools.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {
namespace {

// A window taller than kTallWindow is first brought down to kShrunkWindow; the chart counts as
// enlarged while its top edge in the scrolled client area is kEnlargedTop or less.
constexpr int kTallWindow = 600;
constexpr int kShrunkWindow = 564;
constexpr int kEnlargedTop = 50;
constexpr QPoint kEnlargedAt{2, 30};
constexpr int kEnlargedWidthLess = 12;
constexpr int kEnlargedHeightLess = 90;

// The status line under the designed window, which the rule leaves out.
int statusLineHeight(const QWidget* window) {
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const QStatusBar* line = main ? main->findChild<QStatusBar*>() : nullptr;
    return line && line->isVisibleTo(main) ? line->height() : 0;
}

void setOuterHeight(QWidget* window, int outer) {
    const int inner = outer - (window->frameGeometry().height() - window->height());
    if (window->minimumHeight() == window->maximumHeight()) {
        window->setFixedHeight(inner);
    } else {
        window->resize(window->width(), inner);
    }
}

}  // namespace

void fitWindowForEnlarging(QWidget* window) {
    const int below = statusLineHeight(window);
    if (window->frameGeometry().height() - below > kTallWindow)
        setOuterHeight(window, kShrunkWindow + below);
}

void ChartEnlarger::toggle() {
    QWidget* window = window_->window();
    QWidget* client = window_->viewport();
    if (chart_->mapTo(client, QPoint(0, 0)).y() > kEnlargedTop) {
        // Enlarging again after the window was scrolled keeps the bounds from before the first
        // enlargement, so that Restore still brings the chart back to its place.
        if (!tools_.TbSx->isVisibleTo(chart_))
            saved_ = chart_->geometry();
        tools_.TbFd->hide();
        tools_.TbSx->show();
        const QPoint at = chart_->parentWidget()->mapFrom(client, kEnlargedAt);
        chart_->setGeometry(
            at.x(), at.y(), window->frameGeometry().width() - kEnlargedWidthLess,
            window->frameGeometry().height() - statusLineHeight(window) - kEnlargedHeightLess);
        // It lies over the window's other controls.
        chart_->raise();
    } else {
        tools_.TbSx->hide();
        tools_.TbFd->show();
        chart_->setGeometry(saved_);
    }
}

}  // namespace irx::chart
