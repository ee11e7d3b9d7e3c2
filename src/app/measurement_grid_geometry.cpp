// Where the grid's rows and columns lie, and how it scrolls: a row at a time, as a table view
// with a fixed row height would.
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "app/measurement_grid.h"
#include "app/measurement_grid_headers.h"

namespace irx::app {

// Used when the number of columns has changed, before updateGeometries sets the bar's new range.
// The value is taken as it is, without followColumnBar's rule for the end of the bar, because the
// maximum may still belong to the old columns.
void MeasurementGrid::placeColumnsAtBar() {
    if (horizontalScrollMode() == ScrollPerItem) {
        columns_->setOffsetToSectionPosition(horizontalScrollBar()->value());
    } else {
        columns_->setOffset(horizontalScrollBar()->value());
    }
}

// As a table view's headers follow its scroll bars: a whole column or row at a time, and at the
// end of a bar as far as puts the last one at the edge.
void MeasurementGrid::followColumnBar() {
    const QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() != ScrollPerItem) {
        columns_->setOffset(bar->value());
    } else if (bar->maximum() > 0 && bar->value() == bar->maximum()) {
        columns_->setOffsetToLastSection();
    } else {
        columns_->setOffsetToSectionPosition(bar->value());
    }
}

void MeasurementGrid::followRowBar() {
    const QScrollBar* bar = verticalScrollBar();
    // At the bar's end the offset is counted from the bottom, so that the last row ends at the
    // lower edge. With 100 rows of 20 px in a viewport of 250 px the bar runs to 88: value 10
    // gives 200, but 88 gives 2000 - 250 = 1750, not 1760. A maximum of 0 means there is nothing
    // to scroll and must not count as the end.
    const qint64 offset = bar->maximum() > 0 && bar->value() == bar->maximum()
                              ? static_cast<qint64>(rowCount()) * rowHeight_ - viewport()->height()
                              : static_cast<qint64>(bar->value()) * rowHeight_;
    offset_ = std::max<qint64>(offset, 0);
}

void MeasurementGrid::updateGeometries() {
    // Setting the margins and header geometry below can lead back here, as the titles'
    // geometriesChanged is connected to this method; the flag ends such a nested call at once.
    if (inGeometries_)
        return;
    inGeometries_ = true;

    int width = 0;
    if (!indicator_->isHidden()) {
        width = std::max(indicator_->minimumWidth(), indicator_->sizeHint().width());
        width = std::min(width, indicator_->maximumWidth());
    }
    int height = 0;
    if (!columns_->isHidden()) {
        height = std::max(columns_->minimumHeight(), columns_->sizeHint().height());
        height = std::min(height, columns_->maximumHeight());
    }
    // The margins come first because they move and shrink the viewport, and the headers are placed
    // against its new geometry.
    setViewportMargins(width, height, 0, 0);

    const QRect shown = viewport()->geometry();
    indicator_->setGeometry(shown.left() - width, shown.top(), width, shown.height());
    if (indicator_->isHidden())
        QMetaObject::invokeMethod(indicator_, "updateGeometries");
    columns_->setGeometry(shown.left(), shown.top() - height, shown.width(), height);
    if (columns_->isHidden())
        QMetaObject::invokeMethod(columns_, "updateGeometries");
    corner_->setHidden(columns_->isHidden() || indicator_->isHidden());
    if (!corner_->isHidden())
        corner_->setGeometry(shown.left() - width, shown.top() - height, width, height);

    // The scroll bars as a table view sets them: the viewport without them where everything fits.
    QSize room = viewport()->size();
    // The viewport's size with no scroll bars. If all columns and rows fit in it, the ranges are
    // worked out from it, so that a bar now shown cannot keep itself needed by the space it takes.
    const QSize most = maximumViewportSize();
    const int rows = rowCount();
    if (most.width() >= columns_->length() &&
        most.height() >= static_cast<qint64>(rows) * rowHeight_) {
        room = most;
    }

    // Counts the whole columns that fit at the right-hand end, which is what stays in view at the
    // bar's maximum. With widths of 100, 80 and 60 in a room of 150, 60 and 140 fit and 240 does
    // not, so two columns fit and the bar runs from 0 to 1.
    int columnsInView = 0;
    for (int fill = 0, visual = columns_->count() - 1; visual >= 0; --visual) {
        const int logical = columns_->logicalIndex(visual);
        if (columns_->isSectionHidden(logical))
            continue;
        fill += columns_->sectionSize(logical);
        if (fill > room.width())
            break;
        ++columnsInView;
    }
    columnsInView = std::max(columnsInView, 1);
    if (horizontalScrollMode() == ScrollPerItem) {
        const int shownColumns = columns_->count() - columns_->hiddenSectionCount();
        horizontalScrollBar()->setRange(0, shownColumns - columnsInView);
        horizontalScrollBar()->setPageStep(columnsInView);
        if (columnsInView >= shownColumns)
            columns_->setOffset(0);
        horizontalScrollBar()->setSingleStep(1);
    } else {
        horizontalScrollBar()->setPageStep(room.width());
        horizontalScrollBar()->setRange(0, columns_->length() - room.width());
        horizontalScrollBar()->setSingleStep(std::max(room.width() / (columnsInView + 1), 2));
    }

    // Only whole rows count: 250 / 20 gives 12, so 100 rows give a range of 0 to 88. An empty
    // table counts as one row in view, and the bar raises the resulting maximum of -1 to 0.
    const int rowsInView =
        std::clamp(rowHeight_ > 0 ? room.height() / rowHeight_ : 0, 1, std::max(rows, 1));
    verticalScrollBar()->setRange(0, rows - rowsInView);
    verticalScrollBar()->setPageStep(rowsInView);
    verticalScrollBar()->setSingleStep(1);
    // The offset can change while the bar's value stands still, and then no scrolling repaints the
    // cells. At the end of 100 rows, a viewport shrunk from 250 to 245 px still holds 12 whole
    // rows and leaves the value at 88, but the offset goes from 1750 to 1755.
    const qint64 offset = offset_;
    followRowBar();
    if (offset != offset_)
        viewport()->update();
    followRowsInView();

    inGeometries_ = false;
    QAbstractItemView::updateGeometries();
}

