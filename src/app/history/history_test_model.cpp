/*
 * Feeds a Qt table view with an asset's filed tests: a row is a stored test and a column an entry
 * of report::kHistoryColumns. setTests replaces the whole list within a model reset, and data and
 * headerData then answer the view role by role from it. Cell texts and titles come from the report
 * functions, while alignment, colour and tooltips are decided here.
 */
#include "app/history/history_test_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include "app/ui_language.h"
#include "report/history_table_texts.h"

namespace irx::app {
namespace {

// Figures go to the right so that they compare down the column; a column not named here goes to
// the left.
bool rightAligned(report::HistoryColumn column) {
    switch (column) {
        case report::HistoryColumn::WindingCelsius:
        case report::HistoryColumn::R60s:
        case report::HistoryColumn::R60sAt40C:
        case report::HistoryColumn::Dar:
        case report::HistoryColumn::Pi:
            return true;
        default:
            return false;
    }
}

}  // namespace

HistoryTestModel::HistoryTestModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryTestModel::setTests(std::vector<history::StoredTest> tests) {
    // The reset clears the view's selection without a selectionChanged signal, so the caller has
    // to select a row again or update what depends on it.
    beginResetModel();
    tests_ = std::move(tests);
    endResetModel();
}

int HistoryTestModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and a cell has no rows under it.
    return parent.isValid() ? 0 : static_cast<int>(tests_.size());
}

int HistoryTestModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(report::kHistoryColumnCount);
}

QVariant HistoryTestModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const history::FiledTest& test = tests_[static_cast<std::size_t>(index.row())].test;
    const report::HistoryColumn column =
        report::kHistoryColumns[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(report::historyCellText(test, column));
        case Qt::TextAlignmentRole:
            return QVariant((rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        case Qt::ForegroundRole:
            // Only the exact outcome "fail" is red; a test without a verdict keeps the view's own
            // colour.
            if (column == report::HistoryColumn::Verdict && test.verdict &&
                test.verdict->outcome == "fail")
                return QBrush(QColor(0xc0, 0x00, 0x00));
            return {};
        case Qt::ToolTipRole:
            if (column == report::HistoryColumn::Verdict && test.verdict) {
                QStringList lines;
                // Kept in the store in English, shown in the window's language.
                for (const std::string& reason : test.verdict->reasons)
                    lines << shownText("irx::results", reason);
                lines << tr("by ") + QString::fromStdString(test.verdict->ruleSet);
                return lines.join(QLatin1Char('\n'));
            }
            if (column == report::HistoryColumn::Date && !test.date)
                return tr("The table had no dates");
            return {};
        default:
            return {};
    }
}

QVariant HistoryTestModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    const std::string_view title =
        report::historyColumnTitle(report::kHistoryColumns[static_cast<std::size_t>(section)]);
    // The title is a string_view, which need not end in a null, so it is copied into a std::string
    // for c_str().
    return QCoreApplication::translate("irx::report::HistoryTable", std::string(title).c_str());
}

}  // namespace irx::app
