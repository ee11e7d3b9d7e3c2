#include "chart/chart_renderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "chart/page_plot.h"
#include "chart/paging_rules.h"
#include "chart/reading_points.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {
namespace {

// The drawing as SVG. Nothing of the moment or the machine goes into it, so that the same page
// gives the same bytes.
QByteArray svgOf(TrendChartView& view) {
    const QSize size = view.viewport()->size();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("IRX900 trend chart"));
    svg.setDescription(
        QStringLiteral("Readings by record number: resistance in ohms, voltage in volts"));
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    view.paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return bytes;
}

}  // namespace

RenderedChart::RenderedChart() = default;
RenderedChart::RenderedChart(RenderedChart&&) noexcept = default;
RenderedChart::~RenderedChart() = default;

RenderedChart renderChart(const recording::MeasurementTable& table, std::string_view decimalSep,
                          std::size_t page, std::int32_t perPage, QSize size) {
    PlottedPoints points;
    points.reserve(table.size());
    AddRows(table, 0, table.size(), decimalSep, points);
    Pager pager;
    pager.setPointsPerPage(perPage);
    pager.setPointCount(points.size());
    pager.setPage(page);

    RenderedChart chart;
    chart.page = pager.page();
    chart.pageCount = pager.pageCount();
    chart.points = points.size();
    chart.view = std::make_unique<TrendChartView>();
    TrendChartView& view = *chart.view;
    // The viewport is the picture: no frame around it.
    view.setFrameStyle(QFrame::NoFrame);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    PagePlotter(view).show(points, pager.slice(),
                           PageAxis(points.xs(), pager.page(), pager.pointsPerPage()));
    // The chart lays itself out on the event loop.
    QCoreApplication::processEvents();
    return chart;
}

void writeChartImage(TrendChartView& view, const QString& fileName, ChartImageFormat format) {
    switch (format) {
        case ChartImageFormat::Png:
            writePngFile(view.chartImage(), fileName);
            return;
        case ChartImageFormat::Bmp:
            writeBmpFile(view.chartImage(), fileName);
            return;
        case ChartImageFormat::Svg:
            writeImageBytes(svgOf(view), fileName);
            return;
    }
}

}  // namespace irx::chart
