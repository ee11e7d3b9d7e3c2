// The grid's keys, selection and column sizes, as a table view's.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

#include "app/measurement_grid.h"
#include "app/measurement_grid_headers.h"

namespace irx::app {

// Works in visual columns, as the keys move on the screen, and turns the result into a logical
// column only for the index returned. Hidden columns are passed over. The page moves return early,
// as they keep the logical column they started from.
QModelIndex MeasurementGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int bottom = rowCount() - 1;
    // Ends on the last shown column, or on -1 when all are hidden, which leaves nowhere to go.
    int right = columns_->count() - 1;
    while (right >= 0 && columns_->isSectionHidden(columns_->logicalIndex(right)))
        --right;
    if (bottom < 0 || right < 0)
        return {};
    auto shown = [this](int visualColumn) {
        return !columns_->isSectionHidden(columns_->logicalIndex(visualColumn));
    };
    const QModelIndex current = currentIndex();
    // With no current cell, whatever the key, the first shown cell of the top row is taken.
    if (!current.isValid()) {
        int column = 0;
        while (column < right && !shown(column))
            ++column;
        return model()->index(0, columns_->logicalIndex(column), rootIndex());
    }

    int row = current.row();
    int column = columns_->visualIndex(current.column());
    switch (action) {
        case MoveUp:
            if (row > 0)
                --row;
            break;
        case MoveDown:
            if (row < bottom)
                ++row;
            break;
        case MovePrevious:
        case MoveLeft: {
            // Previous goes on to the end of the row above, and from the first row to the last.
            const int fromRow = row, fromColumn = column;
            // With column 1 hidden, a step left from 2 passes 1 and stops at 0. Previous wraps
            // straight to right, which is a shown column, so the loop ends there.
            do {
                --column;
                if (column < 0 && action == MovePrevious) {
                    column = right;
                    row = row == 0 ? bottom : row - 1;
                }
            } while (column >= 0 && !shown(column) && !(row == fromRow && column == fromColumn));
            // Only MoveLeft gets here with a negative column: nothing is shown further left, so
            // the cell stays as it was.
            if (column < 0)
                column = fromColumn;
            break;
        }
        case MoveNext:
        case MoveRight: {
            const int fromRow = row, fromColumn = column;
            // Next wraps to column 0, which may itself be hidden; the loop then goes on to the
            // first shown column of the new row.
            do {
                ++column;
                if (column > right && action == MoveNext) {
                    column = 0;
                    row = row == bottom ? 0 : row + 1;
                }
            } while (column <= right && !shown(column) &&
                     !(row == fromRow && column == fromColumn));
            if (column > right)
                column = fromColumn;
            break;
        }
        case MoveHome:
            column = 0;
            while (column < right && !shown(column))
                ++column;
            if (modifiers & Qt::ControlModifier)
                row = 0;
            break;
        case MoveEnd:
            // No search is needed here, as right already is the last shown column.
            column = right;
            if (modifiers & Qt::ControlModifier)
                row = bottom;
            break;
        case MovePageUp: {
            // Measured in pixels from the current cell's far edge, so a page is as many rows as
            // fit the viewport. No row there counts as past the top and gives row 0; MovePageDown
            // does the same with the last row.
            const int above = rowAt(visualRect(current).bottom() - viewport()->height());
            return model()->index(above == -1 ? 0 : above, current.column(), rootIndex());
        }
        case MovePageDown: {
            const int below = rowAt(visualRect(current).top() + viewport()->height());
            return model()->index(below == -1 ? bottom : below, current.column(), rootIndex());
        }
    }
    return model()->index(row, columns_->logicalIndex(column), rootIndex());
}

// A drag may run up or to the left, so the corners are sorted before cells are looked up. If
// either corner lies on no cell, the selection is left as it is.
void MeasurementGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QModelIndex topLeft =
        indexAt({std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())});
    const QModelIndex bottomRight =
        indexAt({std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())});
    if (!selectionModel() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    QItemSelection selection;
    // Neighbours on the screen need not be neighbours in the model once columns have moved. With
    // model columns shown in the order 2, 0, 1, a drag over the first two must select 2 and 0; one
    // range from 0 to 2 would take in column 1 too. Hence one range for each column.
    if (columns_->sectionsMoved()) {
        // The columns between the two on the screen, whatever their order in the model.
        int left = columns_->visualIndex(topLeft.column());
        int right = columns_->visualIndex(bottomRight.column());
        if (left > right)
            std::swap(left, right);
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns_->logicalIndex(visual);
            selection.append({model()->index(topLeft.row(), column, rootIndex()),
                              model()->index(bottomRight.row(), column, rootIndex())});
        }
    } else {
        const QItemSelectionRange range(topLeft, bottomRight);
        // A range with nothing selectable in it is left out, but the command below is still
        // carried out, so one that clears still clears.
        if (!range.isEmpty())
            selection.append(range);
    }
    selectionModel()->select(selection, command);
}

