#include "chart/chart_panel.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "chart/chart_image.h"
#include "chart/chart_tools.h"
#include "chart/decimation.h"
#include "chart/trend_chart_view.h"
#include "chart/vertical_scale.h"
#include "recording/integer_text.h"
#include "recording/measurement_table.h"

namespace irx::chart {
namespace {

// How long one turn of the event loop may spend reading new rows, and how many rows it reads
// between looks at the clock.
constexpr qint64 kBatchBudgetMs = 8;
constexpr std::size_t kRowsPerLook = 1024;

// Records arriving one by one in quick succession are drawn together, at most this often; a meter's
// one or two readings a second are not held up noticeably.
constexpr int kGatherMs = 25;

// Enlarging: a window taller than kTallWindow is first brought down to kShrunkWindow; the chart
// counts as enlarged while its top edge in the scrolled client area is kEnlargedTop or less.
constexpr int kTallWindow = 600;
constexpr int kShrunkWindow = 564;
constexpr int kEnlargedTop = 50;
constexpr QPoint kEnlargedAt{2, 30};
constexpr int kEnlargedWidthLess = 12;
constexpr int kEnlargedHeightLess = 90;

void setOuterHeight(QWidget* window, int outer) {
    const int inner = outer - (window->frameGeometry().height() - window->height());
    if (window->minimumHeight() == window->maximumHeight()) {
        window->setFixedHeight(inner);
    } else {
        window->resize(window->width(), inner);
    }
}

QList<QPointF> qtPoints(const PlottedPoints& points, std::size_t begin, std::size_t end) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(end - begin));
    for (std::size_t i = begin; i < end; ++i)
        list.append({points.xs()[i], points.ys()[i]});
    return list;
}

QList<QPointF> qtPoints(const std::vector<PlotPoint>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points)
        list.append({p.x, p.y});
    return list;
}

}  // namespace

ChartPanel::ChartPanel(QScrollArea* window, const recording::MeasurementTable& table,
                       std::string decimalSep, Options options)
    : QObject(window),
      window_(window),
      table_(table),
      decimalSep_(std::move(decimalSep)),
      options_(std::move(options)) {
    if (!options_.now)
        options_.now = [] { return QDateTime::currentDateTime(); };
    if (options_.imageFolder.isEmpty())
        options_.imageFolder = chartImageFolder();

    chart_ = new TrendChartView(window->widget());
    chart_->setGeometry(kPlace);
    tools_ = new ChartTools(chart_);
    batch_.setSingleShot(true);
    connect(&batch_, &QTimer::timeout, this, &ChartPanel::readPendingRows);
    wireControls();

    ShowSeries(0);
    BtFillClick();
    tableReset();
}

ChartPanel::~ChartPanel() = default;

template <typename Handler>
void ChartPanel::guard(Handler handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        options_.messages->standardError(QString::fromUtf8(e.what()));
    }
}

void ChartPanel::wireControls() {
    auto on = [this](auto* control, auto signal, void (ChartPanel::*handler)()) {
        connect(control, signal, this,
                [this, handler] { guard([this, handler] { (this->*handler)(); }); });
    };
    on(tools_->BtFill, &QCheckBox::toggled, &ChartPanel::BtFillClick);
    on(tools_->BtSave, &QToolButton::clicked, &ChartPanel::BtSaveClick);
    on(tools_->BtNew, &QToolButton::clicked, &ChartPanel::BtNewClick);
    on(tools_->BtFirst, &QToolButton::clicked, &ChartPanel::BtFirstClick);
    on(tools_->BTPrevious, &QToolButton::clicked, &ChartPanel::BTPreviousClick);
    on(tools_->BtNext, &QToolButton::clicked, &ChartPanel::BtNextClick);
    on(tools_->BTlast, &QToolButton::clicked, &ChartPanel::BTlastClick);
    on(tools_->TbFd, &ClickablePicture::clicked, &ChartPanel::TbSxClick);
    on(tools_->TbSx, &ClickablePicture::clicked, &ChartPanel::TbSxClick);
    connect(tools_->Maxrecord, &QLineEdit::textChanged, this,
            [this](const QString& text) { guard([&] { MaxrecordChange(text); }); });
}

void ChartPanel::recordsAppended() {
    if (!batch_.isActive())
        batch_.start(kGatherMs);
}

void ChartPanel::tableReset() {
    clearPoints(0);
    // Room for every row at once: growing by doubling would copy the points read so far, and
    // with a loaded file of a million rows each copy would hold up the window.
    points_.reserve(table_.size());
    showPage();
    if (!table_.empty())
        batch_.start(0);
}

bool ChartPanel::catchingUp() const {
    return rowsRead_ != table_.size();
}

void ChartPanel::clearPoints(std::size_t firstUnreadRow) {
    points_.clear();
    rowsRead_ = firstUnreadRow;
    pager_.setPointCount(0);
}

