#pragma once

#include <QMenu>
#include <array>

#include "recording/recording_policy.h"

class QAction;

namespace irx::app {

// The "Record" menu: " RecordSet" with the six record limits, exactly one checked.
class RecordMenu : public QMenu {
    Q_OBJECT
  public:
    explicit RecordMenu(QWidget* parent = nullptr);

    QAction* item(recording::RecordLimitItem limit) const {
        return items_[static_cast<std::size_t>(limit)];
    }
    void check(recording::RecordLimitItem limit);

  signals:
    void limitChosen(recording::RecordLimitItem limit);

  private:
    std::array<QAction*, recording::kRecordLimitItemCount> items_{};
};

}  // namespace irx::app