void MeasurementGrid::selectRow(int row) {
    // As a table view selects the row of a section pressed in its row header.
    if (row < 0 || row >= rowCount() || !selectionModel())
        return;
    // The current cell goes to the column at the left edge of the view, which need not be column 0
    // when the grid is scrolled or its columns have moved.
    const QModelIndex index = model()->index(row, columns_->logicalIndexAt(0), rootIndex());
    const QItemSelectionModel::SelectionFlags command = selectionCommand(index);
    // NoUpdate moves only the current cell. The selection changes in the next call, where Rows
    // widens the single index to its whole row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(index, index), command | QItemSelectionModel::Rows);
}

QRegion MeasurementGrid::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect inView = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        // Ranges under another parent have no place in this grid, and invalid ones have no cells.
        if (range.parent() != rootIndex() || !range.isValid())
            continue;
        const int top = rowViewportPosition(range.top());
        const int bottom = rowViewportPosition(range.bottom()) + rowHeight_;
        if (columns_->sectionsMoved()) {
            // Moved columns can lie apart on the screen, so each gets its own rectangle. A hidden
            // one has size 0 and adds nothing.
            for (int c = range.left(); c <= range.right(); ++c) {
                const QRect rect(columns_->sectionViewportPosition(c), top,
                                 columns_->sectionSize(c), bottom - top);
                if (inView.intersects(rect))
                    region += rect;
            }
            continue;
        }
        const int left = columns_->sectionViewportPosition(range.left());
        const int right =
            columns_->sectionViewportPosition(range.right()) + columns_->sectionSize(range.right());
        // A QRect made of two points includes both, hence the 1 taken off; the grid line comes off
        // as well. Edges at 0 and 100 give pixels 0 to 98.
        const QRect rect(QPoint(left, top), QPoint(right - 1 - kGridLine, bottom - 1 - kGridLine));
        if (inView.intersects(rect))
            region += rect;
    }
    return region;
}

QModelIndexList MeasurementGrid::selectedIndexes() const {
    QModelIndexList shown;
    if (!selectionModel())
        return shown;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        // Cells can be selected while their row or column is hidden. They stay in the selection
        // model but are left out here, so callers get only shown cells.
        if (!isIndexHidden(index) && index.parent() == rootIndex())
            shown.append(index);
    }
    return shown;
}

void MeasurementGrid::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    followRowsInView();
}

int MeasurementGrid::sizeHintForColumn(int column) const {
    // The widest of the rows in view and, up to the header's precision, of those around them.
    if (!model())
        return -1;
    ensurePolished();
    const int rows = rowCount();
    // A precision of -1 never equals the count, so every row is measured; 1000 stops after a
    // thousand rows.
    const int most = columns_->resizeContentsPrecision();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    int counted = 0;
    auto measure = [&](int row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
        ++counted;
    };
    int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height());
    // A hidden grid may not have its final height yet, and -1 means the rows end above the
    // viewport's bottom edge. Either way the range runs to the last row; with no rows it is empty.
    if (!isVisible() || last == -1)
        last = rows - 1;
    for (int row = first; row <= last && counted != most; ++row)
        measure(row);
    // Goes outwards from the rows in view, taking one above on an odd count and one below on an
    // even count, until one side runs out. With 10 rows and 4 to 6 measured, the order is 3, 7, 2,
    // 8, 1, 9, 0.
    for (--first, ++last; counted != most && (first >= 0 || last < rows);) {
        if ((counted % 2 != 0 && first >= 0) || last >= rows) {
            measure(first--);
        } else {
            measure(last++);
        }
    }
    // The delegate's width leaves out the grid line, which takes a pixel of the section.
    return widest + kGridLine;
}

void MeasurementGrid::resizeColumnToContents(int column) {
    // The header's caption has to fit as well as the cells. Without a model the cells' hint is -1
    // and the caption decides.
    columns_->resizeSection(column,
                            std::max(sizeHintForColumn(column), columns_->sectionSizeHint(column)));
}

}  // namespace irx::app