void MeasurementGrid::followRowsInView() {
    const int rows = rowCount();
    if (rowHeight_ <= 0)
        return;
    // The indicator column gets the rows in view, cut-off ones included, and one more on either
    // side where it exists. With 100 rows of 20 px, offset 1750 and height 250, top is 87 and
    // below is 100, so rows 86 to 99 are shown. The header's offset of 1750 - 1720 = 30 then puts
    // row 87 at -10, level with its cells.
    const qint64 top = offset_ / rowHeight_;
    const qint64 below = (offset_ + viewport()->height() + rowHeight_ - 1) / rowHeight_;
    const auto first = static_cast<int>(std::clamp<qint64>(top - 1, 0, rows));
    const auto end = static_cast<int>(std::clamp<qint64>(below + 1, first, rows));
    rowsInView_->show(first, end - first);
    indicator_->setOffset(gridPixels(offset_ - static_cast<qint64>(first) * rowHeight_));

    // The indicator column sees the selection of the rows it shows, as a table's row header does.
    QItemSelection selected;
    if (selectionModel()) {
        for (int row = first; row < end; ++row) {
            if (selectionModel()->isRowSelected(row, rootIndex())) {
                // Sections count from the first row handed over: row 90 is section 4 when first is
                // 86.
                const QModelIndex section = rowsInView_->index(row - first, 0);
                selected.select(section, section);
            }
        }
    }
    indicatorSelection_->select(selected, QItemSelectionModel::ClearAndSelect);
}

void MeasurementGrid::scrollContentsBy(int dx, int dy) {
    if (dx != 0) {
        const int old = columns_->offset();
        followColumnBar();
        if (horizontalScrollMode() == ScrollPerItem)
            dx = old - columns_->offset();
    }
    if (dy != 0) {
        const qint64 old = offset_;
        followRowBar();
        // The bar reports rows, but the contents move by pixels, and the last step can be short:
        // in the example of 100 rows, going from 87 to 88 moves the offset from 1740 to 1750, 10
        // px instead of 20.
        dy = gridPixels(old - offset_);
        followRowsInView();
    }
    QAbstractItemView::scrollContentsBy(dx, dy);
}

int MeasurementGrid::horizontalOffset() const {
    return columns_->offset();
}

int MeasurementGrid::verticalOffset() const {
    return gridPixels(offset_);
}

QSize MeasurementGrid::viewportSizeHint() const {
    return {(indicator_->isHidden() ? 0 : indicator_->width()) + columns_->length(),
            (columns_->isHidden() ? 0 : columns_->height()) +
                gridPixels(static_cast<qint64>(rowCount()) * rowHeight_)};
}

