#include "recording/measurement_model.h"

#include <algorithm>
#include <array>

#include "files/gbk.h"

namespace irx::recording {
namespace {

struct ColumnInfo {
    const char* title;
    int width;
};

constexpr std::array<ColumnInfo, MeasurementModel::ColumnCount> kColumns{{
    {"Measurement No.", 106},
    {"Time", 92},
    {"Value", 72},
    {"Unit", 78},
    {"Function", 109},
    {"Remark", 132},
}};

// The row marker of the current record in the grid's indicator column.
const QString kCurrentRowMarker = QStringLiteral("\u25B6");

QString fromGbk(const std::optional<std::string_view>& text) {
    if (!text)
        return {};
    return QString::fromStdString(files::gbkToUtf8(*text));
}

}  // namespace

MeasurementModel::MeasurementModel(const MeasurementTable& table, TimeFormatter formatTime,
                                   QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      formatTime_(std::move(formatTime)),
      shownRows_(static_cast<int>(table.size())) {}

int MeasurementModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int MeasurementModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MeasurementModel::data(const QModelIndex& index, int role) const {
    // The table may already be emptied while the view still asks for rows it was shown.
    if (!index.isValid() || index.row() >= shownRows_ ||
        static_cast<std::size_t>(index.row()) >= table_.size()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    if (role != Qt::DisplayRole)
        return {};
    const RecordView record = table_.at(static_cast<std::size_t>(index.row()));
    switch (static_cast<Column>(index.column())) {
        case No:
            return record.no ? QVariant(QString::number(*record.no)) : QVariant();
        case Time:
            return record.timeMs ? QVariant(QString::fromStdString(formatTime_(*record.timeMs)))
                                 : QVariant();
        case Value:
            return fromGbk(record.value);
        case Unit:
            return fromGbk(record.unit);
        case Function:
            return fromGbk(record.vRange);
        case Remark:
            return fromGbk(record.iRange);
        case ColumnCount:
            break;
    }
    return {};
}

QVariant MeasurementModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
            return title(static_cast<Column>(section));
        }
        if (role == Qt::TextAlignmentRole)
            return Qt::AlignCenter;
        return {};
    }
    if (role == Qt::DisplayRole)
        return section == currentRow_ ? kCurrentRowMarker : QString();
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    return {};
}

void MeasurementModel::recordsAppended() {
    if (suspended_)
        return;
    const int rows = static_cast<int>(table_.size());
    if (rows < shownRows_) {
        tableReset();
        return;
    }
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    }
    setCurrentRow(rows - 1);
}

void MeasurementModel::tableReset() {
    if (suspended_) {
        resetPending_ = true;
        return;
    }
    beginResetModel();
    shownRows_ = static_cast<int>(table_.size());
    currentRow_ = shownRows_ - 1;
    endResetModel();
    resetPending_ = false;
    emit currentRowChanged(currentRow_);
}

void MeasurementModel::setSuspended(bool suspended) {
    if (suspended_ == suspended)
        return;
    suspended_ = suspended;
    if (suspended_)
        return;
    if (resetPending_) {
        tableReset();
    } else {
        recordsAppended();
    }
}

void MeasurementModel::setCurrentRow(int row) {
    if (row == currentRow_)
        return;
    const int old = currentRow_;
    currentRow_ = row;
    if (old >= 0 && old < shownRows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

QString MeasurementModel::title(Column column) {
    return QString::fromLatin1(kColumns[column].title);
}

int MeasurementModel::width(Column column) {
    return kColumns[column].width;
}

}  // namespace irx::recording
