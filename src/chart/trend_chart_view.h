#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

#include "chart/paging_rules.h"
#include "chart/vertical_scale.h"

class QAreaSeries;
class QLineSeries;
class QValueAxis;

namespace irx::chart {

// The trend chart `Chtshow`: a 2-D chart without legend on a silver-to-white panel with a white
// back wall, the area series `Series2` (index 0) and the line series `Series1` (index 1), a
// horizontal axis that shows one page and a vertical axis within -11000 to 11000. The mouse zooms
// by dragging a rectangle with the left button and pans by dragging with the right; a right click
// that does not drag puts the page's view back.
class TrendChartView : public QChartView {
    Q_OBJECT
  public:
    explicit TrendChartView(QWidget* parent = nullptr);

    QAreaSeries* Series2() const { return series2_; }
    QLineSeries* Series1() const { return series1_; }
    QValueAxis* horizontalAxis() const { return axisX_; }
    QValueAxis* verticalAxis() const { return axisY_; }

    // Makes the series at index (0 area, 1 line) the only visible one.
    void showSeries(int index);
    // The points drawn, the same in both series.
    QList<QPointF> points() const;
    void appendPoints(const QList<QPointF>& points);
    void replacePoints(const QList<QPointF>& points);

    // The page's ranges; undoes any zoom or pan.
    void showRange(AxisRange horizontal, VerticalScale vertical);
    AxisRange pageRange() const { return pageRange_; }
    VerticalScale pageScale() const { return pageScale_; }
    void restorePageView();

    // The chart as drawn now at its present size, without the tool controls over it, on white.
    QImage chartImage();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    void setUpChart();
    void setUpAxes();
    void setUpSeries();
    void keepTickSpacingReadable(qreal min, qreal max);

    QLineSeries* areaLine_ = nullptr;  // the upper line of Series2, which holds its points
    QAreaSeries* series2_ = nullptr;
    QLineSeries* series1_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    AxisRange pageRange_{1, kStartPointsPerPage};
    VerticalScale pageScale_ = kFullVerticalScale;
    QPointF panFrom_;
    bool panning_ = false;
    bool panned_ = false;
};

}  // namespace irx::chart
