/*
 * Shows a window of the source model's rows through a vertical header and paints the corner as a
 * lone header section. Once setSource() has given the rows to read, show() places the window, and
 * headerData() adds first_ to a section to reach its source row. Changes travel the other way:
 * sourceHeaderChanged() subtracts first_ and passes on what falls within the window.
 */
#include "app/measurement_grid_headers.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace irx::app {

IndicatorColumn::IndicatorColumn(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(kWidth);
}

GridCorner::GridCorner(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void GridCorner::paintEvent(QPaintEvent*) {
    QStyleOptionHeader option;
    option.initFrom(this);
    QStyle::State state = QStyle::State_None;
    if (isEnabled())
        state |= QStyle::State_Enabled;
    if (isActiveWindow())
        state |= QStyle::State_Active;
    if (isDown())
        state |= QStyle::State_Sunken;
    option.state = state;
    option.rect = rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

void RowsInView::setSource(QAbstractItemModel* source) {
    // Without this, a replaced source would go on reporting its header changes here.
    disconnect(headerChanges_);
    source_ = source;
    if (source_) {
        headerChanges_ = connect(source_, &QAbstractItemModel::headerDataChanged, this,
                                 &RowsInView::sourceHeaderChanged);
    }
}

void RowsInView::show(int first, int count) {
    const bool moved = first != first_;
    // Set before rows are inserted or removed, so that a header reading them in answer gets the
    // new rows.
    first_ = first;
    if (count > count_) {
        beginInsertRows({}, count_, count - 1);
        count_ = count;
        endInsertRows();
    } else if (count < count_) {
        beginRemoveRows({}, count, count_ - 1);
        count_ = count;
        endRemoveRows();
    }
    // The same sections now stand for other rows, which no insert or removal tells the header.
    if (moved && count_ > 0)
        emit headerDataChanged(Qt::Vertical, 0, count_ - 1);
}

int RowsInView::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int RowsInView::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant RowsInView::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Vertical || !source_)
        return {};
    return source_->headerData(first_ + section, Qt::Vertical, role);
}

void RowsInView::sourceHeaderChanged(Qt::Orientation orientation, int first, int last) {
    if (orientation != Qt::Vertical)
        return;
    const int from = std::max(first - first_, 0);
    // With first_ 10 and count_ 5, a change of rows 8 to 12 becomes sections 0 to 2; rows 20 to 21
    // give 10 to 4 and are dropped.
    const int to = std::min(last - first_, count_ - 1);
    if (from <= to)
        emit headerDataChanged(Qt::Vertical, from, to);
}

}  // namespace irx::app
