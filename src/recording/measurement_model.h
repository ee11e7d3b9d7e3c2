#pragma once

#include <QAbstractTableModel>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "recording/measurement_table.h"

namespace irx::recording {

// The measurement table as the grid sees it: six read-only columns in field order, texts decoded
// from GBK, the time in the regional long time format, and the current record marked in the
// vertical header. Appends arrive as notices after the table grew; the model reports the old row
// count until it has announced the new rows.
//
// New rows are announced in batches at the screen's pace: the first notice starts a short timer,
// later ones only find the rows waiting, and when the timer fires every waiting row goes in one
// insert. A burst of records thus costs the grid one insert, one follow and one repaint, while a
// meter's one or two records a second still show within a frame of the screen.
class MeasurementModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { No, Time, Value, Unit, Function, Remark, ColumnCount };

    // At most one insert per this many milliseconds: about one frame of a 60 Hz screen.
    static constexpr int kBatchMs = 16;

    // The time of day as GBK text, as text::TimeTextFormat writes it.
    using TimeFormatter = std::function<std::string(std::int32_t timeMs)>;

    MeasurementModel(const MeasurementTable& table, TimeFormatter formatTime,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The table grew at its end: the new rows are announced with the next batch. A table that
    // shrank instead is shown anew at once, not a batch later.
    void recordsAppended();
    // The table was emptied or replaced: shown anew at once, the newest record current.
    void tableReset();
    // Rows are waiting for the next batch; the event loop announces them.
    bool catchingUp() const { return batch_.isActive(); }

    // While suspended the model announces nothing; resuming catches up in one step. Used while a
    // file is saved or loaded, so the grid does not follow every record of the walk.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    // The row marked in the indicator column, -1 for none. The grid marks the row it is on.
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);

    static QString title(Column column);
    static int width(Column column);

  private:
    void announceWaitingRows();

    const MeasurementTable& table_;
    TimeFormatter formatTime_;
    int shownRows_ = 0;
    int currentRow_ = -1;
    bool suspended_ = false;
    bool resetPending_ = false;
    QTimer batch_;
};

// Keeps the grid's display suspended for a scope, and resumes it on every way out.
class DisplaySuspension {
  public:
    explicit DisplaySuspension(MeasurementModel& model) : model_(model), was_(model.isSuspended()) {
        model_.setSuspended(true);
    }
    ~DisplaySuspension() { model_.setSuspended(was_); }
    DisplaySuspension(const DisplaySuspension&) = delete;
    DisplaySuspension& operator=(const DisplaySuspension&) = delete;

  private:
    MeasurementModel& model_;
    bool was_;
};

}  // namespace irx::recording
