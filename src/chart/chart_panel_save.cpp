// The trend chart's pictures: Save's bitmap under a name of the date and page, and "Save chart
// as…" at a size asked for, with a caption line.
#include <QDate>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "chart/chart_caption.h"
#include "chart/chart_image.h"
#include "chart/chart_panel.h"
#include "chart/chart_renderer.h"
#include "chart/chart_tools.h"
#include "chart/trend_chart_view.h"
#include "recording/measurement_table.h"
#include "recording/record_date.h"

namespace irx::chart {
namespace {

// "Save chart as…": the picture size offered, and the chart size a larger picture scales up.
constexpr QSize kSavedPictureSize{1600, 900};
constexpr QSize kPictureLayout{800, 450};

}  // namespace

void ChartPanel::BtSaveClick() {
    const QString fileName =
        chartImageFileName(options_.imageFolder, options_.now(), tools_->Bt10->text());
    makeFolderOf(fileName);
    writeBmpFile(chart_->chartImage(), fileName);
    options_.notices->tell(notice::Kind::Information,
                           tr("graphic has saved on %1").arg(fileName).toStdString());
}

void ChartPanel::saveChartAs() {
    const QString fileName = options_.questions->saveChartFileName();
    if (fileName.isEmpty())
        return;
    const std::optional<ChartImageFormat> format = chartImageFormat(fileName);
    if (!format) {
        throw std::invalid_argument(tr("The chart is saved as a .png or .svg file, not as \"%1\"")
                                        .arg(fileName)
                                        .toStdString());
    }
    const std::optional<QSize> size = options_.questions->chartPictureSize(kSavedPictureSize);
    if (!size)
        return;
    // A picture larger than kPictureLayout is the chart laid out at about that size and scaled
    // up, so that its text and lines grow with the picture instead of thinning out.
    const qreal scale = std::max(1.0, std::min(size->width() / qreal(kPictureLayout.width()),
                                               size->height() / qreal(kPictureLayout.height())));
    const std::unique_ptr<TrendChartView> picture = renderPage(
        points_, pager_.slice(), PageAxisOf(points_, pager_.page(), pager_.pointsPerPage()),
        QSize(qRound(size->width() / scale), qRound(size->height() / scale)));
    picture->followView(*chart_);
    picture->setCaption(caption());
    layOutNow(*picture);
    writeChartImage(*picture, fileName, *format, *size);
    options_.notices->tell(notice::Kind::Information,
                           tr("graphic has saved on %1").arg(fileName).toStdString());
}

QString ChartPanel::caption() const {
    const QDate today = options_.now().date();
    CaptionFacts facts;
    facts.records =
        RecordsIn(points_, pager_.slice(),
                  {chart_->horizontalAxis()->min(), chart_->horizontalAxis()->max()}, table_);
    facts.today = recording::recordDay(today.year(), static_cast<unsigned>(today.month()),
                                       static_cast<unsigned>(today.day()))
                      .value_or(0);
    facts.page = pager_.page();
    facts.pageCount = pager_.pageCount();
    facts.volts = chart_->pageView().showVolts;
    return QString::fromStdString(ChartCaption(facts));
}

}  // namespace irx::chart
