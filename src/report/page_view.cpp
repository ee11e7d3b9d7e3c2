/*
 * Paints one report page into a scrollable viewport, deriving its size from the zoom and its
 * position from the scroll bars at each paint. Zoom, fit and resize changes all end in
 * updateScrollBars, which must run after the zoom is stored because it measures the page with it.
 * A fit mode stays in force across resizes until a zoom is set directly.
 */
#include "report/page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace irx::report {
namespace {

constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8;

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PageView::setReport(const DataReport* report) {
    report_ = report;
    page_ = 0;
    viewport()->update();
}

void PageView::setPage(std::size_t index) {
    if (report_ == nullptr)
        return;
    // An index past the end shows the last page; the subtraction relies on a report having at
    // least one page.
    index = std::min(index, report_->pageCount() - 1);
    if (index == page_)
        return;
    page_ = index;
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void PageView::setZoom(qreal zoom) {
    // Leaves the fit mode even when the zoom turns out unchanged, so a later resize keeps this
    // zoom.
    fit_ = Fit::None;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(zoom_);
}

void PageView::setFit(Fit fit) {
    fit_ = fit;
    applyFit();
}

qreal PageView::pixelsPerMm() const {
    // 25.4 mm to the inch: at zoom 1 and 96 dpi this is about 3.78 pixels, so the A4 page measures
    // 794 by 1123.
    return zoom_ * viewport()->logicalDpiX() / 25.4;
}

QSize PageView::pageSize() const {
    const qreal u = pixelsPerMm();
    return {qRound(kPageWidthMm * u), qRound(kPageHeightMm * u)};
}

void PageView::applyFit() {
    if (fit_ == Fit::None)
        return;
    const qreal realWidth = kPageWidthMm * viewport()->logicalDpiX() / 25.4;
    const qreal realHeight = kPageHeightMm * viewport()->logicalDpiY() / 25.4;
    // Fitting to the width leaves room for the vertical scroll bar it will need.
    const int scrollBar = fit_ == Fit::PageWidth ? verticalScrollBar()->sizeHint().width() : 0;
    // At least 1, so that a viewport smaller than its gaps still gives a positive zoom to clamp.
    const qreal width = std::max(1, viewport()->width() - 2 * kGap - scrollBar);
    const qreal height = std::max(1, viewport()->height() - 2 * kGap);
    qreal zoom = width / realWidth;
    if (fit_ == Fit::WholePage)
        zoom = std::min(zoom, height / realHeight);
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
    if (changed)
        emit zoomChanged(zoom_);
}

void PageView::updateScrollBars() {
    const QSize page = pageSize();
    const QSize area = viewport()->size();
    // The gap counts on both sides: a page 794 wide in a view 600 wide scrolls from 0 to 794 + 24
    // - 600 = 218.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kGap - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * kGap - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fit_ == Fit::None) {
        updateScrollBars();
    } else {
        applyFit();
    }
}

void PageView::scrollContentsBy(int, int) {
    // Nothing is shifted: paintEvent reads the scroll bars' values, so the whole viewport is
    // painted anew.
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent* event) {
    if (report_ == nullptr)
        return;
    const QSize page = pageSize();
    const QSize area = viewport()->size();
    // A page smaller than the view is centred in it; a larger one scrolls.
    const int left = page.width() + 2 * kGap <= area.width()
                         ? (area.width() - page.width()) / 2
                         : kGap - horizontalScrollBar()->value();
    const int top = page.height() + 2 * kGap <= area.height() ? (area.height() - page.height()) / 2
                                                              : kGap - verticalScrollBar()->value();

    QPainter painter(viewport());
    // Set before the translation, since the event's region is in viewport coordinates.
    painter.setClipRegion(event->region());
    painter.fillRect(QRect(left + 3, top + 3, page.width(), page.height()), palette().shadow());
    painter.translate(left, top);
    // Intersecting keeps the event's region in force; replacing the clip would paint beyond it.
    painter.setClipRect(QRect(0, 0, page.width(), page.height()), Qt::IntersectClip);
    renderer_.paintPage(painter, report_->page(page_), pixelsPerMm());
    ++pagesPainted_;
}

}  // namespace irx::report
