#pragma once

#include <QString>

#include "chart/chart_questions.h"

class QWidget;

namespace irx::app {

// The chart's "Save chart as" questions.
class ChartDialogs final : public chart::ChartQuestions {
  public:
    explicit ChartDialogs(QWidget* owner) : owner_(owner) {}

    // Starts in the last folder used; a name typed without its extension gets the chosen type's.
    QString saveChartFileName() override;
    std::optional<QSize> chartPictureSize(QSize suggested) override;

  private:
    QWidget* owner_;
};

}  // namespace irx::app
