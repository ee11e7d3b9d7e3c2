#pragma once

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <algorithm>
#include <limits>

// The parts of the measurement grid around its cells: the indicator column, the rows it shows
// and the corner button, each as a table view has its own.
namespace irx::app {

// The grid lines take the last pixel of each cell.
inline constexpr int kGridLine = 1;

// A position in pixels as the widgets take it; rows far out of view lie far out of it.
inline int gridPixels(qint64 position) {
    constexpr qint64 kFar = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(position, -kFar, kFar));
}

// The indicator column. Its width is fixed, and so is its size hint: the stock one measures the
// marker of the first and the last hundred rows whenever the grid lays itself out, which every
// insert and every move of the current row asks for.
class IndicatorColumn final : public QHeaderView {
  public:
    static constexpr int kWidth = 12;

    explicit IndicatorColumn(QWidget* parent);
    QSize sizeHint() const override { return {kWidth, defaultSectionSize()}; }
};

// The button in the corner between the headers, drawn as a table view draws its own.
class GridCorner final : public QAbstractButton {
  public:
    explicit GridCorner(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The rows the indicator column shows: those in view and one either side of them, so that each
// row's section is drawn as the first, a middle or the last one as it is among all rows. Section
// s is row first() + s of the grid's model.
class RowsInView final : public QAbstractTableModel {
  public:
    explicit RowsInView(QObject* parent) : QAbstractTableModel(parent) {}

    void setSource(QAbstractItemModel* source);
    int first() const { return first_; }
    // Shows rows [first, first + count).
    void show(int first, int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void sourceHeaderChanged(Qt::Orientation orientation, int first, int last);

    QAbstractItemModel* source_ = nullptr;
    QMetaObject::Connection headerChanges_;
    int first_ = 0;
    int count_ = 0;
};

}  // namespace irx::app
