#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <functional>
#include <memory>

#include "chart/axis_scales.h"
#include "chart/chart_pan.h"
#include "chart/chart_point_hints.h"
#include "chart/paging_rules.h"
#include "chart/reading_points.h"
#include "chart/trend_chart_series.h"

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QMenu;
class QScatterSeries;
class QValueAxis;

namespace irx::chart {

// The view of a page: the record numbers it spans and the scales of its readings.
struct PageScales {
    AxisRange horizontal{1, kStartPointsPerPage};
    OhmScale ohms = kDefaultOhmScale;
    VoltScale volts = kDefaultVoltScale;
    bool showVolts = false;  // the volt axis takes room only when the page has voltages

    bool operator==(const PageScales&) const = default;
};

// The trend chart `Chtshow`: a 2-D chart without legend on a silver-to-white panel with a white
// back wall. Resistances go on a logarithmic axis on the left, labelled with the meter's decades,
// drawn by the area series `Series2` (index 0) or the line series `Series1` (index 1); voltages
// have a linear axis of their own on the right and a line of their own beside either. A page's
// readings make several lines where a line breaks (an overload, another function); each line
// beyond the first has an area and a line series of its own, added after the others and kept
// for the next page, and a reading alone on its line is a dot. An overload is a marker inside
// the top of its axis.
//
// The mouse zooms by dragging a rectangle with the left button and pans by dragging with the
// right. That view stays while the page's readings change; a right click without a drag opens
// a menu that puts the page's view back or saves the chart. Resting the mouse on a point shows
// what the point hint gives for it.
//
// The view holds the axes and the menu; its look is in trend_chart_style, its series in
// TrendChartSeries, the point under the mouse in chart_point_hints, and the page's view against
// the user's zoom and pan in trend_chart_zoom.cpp with ChartPan.
class TrendChartView : public QChartView {
    Q_OBJECT
  public:
    // The hint for a point drawn in the series of `kind`; an empty text shows none.
    using PointHint = std::function<QString(PointKind kind, QPointF point)>;

    explicit TrendChartView(QWidget* parent = nullptr);

    // The first line's series; the chart's series 0 and 1.
    QAreaSeries* Series2() const { return series_->firstArea(); }
    QLineSeries* Series1() const { return series_->firstLine(); }
    QLineSeries* voltSeries() const { return series_->firstVoltLine(); }
    QScatterSeries* ohmOverloads() const { return series_->ohmOverloads(); }
    QScatterSeries* voltOverloads() const { return series_->voltOverloads(); }
    QValueAxis* horizontalAxis() const { return axisX_; }
    QLogValueAxis* ohmAxis() const { return axisOhm_; }
    // The decade labels beside the ohm axis, which a logarithmic axis cannot write itself.
    QCategoryAxis* ohmLabels() const { return ohmLabels_; }
    QValueAxis* voltAxis() const { return axisVolt_; }

    // Makes the ohm series at index (0 area, 1 line) the only one of the two shown, for every
    // line; the volt lines and the markers stay. Another index throws std::out_of_range.
    void showSeries(int index) { series_->show(index); }
    // The resistances drawn, the same in the area and the line, line after line.
    QList<QPointF> points() const { return series_->points(); }
    QList<QList<QPointF>> ohmLines() const { return series_->ohmLines(); }
    QList<QList<QPointF>> voltLines() const { return series_->voltLines(); }
    void appendPoints(const SeriesPoints& points) { series_->append(points); }
    void replacePoints(const SeriesPoints& points) { series_->replace(points); }

    // Keeps the plot and its top label below `pixels` from the top of the widget, where the tool
    // controls lie over the chart.
    void keepClearOfTop(int pixels);
    // A line of text over the plot, for a saved picture; the window's chart has none.
    void setCaption(const QString& caption);
    // Shows the ohm series that `shown` shows and, if the user zoomed or panned it, its view.
    void followView(const TrendChartView& shown);

    // The page's view. It is shown at once unless the user has zoomed or panned; then it is kept
    // for restorePageView.
    void setPageView(const PageScales& view);
    const PageScales& pageView() const { return page_; }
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
    void setUpMenu();
    void applyPageView();
    void rangeChanged();
    void keepTickSpacingReadable(qreal min, qreal max);
    void followOhmRange(qreal min, qreal max);
    void updateAreaFloor();
    void placeOverloads();
    void keepTopLabelClear();

    QValueAxis* axisX_ = nullptr;
    QLogValueAxis* axisOhm_ = nullptr;
    QCategoryAxis* ohmLabels_ = nullptr;
    QValueAxis* axisVolt_ = nullptr;
    QMenu* menu_ = nullptr;
    // Made after the axes, which they go over; the axes' notices come before it is there.
    std::unique_ptr<TrendChartSeries> series_;
    PointHint hint_;

    PageScales page_;
    bool userView_ = false;  // the user zoomed or panned since the page's view was last shown
    bool applying_ = false;  // range changes are the program's own
    ChartPan pan_;
    int clearTop_ = 0;  // the tool controls' bottom edge
    int extraTop_ = 0;  // room added to the top margin to clear them
};

}  // namespace irx::chart
