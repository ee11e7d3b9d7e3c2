#pragma once

#include <QString>

#include "app/dialogs.h"
#include "chart/chart_messages.h"

class QWidget;

namespace irx::app {

// The chart's boxes and its "Save chart as" questions, through the window's dialogs.
class ChartDialogs final : public chart::ChartMessages {
  public:
    ChartDialogs(Dialogs& dialogs, QWidget* owner) : dialogs_(dialogs), owner_(owner) {}

    void information(const QString& text) override { dialogs_.information(text); }
    void standardError(const QString& message) override { dialogs_.standardError(message); }
    // Starts in the last folder used; a name typed without its extension gets the chosen type's.
    QString saveChartFileName() override;
    std::optional<QSize> chartPictureSize(QSize suggested) override;

  private:
    Dialogs& dialogs_;
    QWidget* owner_;
};

}  // namespace irx::app
