#include "app/measurement_grid.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include "app/measurement_grid_accessible.h"
#include "app/measurement_grid_headers.h"
#include "recording/measurement_model.h"

namespace irx::app {

using recording::MeasurementModel;

MeasurementGrid::MeasurementGrid(MeasurementModel& model, QWidget* parent)
    : QAbstractItemView(parent), model_(model) {
    static const bool accessible = (QAccessible::installFactory(measurementGridAccessible), true);
    (void)accessible;
    setObjectName(QStringLiteral("DBGrid1"));
    // As a table view makes its headers: clickable, the first column movable like the others.
    columns_ = new QHeaderView(Qt::Horizontal, this);
    columns_->setSectionsClickable(true);
    columns_->setFirstSectionMovable(true);
    rowsInView_ = new RowsInView(this);
    indicator_ = new IndicatorColumn(this);
    indicator_->setModel(rowsInView_);
    indicatorSelection_ = new QItemSelectionModel(rowsInView_, this);
    indicator_->setSelectionModel(indicatorSelection_);
    corner_ = new GridCorner(this);
    connect(corner_, &QAbstractButton::clicked, this, &QAbstractItemView::selectAll);
    setUpColumns();
    // Where a row lies is arithmetic only while the grid scrolls by whole rows.
    setVerticalScrollMode(ScrollPerItem);

    setModel(&model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move in the grid; Tab goes on to the window's next control.
    setTabKeyNavigation(false);

    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPixelSize(11);
    setFont(cellFont);

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(12);
    columns_->setFont(titleFont);
    columns_->setSectionsMovable(true);
    columns_->setSectionResizeMode(QHeaderView::Interactive);
    columns_->setHighlightSections(false);
    columns_->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < MeasurementModel::ColumnCount; ++c) {
        columns_->resizeSection(c,
                                MeasurementModel::width(static_cast<MeasurementModel::Column>(c)));
    }

    // Every row as high as the cell font asks, never sized to its contents.
    rowHeight_ = QFontMetrics(cellFont).height() + 6;
    indicator_->setDefaultSectionSize(rowHeight_);

    connect(&model, &QAbstractItemModel::rowsInserted, this, &MeasurementGrid::rowsArrived);
    connect(&model, &QAbstractItemModel::modelReset, this, &MeasurementGrid::shownAnew);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MeasurementGrid::currentRowMoved);
    // Only the user's own moves of the scroll bar trigger actions; range changes do not.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &MeasurementGrid::scrollBarMoved);
    showNewest();
}

MeasurementGrid::~MeasurementGrid() {
    // The headers are children: QWidget's destructor hides and destroys them after this one has
    // run, and what they signal then (their geometry on hiding) must not reach this grid.
    columns_->disconnect(this);
    indicator_->disconnect(this);
}

void MeasurementGrid::setUpColumns() {
    // What a table view does when its columns change: lay out again and draw anew, once for a
    // burst of changes.
    columnsChanged_.setSingleShot(true);
    columnsChanged_.setInterval(0);
    auto layOut = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(&columnsChanged_, &QTimer::timeout, this, layOut);
    connect(columns_, &QHeaderView::sectionResized, this, [this] { columnsChanged_.start(); });
    connect(columns_, &QHeaderView::sectionMoved, this, layOut);
    connect(columns_, &QHeaderView::sectionCountChanged, this, [this, layOut] {
        placeColumnsAtBar();
        layOut();
    });
    connect(columns_, &QHeaderView::sectionHandleDoubleClicked, this,
            &MeasurementGrid::resizeColumnToContents);
    connect(columns_, &QHeaderView::geometriesChanged, this, &MeasurementGrid::updateGeometries);
    connect(indicator_, &QHeaderView::sectionPressed, this,
            [this](int section) { selectRow(rowsInView_->first() + section); });
    connect(indicator_, &QHeaderView::sectionEntered, this,
            [this](int section) { selectRow(rowsInView_->first() + section); });
}

QStringList MeasurementGrid::visualColumnTitles() const {
    QStringList titles;
    for (int visual = 0; visual < columns_->count(); ++visual) {
        const int logical = columns_->logicalIndex(visual);
        titles << MeasurementModel::title(static_cast<MeasurementModel::Column>(logical));
    }
    return titles;
}

// --- The model and the rows -------------------------------------------------------------------

void MeasurementGrid::setModel(QAbstractItemModel* model) {
    if (model == this->model())
        return;
    disconnect(rowsRemoved_);
    disconnect(layoutChanged_);
    columns_->setModel(model);
    rowsInView_->setSource(model);
    QAbstractItemView::setModel(model);
    if (model) {
        // Rows that go or move are laid out anew, as rows that come are.
        auto layOut = [this] { scheduleDelayedItemsLayout(); };
        rowsRemoved_ = connect(model, &QAbstractItemModel::rowsRemoved, this, layOut);
        layoutChanged_ = connect(model, &QAbstractItemModel::layoutChanged, this, layOut);
    }
}

void MeasurementGrid::setSelectionModel(QItemSelectionModel* selectionModel) {
    columns_->setSelectionModel(selectionModel);
    QAbstractItemView::setSelectionModel(selectionModel);
}

void MeasurementGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void MeasurementGrid::reset() {
    QAbstractItemView::reset();
    scheduleDelayedItemsLayout();
}

int MeasurementGrid::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int MeasurementGrid::rowViewportPosition(int row) const {
    return gridPixels(static_cast<qint64>(row) * rowHeight_ - offset_);
}

int MeasurementGrid::rowAt(int y) const {
    if (y < 0 || rowHeight_ <= 0)
        return -1;
    const qint64 row = (y + offset_) / rowHeight_;
    return row < rowCount() ? static_cast<int>(row) : -1;
}

// --- Following the newest record ---------------------------------------------------------------

void MeasurementGrid::rowsArrived() {
    if (following_)
        showNewest();
}

void MeasurementGrid::shownAnew() {
    // A loaded file or an emptied table: whatever the user looked at is gone.
    following_ = true;
    showNewest();
}

void MeasurementGrid::showNewest() {
    const int last = model_.rowCount() - 1;
    if (last < 0 || model() != &model_)
        return;
    showingNewest_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(
        model_.index(last, column),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToBottom();
    showingNewest_ = false;
}

void MeasurementGrid::currentRowMoved(const QModelIndex& current) {
    model_.setCurrentRow(current.isValid() ? current.row() : -1);
    if (!showingNewest_)
        following_ = current.isValid() && current.row() == model_.rowCount() - 1;
}

void MeasurementGrid::scrollBarMoved() {
    // The action has moved the slider but not yet the value.
    const QScrollBar* bar = verticalScrollBar();
    following_ = bar->sliderPosition() >= bar->maximum();
}

}  // namespace irx::app
