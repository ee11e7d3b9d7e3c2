#pragma once

#include <QWidget>

#include "history/trend.h"

namespace irx::app {

// An asset's trend in the History window, drawn by the painter the printed record uses.
class TrendView : public QWidget {
    Q_OBJECT
  public:
    explicit TrendView(QWidget* parent = nullptr);

    void setTrend(history::Trend trend);
    const history::Trend& trend() const { return trend_; }

    QSize sizeHint() const override { return {520, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    history::Trend trend_;
};

}  // namespace irx::app
