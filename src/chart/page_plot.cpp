#include "chart/page_plot.h"

#include "chart/decimation.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {
namespace {

// Where a point is drawn: overloads at the top of their axis, a resistance of zero or less (no
// place on a logarithmic axis) at the bottom of its.
QPointF drawnAt(const PlotPoint& point, const OhmScale& ohms, const VoltScale& volts) {
    switch (point.kind) {
        case PointKind::Ohms:
            return {point.x, point.y > 0 ? point.y : ohms.min()};
        case PointKind::OhmsOverload:
            return {point.x, ohms.max()};
        case PointKind::VoltsOverload:
            return {point.x, volts.max};
        case PointKind::Volts:
            break;
    }
    return {point.x, point.y};
}

QList<QPointF>& listOf(SeriesPoints& series, PointKind kind) {
    switch (kind) {
        case PointKind::Volts:
            return series.volts;
        case PointKind::OhmsOverload:
            return series.ohmOverloads;
        case PointKind::VoltsOverload:
            return series.voltOverloads;
        case PointKind::Ohms:
            break;
    }
    return series.ohms;
}

SeriesPoints seriesPoints(const PlottedPoints& points, std::size_t begin, std::size_t end,
                          const OhmScale& ohms, const VoltScale& volts) {
    SeriesPoints series;
    for (std::size_t i = begin; i < end; ++i) {
        const PlotPoint point = points.at(i);
        listOf(series, point.kind).append(drawnAt(point, ohms, volts));
    }
    return series;
}

SeriesPoints decimatedPoints(const PlottedPoints& points, PageSlice slice, std::size_t columns,
                             const OhmScale& ohms, const VoltScale& volts) {
    SeriesPoints series;
    for (const PlotPoint& point :
         DecimateForColumns(points.xs().subspan(slice.begin, slice.size()),
                            points.ys().subspan(slice.begin, slice.size()),
                            points.kinds().subspan(slice.begin, slice.size()), columns)) {
        listOf(series, point.kind).append(drawnAt(point, ohms, volts));
    }
    return series;
}

}  // namespace

void PagePlotter::show(const PlottedPoints& points, PageSlice slice, AxisRange horizontal) {
    const bool grown = slice.begin == drawn_.begin && drawn_.end <= slice.end &&
                       points.firstChange() >= drawn_.end;
    if (!grown)
        extents_.clear();
    for (std::size_t i = grown ? drawn_.end : slice.begin; i < slice.end; ++i)
        extents_.add(points.at(i));
    const OhmScale ohms = FitOhmScale(extents_);
    const VoltScale volts = FitVoltScale(extents_);

    const auto columns = static_cast<std::size_t>(std::max(view_.viewport()->width(), 1));
    if (slice.size() > 0 && WorthDecimating(slice.size(), columns)) {
        view_.replacePoints(decimatedPoints(points, slice, columns, ohms, volts));
        decimated_ = true;
    } else if (grown && !decimated_ && ohms == ohms_ && volts == volts_) {
        // Only new points at the end of the page: the series grow instead of being redrawn.
        if (slice.end > drawn_.end)
            view_.appendPoints(seriesPoints(points, drawn_.end, slice.end, ohms, volts));
    } else {
        view_.replacePoints(seriesPoints(points, slice.begin, slice.end, ohms, volts));
        decimated_ = false;
    }
    drawn_ = slice;
    ohms_ = ohms;
    volts_ = volts;
    view_.setPageView({horizontal, ohms, volts, extents_.hasVolts()});
}

void PagePlotter::clear() {
    view_.replacePoints({});
    drawn_ = {};
    decimated_ = false;
    extents_.clear();
}

}  // namespace irx::chart
