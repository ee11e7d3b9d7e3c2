#pragma once

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QTimer>
#include <vector>

class QHeaderView;
class QItemSelectionModel;

namespace irx::recording {
class MeasurementModel;
}

namespace irx::app {

class GridCorner;
class RowsInView;

// DBGrid1: the read-only grid of the measurement table. Six centred columns at their widths,
// titles in Arial 12 px, cells in Arial 11 px, movable and resizable columns, an indicator column
// marking the current record, whole-row selection, a fixed row height.
//
// It looks and behaves as a QTableView of the table would, but keeps nothing per row: every row
// is as high as the others, so where a row lies is arithmetic, and the indicator column is a
// header over the rows in view alone. (A QTableView's row header keeps eight bytes a row, 80 MB
// for a table at the record limit.) It scrolls a row at a time.
//
// The grid follows the newest record while the user is at the bottom: each batch of new rows
// moves the current row to the newest and scrolls to it. Once the user scrolls up or selects an
// older row the grid stays where they are, selection included, until they scroll to the end or
// select the last row again. The indicator column marks the row the grid is on, so it stays with
// the row the user holds rather than jumping to a record out of view.
class MeasurementGrid : public QAbstractItemView {
    Q_OBJECT
  public:
    MeasurementGrid(recording::MeasurementModel& model, QWidget* parent = nullptr);
    ~MeasurementGrid() override;

    // The column titles in the order the user arranged the columns.
    QStringList visualColumnTitles() const;

    // Whether the next new rows move the grid to the newest one.
    bool isFollowing() const { return following_; }

    // The column titles, and the indicator column beside the rows in view.
    QHeaderView* horizontalHeader() const { return columns_; }
    QHeaderView* verticalHeader() const { return indicator_; }
    int rowHeight() const { return rowHeight_; }
    // The row at `y` in the viewport, -1 for none.
    int rowAt(int y) const;
    int rowViewportPosition(int row) const;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForColumn(int column) const override;
    void reset() override;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QModelIndexList selectedIndexes() const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    QSize viewportSizeHint() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

  private:
    void setUpColumns();
    void paintCells(QPainter& painter, QRect dirty, QStyleOptionViewItem option,
                    std::vector<bool>& drawn, QPoint firstCell, int columnsInView);
    void paintGridLines(QPainter& painter, QRect dirty, int top, int bottom, int left,
                        int right) const;
    void drawCell(QPainter& painter, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;
    void selectRow(int row);
    void resizeColumnToContents(int column);
    void placeColumnsAtBar();
    int rowCount() const;
    void followRowsInView();
    void followColumnBar();
    void followRowBar();

    void rowsArrived();
    void shownAnew();
    void showNewest();
    void currentRowMoved(const QModelIndex& current);
    void scrollBarMoved();

    recording::MeasurementModel& model_;
    QHeaderView* columns_;
    QHeaderView* indicator_;
    RowsInView* rowsInView_;
    QItemSelectionModel* indicatorSelection_;
    GridCorner* corner_;
    int rowHeight_ = 0;
    // How far down the rows are scrolled, in pixels: a row at a time, and at the end as far as
    // puts the last row at the bottom.
    qint64 offset_ = 0;
    bool inGeometries_ = false;
    QPersistentModelIndex hover_;
    QTimer columnsChanged_;
    QMetaObject::Connection rowsRemoved_;
    QMetaObject::Connection layoutChanged_;

    bool following_ = true;
    bool showingNewest_ = false;  // the grid itself moves its current row and view
};

}  // namespace irx::app
