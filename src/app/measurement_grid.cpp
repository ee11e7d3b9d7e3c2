#include "app/measurement_grid.h"

#include <QHeaderView>

#include "recording/measurement_model.h"

namespace irx::app {

using recording::MeasurementModel;

MeasurementGrid::MeasurementGrid(MeasurementModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("DBGrid1"));
    setModel(&model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);

    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPixelSize(11);
    setFont(cellFont);

    QHeaderView* columns = horizontalHeader();
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(12);
    columns->setFont(titleFont);
    columns->setSectionsMovable(true);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < MeasurementModel::ColumnCount; ++c) {
        columns->resizeSection(c,
                               MeasurementModel::width(static_cast<MeasurementModel::Column>(c)));
    }

    // The indicator column: narrow, marking the current record, fixed row height.
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(cellFont).height() + 6);
    rows->setMinimumWidth(12);
    rows->setFixedWidth(12);
    rows->setHighlightSections(false);

    connect(&model, &MeasurementModel::currentRowChanged, this, &MeasurementGrid::followRow);
}

QStringList MeasurementGrid::visualColumnTitles() const {
    QStringList titles;
    const QHeaderView* columns = horizontalHeader();
    for (int visual = 0; visual < columns->count(); ++visual) {
        const int logical = columns->logicalIndex(visual);
        titles << MeasurementModel::title(static_cast<MeasurementModel::Column>(logical));
    }
    return titles;
}

void MeasurementGrid::followRow(int row) {
    if (row < 0)
        return;
    const QModelIndex index = model_.index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

}  // namespace irx::app
