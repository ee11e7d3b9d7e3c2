#include "chart/chart_renderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <string>

#include "chart/page_plot.h"
#include "chart/paging_rules.h"
#include "chart/table_points.h"
#include "chart/trend_chart_view.h"

namespace irx::chart {
namespace {

// The drawing as SVG. Nothing of the moment or the machine goes into it, so that the same page
// gives the same bytes.
QByteArray svgOf(TrendChartView& view, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // Written in millimetres at the resolution viewers take, so that it opens at `size`.
    svg.setResolution(96);
    // Makes one drawing unit one pixel of `size`, the units the painter below works in.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("IRX900 trend chart"));
    svg.setDescription(
        QStringLiteral("Readings by record number: resistance in ohms, voltage in volts"));
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    view.paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The generator completes the document when the painter ends, so this must come before `bytes`
    // is returned.
    painter.end();
    return bytes;
}

QImage imageOf(TrendChartView& view, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, which would show wherever the chart paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    view.paintChart(painter, QRectF(image.rect()));
    return image;
}

}  // namespace

// These are defined here because destroying the unique_ptr needs the whole TrendChartView, which
// the header only declares.
RenderedChart::RenderedChart() = default;
RenderedChart::RenderedChart(RenderedChart&&) noexcept = default;
RenderedChart::~RenderedChart() = default;

// The null receiver serves the layout requests of every widget in the thread, not just the view's.
// The passes are bounded, so layouts that keep asking for another cannot loop forever.
void layOutNow(TrendChartView& view) {
    // A layout can ask for another (the top margin kept clear of the tool controls).
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    view.chart()->layout()->activate();
}

std::unique_ptr<TrendChartView> renderPage(const PointSource& points, PageSlice slice,
                                           AxisRange horizontal, QSize size) {
    auto view = std::make_unique<TrendChartView>();
    // The viewport is the picture: no frame around it.
    view->setFrameStyle(QFrame::NoFrame);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(size);
    view->show();
    PagePlotter(*view).show(points, slice, horizontal);
    layOutNow(*view);
    return view;
}

RenderedChart renderChart(const recording::MeasurementTable& table, std::string_view decimalSep,
                          std::size_t page, std::int32_t perPage, QSize size) {
    // The points are read from the table as the page is drawn: the page costs its own points.
    // (Points merged into order are not summarized again: one page reads them once anyway.)
    TablePoints points(table, std::string(decimalSep));
    points.readRows(table.size());
    points.order();
    Pager pager;
    pager.setPointsPerPage(perPage);
    pager.setPointCount(points.size());
    pager.setPage(page);

    RenderedChart chart;
    chart.page = pager.page();
    chart.pageCount = pager.pageCount();
    chart.points = points.size();
    chart.view = renderPage(points, pager.slice(),
                            PageAxisOf(points, pager.page(), pager.pointsPerPage()), size);
    return chart;
}

void writeChartImage(TrendChartView& view, const QString& fileName, ChartImageFormat format,
                     QSize pictureSize) {
    // QSize counts as empty when either side is zero or less, so 0 x 500 also gives the viewport's
    // size.
    const QSize size = pictureSize.isEmpty() ? view.viewport()->size() : pictureSize;
    switch (format) {
        case ChartImageFormat::Png:
            writePngFile(imageOf(view, size), fileName);
            return;
        case ChartImageFormat::Bmp:
            writeBmpFile(imageOf(view, size), fileName);
            return;
        case ChartImageFormat::Svg:
            writeImageBytes(svgOf(view, size), fileName);
            return;
    }
}

}  // namespace irx::chart
