#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>

#include "recording/measurement_table.h"

namespace irx::recording {

// The measurement table as the grid sees it: six read-only columns in field order, texts decoded
// from GBK, the time in the regional long time format, and the current record (the newest one
// after an append) marked in the vertical header. Appends arrive as notices after the table grew;
// the model reports the old row count until it has announced the new rows.
class MeasurementModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { No, Time, Value, Unit, Function, Remark, ColumnCount };

    using TimeFormatter = std::function<std::string(std::int32_t timeMs)>;

    MeasurementModel(const MeasurementTable& table, TimeFormatter formatTime,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The table grew at its end: announce the new rows and make the last one current.
    void recordsAppended();
    // The table was emptied or replaced.
    void tableReset();

    // While suspended the model announces nothing; resuming catches up in one step. Used while a
    // file is saved or loaded, so the grid does not follow every record of the walk.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    int currentRow() const { return currentRow_; }

    static QString title(Column column);
    static int width(Column column);

  signals:
    void currentRowChanged(int row);

  private:
    void setCurrentRow(int row);

    const MeasurementTable& table_;
    TimeFormatter formatTime_;
    int shownRows_ = 0;
    int currentRow_ = -1;
    bool suspended_ = false;
    bool resetPending_ = false;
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
