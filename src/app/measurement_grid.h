#pragma once

#include <QTableView>

namespace irx::recording {
class MeasurementModel;
}

namespace irx::app {

// DBGrid1: the read-only grid of the measurement table. Six centred columns at their widths,
// titles in Arial 12 px, cells in Arial 11 px, movable and resizable columns, an indicator column
// marking the current record, whole-row selection, a fixed row height (rows are never sized to
// their contents, so a million rows cost nothing to lay out), following the newest record.
class MeasurementGrid : public QTableView {
    Q_OBJECT
  public:
    MeasurementGrid(recording::MeasurementModel& model, QWidget* parent = nullptr);

    // The column titles in the order the user arranged the columns.
    QStringList visualColumnTitles() const;

  private:
    void followRow(int row);

    recording::MeasurementModel& model_;
};

}  // namespace irx::app
