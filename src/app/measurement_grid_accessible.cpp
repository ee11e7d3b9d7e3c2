/*
 * Answers an accessibility client's questions about the grid from the live model, view geometry
 * and selection. The factory at the end wraps a grid in a table object, which makes cell objects
 * when they are asked for, registers them with QAccessible and keeps their ids by position. A cell
 * holds a row and a column and goes back to the grid for its text, rectangle and state. Positions
 * lose their meaning when the model changes, so the table drops its cells then, and also when it
 * is destroyed.
 */
#include "app/measurement_grid_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include "app/measurement_grid.h"

namespace irx::app {
namespace {

class GridAccessible;

// One cell; made when asked for and kept by the table until the model changes.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    CellAccessible(GridAccessible& table, MeasurementGrid& grid, int row, int column)
        : table_(table), grid_(&grid), row_(row), column_(column) {}

    // The position is tested against the model as it is now: a cell made for row 9 turns invalid
    // once the table has shrunk to 9 rows, which end at row 8. Its text and rectangle then come
    // back empty.
    bool isValid() const override {
        return grid_ && grid_->model() && row_ < grid_->model()->rowCount() &&
               column_ < grid_->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return grid_->model()->index(row_, column_).data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect cell = grid_->visualRect(grid_->model()->index(row_, column_));
        return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = isSelected();
        // A row scrolled out of view still has a rectangle, but one outside the viewport, and a
        // hidden column has an empty one. Neither intersects the viewport, so both are reported
        // invisible.
        const QRect shown =
            grid_ ? grid_->visualRect(grid_->model()->index(row_, column_)) : QRect();
        state.invisible = !grid_ || !grid_->viewport()->rect().intersects(shown);
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the base comes before the pointer turns into void*: with two base classes
        // the table cell part lies at another address than the object, and the caller casts
        // straight back to that part.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return grid_ && grid_->selectionModel() &&
               grid_->selectionModel()->isSelected(grid_->model()->index(row_, column_));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

  private:
    // A plain reference is enough because the table deletes its cells in its own destructor. The
    // grid is a widget that can go first, so it is held by a pointer that then turns null.
    GridAccessible& table_;
    QPointer<MeasurementGrid> grid_;
    int row_;
    int column_;
};

class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit GridAccessible(MeasurementGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override { forgetCells(); }

    MeasurementGrid* grid() const { return static_cast<MeasurementGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cells, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    // Undoes the numbering by rows: with 6 columns, index 14 is row 14 / 6 = 2 and column 14 % 6 =
    // 2, and indexOfChild gives 2 * 6 + 2 = 14 again.
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* cell = dynamic_cast<const CellAccessible*>(child))
            return cell->rowIndex() * columnCount() + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        // The key is the cell's number row by row, in 64 bits so that a large table cannot
        // overflow it. It contains the column count, so keys stay distinct only while that count
        // is unchanged.
        const qint64 key = static_cast<qint64>(row) * columnCount() + column;
        auto found = cells_.constFind(key);
        if (found == cells_.constEnd()) {
            auto* cell =
                new CellAccessible(const_cast<GridAccessible&>(*this), *grid(), row, column);
            // Registering hands the object over to QAccessible, which owns it from then on. The
            // table keeps the id alone and has to delete the cell through it, as forgetCells does.
            found = cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        }
        return QAccessible::accessibleInterface(*found);
    }
    int selectedCellCount() const override { return static_cast<int>(selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selected())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override {
        return grid()->model() ? grid()->model()->columnCount() : 0;
    }
    int rowCount() const override { return grid()->model() ? grid()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (grid()->selectionModel()) {
            for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return grid()->selectionModel() && grid()->selectionModel()->isRowSelected(row, {});
    }
    // The grid selects one whole row at a time, as the user does.
    bool selectRow(int row) override {
        if (row < 0 || row >= rowCount())
            return false;
        // Setting the view's current index selects the row and also lets currentRowMoved learn of
        // the move: going to the last row makes the grid follow new records again, going to an
        // older one stops it.
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        if (!isRowSelected(row))
            return false;
        // Clearing everything drops just this row, as the grid is in single-selection mode. The
        // current index stays where it is, so the grid's current row does not change.
        grid()->selectionModel()->clearSelection();
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Rows added, removed or the table shown anew: the cells made so far may stand elsewhere now.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

  private:
    QModelIndexList selected() const {
        return grid()->selectionModel() ? grid()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }
    void forgetCells() {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<qint64, QAccessible::Id> cells_;
};

// Defined after the table class because turning its reference into an interface pointer needs the
// complete type.
QAccessibleInterface* CellAccessible::parent() const {
    return &table_;
}

QAccessibleInterface* CellAccessible::table() const {
    return &table_;
}

}  // namespace

QAccessibleInterface* measurementGridAccessible(const QString& className, QObject* object) {
    // QAccessible asks with the names of the object's class and its bases in turn; a null answer
    // leaves other objects to other factories.
    if (className != QLatin1String(MeasurementGrid::staticMetaObject.className()))
        return nullptr;
    auto* grid = qobject_cast<MeasurementGrid*>(object);
    return grid ? new GridAccessible(grid) : nullptr;
}

}  // namespace irx::app
