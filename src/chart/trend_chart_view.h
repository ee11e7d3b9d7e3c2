#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <functional>

#include "chart/axis_scales.h"
#include "chart/paging_rules.h"
#include "chart/reading_points.h"

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QMenu;
class QScatterSeries;
class QValueAxis;

namespace irx::chart {

// What a page puts into the series: the resistances (the area and the line hold the same), the
// voltages, and the overload markers of each, already placed where they are drawn.
struct SeriesPoints {
    QList<QPointF> ohms;
    QList<QPointF> volts;
    QList<QPointF> ohmOverloads;
    QList<QPointF> voltOverloads;
};

// The view of a page: the record numbers it spans and the scales of its readings.
struct PageView {
    AxisRange horizontal{1, kStartPointsPerPage};
    OhmScale ohms = kDefaultOhmScale;
    VoltScale volts = kDefaultVoltScale;
    bool showVolts = false;  // the volt axis takes room only when the page has voltages

    bool operator==(const PageView&) const = default;
};

// The trend chart `Chtshow`: a 2-D chart without legend on a silver-to-white panel with a white
// back wall. Resistances go on a logarithmic axis on the left, labelled with the meter's decades,
// drawn by the area series `Series2` (index 0) or the line series `Series1` (index 1); voltages
// have a linear axis of their own on the right and a line of their own beside either. An
// overload is a marker at the top of its axis.
//
// The mouse zooms by dragging a rectangle with the left button and pans by dragging with the
// right. That view stays while the page's readings change; a right click without a drag opens
// a menu that puts the page's view back or saves the chart. Resting the mouse on a point shows
// what the point hint gives for it.
class TrendChartView : public QChartView {
    Q_OBJECT
  public:
    // The hint for a point drawn in the series of `kind`; an empty text shows none.
    using PointHint = std::function<QString(PointKind kind, QPointF point)>;

    explicit TrendChartView(QWidget* parent = nullptr);

    QAreaSeries* Series2() const { return series2_; }
    QLineSeries* Series1() const { return series1_; }
    QLineSeries* voltSeries() const { return volts_; }
    QScatterSeries* ohmOverloads() const { return ohmOverloads_; }
    QScatterSeries* voltOverloads() const { return voltOverloads_; }
    QValueAxis* horizontalAxis() const { return axisX_; }
    QLogValueAxis* ohmAxis() const { return axisOhm_; }
    // The decade labels beside the ohm axis, which a logarithmic axis cannot write itself.
    QCategoryAxis* ohmLabels() const { return ohmLabels_; }
    QValueAxis* voltAxis() const { return axisVolt_; }

    // Makes the ohm series at index (0 area, 1 line) the only one of the two shown; the volt
    // line and the markers stay. Another index throws std::out_of_range.
    void showSeries(int index);
    // The resistances drawn, the same in the area and the line.
    QList<QPointF> points() const;
    void appendPoints(const SeriesPoints& points);
    void replacePoints(const SeriesPoints& points);

    // The page's view. It is shown at once unless the user has zoomed or panned; then it is kept
    // for restorePageView.
    void setPageView(const PageView& view);
    const PageView& pageView() const { return page_; }
    bool userView() const { return userView_; }
    // Undoes any zoom or pan and shows the page's view.
    void restorePageView();

    QMenu* contextMenu() const { return menu_; }
    void setPointHint(PointHint hint) { hint_ = std::move(hint); }
    // The hint for the drawn point nearest `position` in the viewport, if one lies within a few
    // pixels of it; empty otherwise.
    QString hintAt(QPointF position) const;

    // The chart as drawn now at its present size, without the tool controls over it, on white.
    QImage chartImage();
    // The same drawing onto any painter (an SVG generator), scaled into `target`.
    void paintChart(QPainter& painter, const QRectF& target);

  signals:
    // The user chose "Reset zoom" (the view is back to the page's already).
    void pageViewRestored();
    void saveAsChosen();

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
    void setUpMenu();
    void applyPageView();
    void rangeChanged();
    void keepTickSpacingReadable(qreal min, qreal max);
    void followOhmRange(qreal min, qreal max);
    void updateAreaFloor();

    QLineSeries* areaLine_ = nullptr;   // the upper line of Series2, which holds its points
    QLineSeries* areaFloor_ = nullptr;  // its lower line, along the bottom of the ohm axis
    QAreaSeries* series2_ = nullptr;
    QLineSeries* series1_ = nullptr;
    QLineSeries* volts_ = nullptr;
    QScatterSeries* ohmOverloads_ = nullptr;
    QScatterSeries* voltOverloads_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QLogValueAxis* axisOhm_ = nullptr;
    QCategoryAxis* ohmLabels_ = nullptr;
    QValueAxis* axisVolt_ = nullptr;
    QMenu* menu_ = nullptr;
    PointHint hint_;

    PageView page_;
    bool userView_ = false;  // the user zoomed or panned since the page's view was last shown
    bool applying_ = false;  // range changes are the program's own
    QPointF panFrom_;
    bool panning_ = false;
    bool panned_ = false;
};

}  // namespace irx::chart
