// The grid's cells and lines, drawn as a table view draws its own.
#include <QHeaderView>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "app/measurement_grid.h"
#include "app/measurement_grid_headers.h"

namespace irx::app {

void MeasurementGrid::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    // Makes the style highlight the whole cell when selected, not just its text.
    option->showDecorationSelected = true;
}

bool MeasurementGrid::viewportEvent(QEvent* event) {
    // The cell under the mouse, for the styles that show it.
    switch (event->type()) {
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
            hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            break;
        case QEvent::HoverLeave:
            hover_ = QPersistentModelIndex();
            break;
        default:
            break;
    }
    // The event goes on to the base class in every case; hover_ is only noted on the way, for
    // drawCell() to compare with.
    return QAbstractItemView::viewportEvent(event);
}

void MeasurementGrid::mouseMoveEvent(QMouseEvent* event) {
    // Noted before the base class handles the move, so that any repaint it brings about marks the
    // new cell.
    hover_ = indexAt(event->position().toPoint());
    QAbstractItemView::mouseMoveEvent(event);
}

void MeasurementGrid::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const int rows = rowCount();
    if (columns_->count() == 0 || rows == 0 || !itemDelegate())
        return;

    // The rows and columns in view, and which of their cells are drawn: a cell in two of the
    // event's rectangles is drawn once.
    const int firstRow = std::max(rowAt(0), 0);
    // No row at the viewport's bottom edge means the rows end above it, so the last row is the
    // last in view. The columns below are treated alike.
    int lastRow = rowAt(viewport()->height());
    if (lastRow == -1)
        lastRow = rows - 1;
    int firstColumn = columns_->visualIndexAt(0);
    int lastColumn = columns_->visualIndexAt(columns_->width());
    if (firstColumn == -1)
        firstColumn = 0;
    if (lastColumn == -1)
        lastColumn = columns_->count() - 1;
    const auto columnsInView = static_cast<std::size_t>(lastColumn - firstColumn + 1);
    // One flag for each cell in view, row by row. With rows 5 to 7 and visual columns 1 to 4 there
    // are 12, and the cell at row 6, column 2 has flag (6 - 5) * 4 + 2 - 1 = 5. paintCells()
    // computes the same index.
    std::vector<bool> drawn(static_cast<std::size_t>(lastRow - firstRow + 1) * columnsInView);

    // The last pixels the cells cover, in viewport coordinates: a length of 300 scrolled by 50
    // ends at 249. A dirty rectangle wholly beyond them becomes invalid when cut and is skipped.
    const int right = columns_->length() - columns_->offset() - 1;
    const int bottom = rowViewportPosition(rows) - 1;
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), bottom));
        dirty.setRight(std::min(dirty.right(), right));
        if (!dirty.isValid())
            continue;
        paintCells(painter, dirty, option, drawn, {firstColumn, firstRow},
                   static_cast<int>(columnsInView));
    }
}

// Draws the cells under one dirty rectangle, then the lines over the same rows and columns. The
// option is taken by value, so the rect set for each cell stays within this call.
void MeasurementGrid::paintCells(QPainter& painter, QRect dirty, QStyleOptionViewItem option,
                                 std::vector<bool>& drawn, QPoint firstCell, int columnsInView) {
    int left = columns_->visualIndexAt(dirty.left());
    int right = columns_->visualIndexAt(dirty.right());
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns_->count() - 1;
    int bottom = rowAt(dirty.bottom());
    if (bottom == -1)
        bottom = rowCount() - 1;
    const int top = rowAt(dirty.top());
    if (top == -1 || top > bottom)
        return;
    for (int row = top; row <= bottom; ++row) {
        const int rowY = rowViewportPosition(row);
        for (int visual = left; visual <= right; ++visual) {
            const int bit = (row - firstCell.y()) * columnsInView + visual - firstCell.x();
            // The range is tested first, as the flag may only be read at an index inside the
            // vector.
            if (bit < 0 || static_cast<std::size_t>(bit) >= drawn.size() ||
                drawn[static_cast<std::size_t>(bit)]) {
                continue;
            }
            drawn[static_cast<std::size_t>(bit)] = true;
            const int column = columns_->logicalIndex(visual);
            if (columns_->isSectionHidden(column))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            if (!index.isValid())
                continue;
            // The section's last pixel on the right and at the bottom is left for the grid line,
            // so a section 80 wide and 20 high gives a cell of 79 by 19.
            option.rect = QRect(columns_->sectionViewportPosition(column), rowY,
                                columns_->sectionSize(column) - kGridLine, rowHeight_ - kGridLine);
            drawCell(painter, option, index);
        }
    }
    // Lines are drawn for each dirty rectangle, even where its cells were done with an earlier
    // one, as drawn keeps track of cells only.
    paintGridLines(painter, dirty, top, bottom, left, right);
}

void MeasurementGrid::paintGridLines(QPainter& painter, QRect dirty, int top, int bottom, int left,
                                     int right) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style hands the colour over as an int; the cast gives back its unsigned ARGB bits, alpha
    // included.
    const auto colour =
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    const QPen old = painter.pen();
    painter.setPen(QPen(QColor::fromRgba(colour), 1, Qt::SolidLine));
    for (int row = top; row <= bottom; ++row) {
        // A row at 40 with height 20 has its line at 59, just below the cell's last pixel at 58.
        const int y = rowViewportPosition(row) + rowHeight_ - kGridLine;
        painter.drawLine(dirty.left(), y, dirty.right(), y);
    }
    for (int visual = left; visual <= right; ++visual) {
        const int column = columns_->logicalIndex(visual);
        if (columns_->isSectionHidden(column))
            continue;
        const int x =
            columns_->sectionViewportPosition(column) + columns_->sectionSize(column) - kGridLine;
        painter.drawLine(x, dirty.top(), x, dirty.bottom());
    }
    // The same painter goes on to the cells of the next dirty rectangle, which must not inherit
    // the line pen.
    painter.setPen(old);
}

void MeasurementGrid::drawCell(QPainter& painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // A copy, so that the states added for this cell do not carry over to the next.
    QStyleOptionViewItem cell = option;
    if (selectionModel() && selectionModel()->isSelected(index))
        cell.state |= QStyle::State_Selected;
    if (index == hover_)
        cell.state |= QStyle::State_MouseOver;
    // Only an enabled grid looks at the item's own flag; in a disabled one the option already has
    // the disabled state for every cell.
    if (option.state & QStyle::State_Enabled) {
        QPalette::ColorGroup group = QPalette::Normal;
        if ((model()->flags(index) & Qt::ItemIsEnabled) == 0) {
            cell.state &= ~QStyle::State_Enabled;
            group = QPalette::Disabled;
        }
        cell.palette.setCurrentColorGroup(group);
    }
    // Keyboard focus may rest on the grid or on its viewport, and either one marks the current
    // cell.
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus()))
        cell.state |= QStyle::State_HasFocus;
    // The row's background goes first, since the delegate paints the cell's content over it.
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, cell, index);
}

}  // namespace irx::app
