#pragma once

#include <QList>
#include <QPointF>
#include <cstddef>
#include <vector>

#include "chart/chart_point_hints.h"

class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QChart;
class QLineSeries;
class QLogValueAxis;
class QObject;
class QScatterSeries;
class QString;
class QValueAxis;

namespace irx::chart {

// What a page puts into the series: the lines of resistances (each drawn by an area and a line
// holding the same points) and of voltages, and the X of the overload markers of each, which the
// view places inside the top of the plot.
struct SeriesPoints {
    QList<QList<QPointF>> ohmLines;
    QList<QList<QPointF>> voltLines;
    QList<qreal> ohmOverloads;
    QList<qreal> voltOverloads;
    // An append: the first line of a quantity goes on with the last line drawn.
    bool ohmsContinue = false;
    bool voltsContinue = false;
};

// The trend chart's series: the lines of the readings, the dots of readings alone, the overload
// markers, and the fill kept down to the bottom of the ohm axis as it is shown. The first line's
// area and line are the chart's series 0 and 1; the rest follow them.
class TrendChartSeries {
  public:
    // Adds the first line's series, the markers and the dots to `chart` over the axes given; they
    // belong to `owner`.
    TrendChartSeries(QObject* owner, QChart& chart, QAbstractAxis* horizontal, QLogValueAxis* ohms,
                     QValueAxis* volts);

    QAreaSeries* firstArea() const { return ohmSeries_.front().area; }
    QLineSeries* firstLine() const { return ohmSeries_.front().line; }
    QLineSeries* firstVoltLine() const { return voltSeries_.front(); }
    QScatterSeries* ohmOverloads() const { return ohmOverloads_; }
    QScatterSeries* voltOverloads() const { return voltOverloads_; }

    // Makes the ohm series at index (0 area, 1 line) the only one of the two shown, for every
    // line; the volt lines and the markers stay. Another index throws std::out_of_range.
    void show(int index);
    int shown() const { return shown_; }
    QList<QPointF> points() const;
    QList<QList<QPointF>> ohmLines() const { return ohmLines_; }
    QList<QList<QPointF>> voltLines() const { return voltLines_; }
    void append(const SeriesPoints& points);
    void replace(const SeriesPoints& points);

    // Keeps the fill down to the bottom of the ohm axis as it is shown now.
    void updateAreaFloor();
    // Keeps the overload markers just inside the top of their axes as they are shown now.
    void placeOverloads();
    // The series whose points are readings shown, for the hints.
    std::vector<DrawnSeries> drawn() const;

  private:
    // The series of one line of resistances: the area (its upper line holds the points, its
    // lower one runs along the bottom of the ohm axis) and the line.
    struct OhmLine {
        QLineSeries* upper = nullptr;
        QLineSeries* floor = nullptr;
        QAreaSeries* area = nullptr;
        QLineSeries* line = nullptr;
    };

    OhmLine newOhmLine();
    QLineSeries* newVoltLine();
    QScatterSeries* newDots(const QString& name, QAbstractAxis* vertical);
    void attach(QAbstractSeries* series, QAbstractAxis* vertical);
    void drawOhmLines(qsizetype from);
    void drawVoltLines(qsizetype from);
    void applyVisibility();

    QObject* owner_;
    QChart& chart_;
    QAbstractAxis* axisX_;
    QLogValueAxis* axisOhm_;
    QValueAxis* axisVolt_;

    // The lines drawn; those of two readings or more each in series of their own, kept in
    // pools that grow as pages need (the first of each is there from the start), a reading alone
    // as a dot.
    QList<QList<QPointF>> ohmLines_;
    QList<QList<QPointF>> voltLines_;
    std::vector<OhmLine> ohmSeries_;
    std::size_t ohmUsed_ = 0;
    std::vector<QLineSeries*> voltSeries_;
    std::size_t voltUsed_ = 0;
    QScatterSeries* ohmDots_ = nullptr;
    QScatterSeries* voltDots_ = nullptr;
    int shown_ = 0;
    QList<qreal> ohmOverloadXs_;
    QList<qreal> voltOverloadXs_;
    QScatterSeries* ohmOverloads_ = nullptr;
    QScatterSeries* voltOverloads_ = nullptr;
};

}  // namespace irx::chart