void ChartPanel::readPendingRows() {
    // A table emptied without a notice is read again from its start.
    if (rowsRead_ > table_.size())
        clearPoints(0);

    const bool onLastPage = pager_.onLastPage();
    const std::size_t pagesBefore = pager_.pageCount();
    QElapsedTimer clock;
    clock.start();
    while (rowsRead_ < table_.size() && clock.elapsed() < kBatchBudgetMs) {
        const std::size_t to = std::min(table_.size(), rowsRead_ + kRowsPerLook);
        AddRows(table_, rowsRead_, to, decimalSep_, points_);
        rowsRead_ = to;
    }
    pager_.setPointCount(points_.size());
    if (onLastPage && pager_.pageCount() > pagesBefore) {
        // The view follows the newest readings; moving on frees the way back, as Next does.
        pager_.setPage(pager_.pageCount());
        buttons_.first = buttons_.previous = true;
        applyButtons();
    }
    showPage();
    if (rowsRead_ < table_.size())
        batch_.start(0);
}

void ChartPanel::showPage() {
    tools_->Bt10->setText(QString::fromStdString(PageCaption(pager_.page())));

    const PageSlice slice = pager_.slice();
    const auto columns = static_cast<std::size_t>(std::max(chart_->viewport()->width(), 1));
    if (WorthDecimating(slice.size(), columns)) {
        chart_->replacePoints(
            qtPoints(DecimateForColumns(points_.xs().subspan(slice.begin, slice.size()),
                                        points_.ys().subspan(slice.begin, slice.size()), columns)));
        drawnDecimated_ = true;
    } else if (!drawnDecimated_ && slice.begin == drawn_.begin && drawn_.end <= slice.end &&
               points_.firstChange() >= drawn_.end) {
        // Only new points at the end of the page: the series grow instead of being redrawn.
        if (slice.end > drawn_.end)
            chart_->appendPoints(qtPoints(points_, drawn_.end, slice.end));
    } else {
        chart_->replacePoints(qtPoints(points_, slice.begin, slice.end));
        drawnDecimated_ = false;
    }
    drawn_ = slice;
    points_.markShown();

    const AxisRange range = PageAxis(points_.xs(), pager_.page(), pager_.pointsPerPage());
    const VerticalScale scale = kFullVerticalScale;
    if (range != chart_->pageRange() || scale != chart_->pageScale()) {
        chart_->showRange(range, scale);
    }
}

void ChartPanel::ShowSeries(int index) {
    chart_->showSeries(index);
}

void ChartPanel::BtFillClick() {
    ShowSeries(tools_->BtFill->isChecked() ? 0 : 1);
}

void ChartPanel::MaxrecordChange(const QString& text) {
    pager_.setPointsPerPage(recording::ParseInt32(text.toStdString()));
    showPage();
}

void ChartPanel::pressPageButton(PageCommand command) {
    const PageMove move = PressPageButton(command, pager_.page(), pager_.pageCount(), buttons_);
    pager_.setPage(move.page);
    buttons_ = move.buttons;
    applyButtons();
    showPage();
    chart_->restorePageView();
}

void ChartPanel::applyButtons() {
    tools_->BtFirst->setEnabled(buttons_.first);
    tools_->BTPrevious->setEnabled(buttons_.previous);
    tools_->BtNext->setEnabled(buttons_.next);
    tools_->BTlast->setEnabled(buttons_.last);
}

void ChartPanel::BtFirstClick() {
    pressPageButton(PageCommand::First);
}
void ChartPanel::BTPreviousClick() {
    pressPageButton(PageCommand::Previous);
}
void ChartPanel::BtNextClick() {
    pressPageButton(PageCommand::Next);
}
void ChartPanel::BTlastClick() {
    pressPageButton(PageCommand::Last);
}

void ChartPanel::BtNewClick() {
    // The table keeps its records; the chart starts again with the next one.
    clearPoints(table_.size());
    showPage();
    ShowSeries(0);
    BtFillClick();
}

void ChartPanel::TbSxClick() {
    QWidget* window = window_->window();
    if (window->frameGeometry().height() > kTallWindow)
        setOuterHeight(window, kShrunkWindow);

    QWidget* client = window_->viewport();
    if (chart_->mapTo(client, QPoint(0, 0)).y() > kEnlargedTop) {
        // Enlarging again after the window was scrolled keeps the bounds from before the first
        // enlargement, so that Restore still brings the chart back to its place.
        if (!tools_->TbSx->isVisibleTo(chart_))
            saved_ = chart_->geometry();
        tools_->TbFd->hide();
        tools_->TbSx->show();
        const QPoint at = chart_->parentWidget()->mapFrom(client, kEnlargedAt);
        chart_->setGeometry(at.x(), at.y(), window->frameGeometry().width() - kEnlargedWidthLess,
                            window->frameGeometry().height() - kEnlargedHeightLess);
        // It lies over the window's other controls.
        chart_->raise();
    } else {
        tools_->TbSx->hide();
        tools_->TbFd->show();
        chart_->setGeometry(saved_);
    }
    showPage();
}

void ChartPanel::BtSaveClick() {
    const QString fileName =
        chartImageFileName(options_.imageFolder, options_.now(), tools_->Bt10->text());
    writeBmpFile(chart_->chartImage(), fileName);
    options_.messages->information(QStringLiteral("graphic has saved on ") + fileName);
}

}  // namespace irx::chart
