/*
 * Turns a page of points into chart series and picks how to show it: decimated when dense,
 * appended when it only grew, redrawn otherwise. Each call compares the slice and scales with
 * those the previous call stored, then stores its own. The line state in breaks_ carries on across
 * appended stretches and starts afresh with a full redraw.
 */
#include "chart/page_plot.h"

#include "chart/decimation.h"
#include "chart/page_lines.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {
namespace {

// Where a reading is drawn: a resistance of zero or less (no place on a logarithmic axis) on
// the bottom of its axis.
QList<QPointF> drawnLine(const Line& line, const OhmScale* ohms) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(line.size()));
    for (const LinePoint& point : line) {
        // The negated comparison sends NaN to the bottom too. Voltages come with a null scale and
        // keep their Y.
        points.append({point.x, ohms && !(point.y > 0) ? ohms->min() : point.y});
    }
    return points;
}

SeriesPoints seriesPoints(const PageLines& lines, const OhmScale& ohms) {
    SeriesPoints series;
    for (const Line& line : lines.ohms)
        series.ohmLines.append(drawnLine(line, &ohms));
    for (const Line& line : lines.volts)
        series.voltLines.append(drawnLine(line, nullptr));
    series.ohmOverloads = QList<qreal>(lines.ohmOverloads.begin(), lines.ohmOverloads.end());
    series.voltOverloads = QList<qreal>(lines.voltOverloads.begin(), lines.voltOverloads.end());
    series.ohmsContinue = lines.ohmsContinue;
    series.voltsContinue = lines.voltsContinue;
    return series;
}

}  // namespace

void PagePlotter::show(const PointSource& points, PageSlice slice, AxisRange horizontal) {
    // With 0 to 50 drawn, a slice of 0 to 80 and a first change at 50, the page has grown, and
    // only points 50 to 79 are added to the extents. A moved point below 50 makes the extents
    // start over, since they cannot give up a value.
    const bool grown = slice.begin == drawn_.begin && drawn_.end <= slice.end &&
                       points.firstChange() >= drawn_.end;
    if (!grown)
        extents_.clear();
    extents_.add(points.summary(grown ? drawn_.end : slice.begin, slice.end).extents);
    const OhmScale ohms = FitOhmScale(extents_);
    const VoltScale volts = FitVoltScale(extents_);

    const auto columns = static_cast<std::size_t>(std::max(view_.viewport()->width(), 1));
    if (slice.size() > 0 && WorthDecimating(slice.size(), columns)) {
        view_.replacePoints(seriesPoints(DecimatedPageLines(points, slice, columns), ohms));
        // A decimated page holds only some of its points and leaves breaks_ behind, so nothing can
        // be appended to it: the next undecimated page is redrawn in full.
        decimated_ = true;
    } else if (grown && !decimated_ && ohms == ohms_ && volts == volts_) {
        // Only new points at the end of the page: the lines grow instead of being redrawn.
        if (slice.end > drawn_.end) {
            view_.appendPoints(
                seriesPoints(PageLinesOf(points, drawn_.end, slice.end, breaks_), ohms));
        }
    } else {
        breaks_ = LineBreaks();
        view_.replacePoints(
            seriesPoints(PageLinesOf(points, slice.begin, slice.end, breaks_), ohms));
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
    breaks_ = LineBreaks();
    extents_.clear();
}

}  // namespace irx::chart
