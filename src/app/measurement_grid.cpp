#include "app/measurement_grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "recording/measurement_model.h"

namespace irx::app {

using recording::MeasurementModel;

namespace {

constexpr int kIndicatorWidth = 12;

// The indicator column. Its width is fixed, and so is its size hint: the stock one measures the
// marker of the first and the last hundred rows whenever the grid lays itself out, which every
// insert and every move of the current row asks for.
class IndicatorColumn final : public QHeaderView {
  public:
    explicit IndicatorColumn(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(kIndicatorWidth);
    }
    QSize sizeHint() const override { return {kIndicatorWidth, defaultSectionSize()}; }
};

}  // namespace

MeasurementGrid::MeasurementGrid(MeasurementModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("DBGrid1"));
    setVerticalHeader(new IndicatorColumn(this));
    setModel(&model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move in the grid; Tab goes on to the window's next control.
    setTabKeyNavigation(false);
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

    // Every row as high as the cell font asks, never sized to its contents.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont).height() + 6);

    connect(&model, &QAbstractItemModel::rowsInserted, this, &MeasurementGrid::rowsArrived);
    connect(&model, &QAbstractItemModel::modelReset, this, &MeasurementGrid::shownAnew);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MeasurementGrid::currentRowMoved);
    // Only the user's own moves of the scroll bar trigger actions; range changes do not.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &MeasurementGrid::scrollBarMoved);
    showNewest();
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
