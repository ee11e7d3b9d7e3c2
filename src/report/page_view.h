#pragma once

#include <QAbstractScrollArea>
#include <cstddef>

#include "report/report_renderer.h"

namespace irx::report {

// Shows one page of a report at a zoom, painted when the view needs it and never before, so a
// report of any length opens at once.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class Fit { None, PageWidth, WholePage };

    explicit PageView(QWidget* parent = nullptr);

    // The report stays the caller's and must outlive the view or be replaced first.
    void setReport(const DataReport* report);
    const DataReport* report() const { return report_; }

    void setPage(std::size_t index);
    std::size_t page() const { return page_; }

    // 1 shows the paper at its real size on the screen.
    void setZoom(qreal zoom);
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    qreal zoom() const { return zoom_; }

    // How many times a page was painted, for seeing that pages are painted on demand only.
    std::size_t pagesPainted() const { return pagesPainted_; }

  signals:
    void zoomChanged(qreal zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    qreal pixelsPerMm() const;
    QSize pageSize() const;
    void applyFit();
    void updateScrollBars();

    static constexpr int kGap = 12;  // grey border around the paper

    const DataReport* report_ = nullptr;
    std::size_t page_ = 0;
    Fit fit_ = Fit::PageWidth;
    qreal zoom_ = 1;
    std::size_t pagesPainted_ = 0;
    ReportRenderer renderer_;
};

}  // namespace irx::report