QRect MeasurementGrid::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isIndexHidden(index)) {
        return {};
    }
    // Rows that came or went leave a layout pending; it is carried out first so that the positions
    // read below fit the present rows.
    const_cast<MeasurementGrid*>(this)->executeDelayedItemsLayout();
    return {columns_->sectionViewportPosition(index.column()), rowViewportPosition(index.row()),
            columns_->sectionSize(index.column()) - kGridLine, rowHeight_ - kGridLine};
}

QModelIndex MeasurementGrid::indexAt(const QPoint& point) const {
    const_cast<MeasurementGrid*>(this)->executeDelayedItemsLayout();
    const int row = rowAt(point.y());
    const int column = columns_->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

bool MeasurementGrid::isIndexHidden(const QModelIndex& index) const {
    return columns_->isSectionHidden(index.column());
}

void MeasurementGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isIndexHidden(index)) {
        return;
    }
    // Across, as a table view does it.
    const int viewportWidth = viewport()->width();
    const int columnOffset = columns_->offset();
    const int columnPosition = columns_->sectionPosition(index.column());
    int visualColumn = columns_->visualIndex(index.column());
    const int cellWidth = columns_->sectionSize(index.column());
    if (horizontalScrollMode() == ScrollPerItem) {
        const bool beforeLeft = columnPosition - columnOffset < 0;
        const bool pastRight = columnPosition - columnOffset + cellWidth > viewportWidth;
        // Steps left from the wanted column while the widths still fit, to find the column to
        // start at. For the last of 100, 80 and 60 in 150 px, 60 + 80 fits and another 100 does
        // not, so the view starts at the second. A column cut off at the left alone skips this and
        // becomes the first itself.
        if (hint == PositionAtCenter || pastRight) {
            const int room = hint == PositionAtCenter ? viewportWidth / 2 : viewportWidth;
            for (int x = cellWidth; visualColumn > 0; --visualColumn) {
                x += columns_->sectionSize(columns_->logicalIndex(visualColumn - 1));
                if (x > room)
                    break;
            }
        }
        if (pastRight || hint == PositionAtCenter || beforeLeft) {
            // The bar counts visible columns only, so the hidden ones before the target are taken
            // off.
            int hidden = 0;
            for (int v = visualColumn - 1; v >= 0; --v)
                hidden += columns_->isSectionHidden(columns_->logicalIndex(v)) ? 1 : 0;
            horizontalScrollBar()->setValue(visualColumn - hidden);
        }
    } else if (hint == PositionAtCenter) {
        horizontalScrollBar()->setValue(columnPosition - (viewportWidth - cellWidth) / 2);
    } else if (columnPosition - columnOffset < 0 || cellWidth > viewportWidth) {
        horizontalScrollBar()->setValue(columnPosition);
    } else if (columnPosition - columnOffset + cellWidth > viewportWidth) {
        horizontalScrollBar()->setValue(columnPosition - viewportWidth + cellWidth);
    }

    // Down, a row at a time.
    const int viewportHeight = viewport()->height();
    // EnsureVisible turns into top or bottom depending on the edge the row crosses. A row already
    // whole in view keeps that hint and leaves the bar alone.
    const qint64 below = static_cast<qint64>(index.row()) * rowHeight_ - offset_;
    if (below < 0 || rowHeight_ > viewportHeight) {
        if (hint == EnsureVisible)
            hint = PositionAtTop;
    } else if (below + rowHeight_ > viewportHeight) {
        if (hint == EnsureVisible)
            hint = PositionAtBottom;
    }
    int row = index.row();
    // Steps up from the wanted row while the rows still fit, to find the one that must be on top.
    // For row 50 at the bottom, with 20 px rows in 250 px, y reaches 240 after 11 steps and 260 is
    // too much, so the bar goes to 39 and rows 39 to 50 are in view.
    if (hint == PositionAtBottom || hint == PositionAtCenter) {
        const int room = hint == PositionAtCenter ? viewportHeight / 2 : viewportHeight;
        for (int y = rowHeight_; row > 0; --row) {
            y += rowHeight_;
            if (y > room)
                break;
        }
    }
    if (hint == PositionAtBottom || hint == PositionAtCenter || hint == PositionAtTop)
        verticalScrollBar()->setValue(row);
    update(index);
}

}  // namespace irx::app
