#pragma once

#include <QTableView>

namespace irx::recording {
class MeasurementModel;
}

namespace irx::app {

// DBGrid1: the read-only grid of the measurement table. Six centred columns at their widths,
// titles in Arial 12 px, cells in Arial 11 px, movable and resizable columns, an indicator column
// marking the current record, whole-row selection, a fixed row height (rows are never sized to
// their contents, so a million rows cost nothing to lay out).
//
// The grid follows the newest record while the user is at the bottom: each batch of new rows
// moves the current row to the newest and scrolls to it. Once the user scrolls up or selects an
// older row the grid stays where they are, selection included, until they scroll to the end or
// select the last row again. The indicator column marks the row the grid is on, so it stays with
// the row the user holds rather than jumping to a record out of view.
class MeasurementGrid : public QTableView {
    Q_OBJECT
  public:
    MeasurementGrid(recording::MeasurementModel& model, QWidget* parent = nullptr);

    // The column titles in the order the user arranged the columns.
    QStringList visualColumnTitles() const;

    // Whether the next new rows move the grid to the newest one.
    bool isFollowing() const { return following_; }

  private:
    void rowsArrived();
    void shownAnew();
    void showNewest();
    void currentRowMoved(const QModelIndex& current);
    void scrollBarMoved();

    recording::MeasurementModel& model_;
    bool following_ = true;
    bool showingNewest_ = false;  // the grid itself moves its current row and view
};

}  // namespace irx::app
