/*
 * Serves a MeasurementTable to a Qt view and tells the view about growth later than it happens.
 * The link between the two is shownRows_, the row count last announced, which can lag behind the
 * table's own size. An append notice starts batch_, whose timeout runs announceWaitingRows to
 * insert the missing rows; a shrunken or replaced table goes through tableReset instead.
 * Suspension holds both paths back, and resuming picks one of them to catch up. The owner must
 * send a notice after changing the table, as nothing here polls it.
 */
#include "recording/measurement_model.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "text/gbk.h"

namespace irx::recording {
namespace {

struct ColumnInfo {
    const char* title;
    int width;
};

// The titles are the table files' column names too; only the grid shows them translated.
constexpr std::array<ColumnInfo, MeasurementModel::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Measurement No."), 106},
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Time"), 92},
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Value"), 72},
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Unit"), 78},
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Function"), 109},
    {QT_TRANSLATE_NOOP("irx::recording::MeasurementModel", "Remark"), 132},
}};

// The row marker of the current record in the grid's indicator column.
const QString kCurrentRowMarker = QStringLiteral("\u25B6");

// A null field becomes a null QString, so its cell is drawn blank.
QString fromGbk(const std::optional<std::string_view>& text) {
    if (!text)
        return {};
    return QString::fromStdString(text::gbkToUtf8(*text));
}

}  // namespace

// The table is held by reference and must outlive the model. Rows it already holds count as shown
// from the start, without an insert signal.
MeasurementModel::MeasurementModel(const MeasurementTable& table, TimeFormatter formatTime,
                                   QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      formatTime_(std::move(formatTime)),
      shownRows_(static_cast<int>(table.size())) {
    batch_.setSingleShot(true);
    batch_.setInterval(kBatchMs);
    connect(&batch_, &QTimer::timeout, this, &MeasurementModel::announceWaitingRows);
}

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
    // The texts in the record are views into the table's storage, so each is converted to a
    // QString before returning.
    const RecordView record = table_.at(static_cast<std::size_t>(index.row()));
    switch (static_cast<Column>(index.column())) {
        case No:
            return record.no ? QVariant(QString::number(*record.no)) : QVariant();
        case Time:
            // The regional time text is GBK like every text of the table ("18时31分29秒").
            return record.timeMs ? QVariant(fromGbk(formatTime_(*record.timeMs))) : QVariant();
        case Value:
            return fromGbk(record.value);
        case Unit:
            return fromGbk(record.unit);
        // The policy stores a reading's function text in vRange and its remark in iRange, hence
        // the differing names here and below.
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
            return QCoreApplication::translate("irx::recording::MeasurementModel",
                                               kColumns[static_cast<std::size_t>(section)].title);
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
    const auto rows = static_cast<int>(table_.size());
    if (rows < shownRows_) {
        // Waiting for the batch would leave the view asking for rows that are gone.
        tableReset();
    } else if (rows > shownRows_ && !batch_.isActive()) {
        // A running timer is not restarted: records arriving faster than kBatchMs would otherwise
        // postpone the insert indefinitely.
        batch_.start();
    }
}

void MeasurementModel::announceWaitingRows() {
    batch_.stop();
    if (suspended_)
        return;
    const auto rows = static_cast<int>(table_.size());
    if (rows < shownRows_) {
        tableReset();
        return;
    }
    if (rows == shownRows_)
        return;
    // The last index is inclusive: with 100 rows shown and 103 in the table, rows 100 to 102 are
    // inserted. Qt expects the count to change between the begin and end calls.
    beginInsertRows({}, shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
}

void MeasurementModel::tableReset() {
    // The reset shows every row there is; a batch still waiting has nothing left to add.
    batch_.stop();
    if (suspended_) {
        resetPending_ = true;
        return;
    }
    beginResetModel();
    shownRows_ = static_cast<int>(table_.size());
    // An empty table gives -1, which means no current row.
    currentRow_ = shownRows_ - 1;
    endResetModel();
    resetPending_ = false;
}

void MeasurementModel::setSuspended(bool suspended) {
    if (suspended_ == suspended)
        return;
    // Set before catching up, because both functions called below do nothing visible while the
    // flag is on.
    suspended_ = suspended;
    if (suspended_) {
        // Rows that were waiting are announced when the display resumes.
        batch_.stop();
        return;
    }
    // A pending reset takes precedence, since comparing counts would miss a table of 100 rows
    // replaced by 100 others.
    if (resetPending_) {
        tableReset();
    } else {
        announceWaitingRows();
    }
}

void MeasurementModel::setCurrentRow(int row) {
    if (row < 0 || row >= shownRows_)
        row = -1;
    if (row == currentRow_)
        return;
    const int old = currentRow_;
    currentRow_ = row;
    // The old row may no longer be shown, so it is checked before its header is redrawn.
    if (old >= 0 && old < shownRows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0)
        emit headerDataChanged(Qt::Vertical, row, row);
}

QString MeasurementModel::title(Column column) {
    return QString::fromLatin1(kColumns[column].title);
}

int MeasurementModel::width(Column column) {
    return kColumns[column].width;
}

}  // namespace irx::recording
