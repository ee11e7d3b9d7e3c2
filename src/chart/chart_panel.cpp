#include "chart/chart_panel.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "chart/chart_enlarge.h"
#include "chart/chart_image.h"
#include "chart/chart_tools.h"
#include "chart/trend_chart_view.h"
#include "recording/integer_text.h"
#include "recording/measurement_table.h"
#include "text/gbk.h"

namespace irx::chart {
namespace {

// How long one turn of the event loop may spend reading new rows, and how many rows it reads
// between looks at the clock.
constexpr qint64 kBatchBudgetMs = 8;
constexpr std::size_t kRowsPerLook = 1024;

// Records arriving one by one in quick succession are drawn together, at most this often; a meter's
// one or two readings a second are not held up noticeably.
constexpr int kGatherMs = 25;

QString fromGbk(std::string_view gbk) {
    return QString::fromStdString(text::gbkToUtf8(gbk));
}

}  // namespace

ChartPanel::ChartPanel(QScrollArea* window, const recording::MeasurementTable& table,
                       std::string decimalSep, Options options)
    : QObject(window),
      table_(table),
      decimalSep_(std::move(decimalSep)),
      options_(std::move(options)) {
    if (!options_.now)
        options_.now = [] { return QDateTime::currentDateTime(); };
    if (options_.imageFolder.isEmpty())
        options_.imageFolder = chartImageFolder();
    if (!options_.timeText) {
        options_.timeText = [](std::int32_t ms) {
            return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm:ss"));
        };
    }

    chart_ = new TrendChartView(window->widget());
    chart_->setGeometry(kPlace);
    chart_->setPointHint([this](PointKind kind, QPointF point) { return pointHint(kind, point); });
    plotter_ = std::make_unique<PagePlotter>(*chart_);
    tools_ = new ChartTools(chart_);
    chart_->keepClearOfTop(tools_->bottom());
    enlarger_ = std::make_unique<ChartEnlarger>(window, chart_, *tools_);
    batch_.setSingleShot(true);
    connect(&batch_, &QTimer::timeout, this, &ChartPanel::readPendingRows);
    wireControls();

    ShowSeries(0);
    BtFillClick();
    tableReset();
}

ChartPanel::~ChartPanel() = default;

void ChartPanel::wireControls() {
    auto on = [this](auto* control, auto signal, void (ChartPanel::*handler)()) {
        connect(control, signal, this,
                notice::guarded(*options_.notices, [this, handler] { (this->*handler)(); }));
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
    on(chart_, &TrendChartView::saveAsChosen, &ChartPanel::saveChartAs);
    connect(tools_->Maxrecord, &QLineEdit::textChanged, this, [this](const QString& text) {
        notice::runGuarded(*options_.notices, [&] { MaxrecordChange(text); });
    });
    connect(chart_, &TrendChartView::pageViewRestored, this, [this] {
        if (std::exchange(followHeld_, false) && !pager_.onLastPage()) {
            followToLastPage();
            showPage();
        }
    });
}

void ChartPanel::recordsAppended() {
    if (!batch_.isActive())
        batch_.start(kGatherMs);
}

void ChartPanel::tableReset() {
    clearPoints(0);
    followHeld_ = false;
    // Room for every row at once: growing by doubling would copy the points read so far, and
    // with a loaded file of a million rows each copy would hold up the window.
    points_.reserve(table_.size());
    showPageView();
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
    if (rowsRead_ < table_.size() && !points_.inOrder()) {
        // Numbers that start again (a second file opened) are put in order once, when every
        // row is read: drawing meanwhile would sort the growing points anew at each turn. The
        // page shown stays as it was until then.
        batch_.start(0);
        return;
    }
    pager_.setPointCount(points_.size());
    if (onLastPage && pager_.pageCount() > pagesBefore) {
        // The view follows the newest readings, unless the user is looking into this page.
        if (chart_->userView()) {
            followHeld_ = true;
        } else {
            followToLastPage();
        }
    }
    showPage();
    if (rowsRead_ < table_.size())
        batch_.start(0);
}

void ChartPanel::followToLastPage() {
    // Moving on frees the way back, as Next does.
    pager_.setPage(pager_.pageCount());
    buttons_.first = buttons_.previous = true;
    applyButtons();
}

void ChartPanel::showPage() {
    tools_->Bt10->setText(QString::fromStdString(PageCaption(pager_.page())));
    plotter_->show(points_, pager_.slice(),
                   PageAxis(points_.xs(), pager_.page(), pager_.pointsPerPage()));
    points_.markShown();
}

void ChartPanel::showPageView() {
    showPage();
    chart_->restorePageView();
}

void ChartPanel::ShowSeries(int index) {
    chart_->showSeries(index);
}

void ChartPanel::BtFillClick() {
    ShowSeries(tools_->BtFill->isChecked() ? 0 : 1);
}

void ChartPanel::MaxrecordChange(const QString& text) {
    pager_.setPointsPerPage(recording::ParseInt32(text.toStdString()));
    followHeld_ = false;
    showPageView();
}

void ChartPanel::pressPageButton(PageCommand command) {
    const PageMove move = PressPageButton(command, pager_.page(), pager_.pageCount(), buttons_);
    pager_.setPage(move.page);
    buttons_ = move.buttons;
    followHeld_ = false;
    applyButtons();
    showPageView();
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
    // The table keeps its records; the chart starts again with the next one. The page, its
    // buttons and its caption stay as they are until readings come again.
    points_.clear();
    rowsRead_ = table_.size();
    pager_.emptyKeepingPage();
    plotter_->clear();
    followHeld_ = false;
    ShowSeries(0);
    BtFillClick();
}

void ChartPanel::TbSxClick() {
    // The window is the host's to resize: it makes room before the chart moves.
    emit enlargeToggled();
    enlarger_->toggle();
    followHeld_ = false;
    showPageView();
}

QString ChartPanel::pointHint(PointKind kind, QPointF point) const {
    // Points still to be put in order would move under the page drawn.
    if (!points_.inOrder())
        return {};
    // The record behind a drawn point: the first of its number and kind on the page, or the one
    // whose reading is drawn where the point is when a number came more than once.
    const PageSlice slice = pager_.slice();
    const std::span<const double> xs = points_.xs();
    auto i = static_cast<std::size_t>(
        std::lower_bound(xs.begin() + static_cast<std::ptrdiff_t>(slice.begin),
                         xs.begin() + static_cast<std::ptrdiff_t>(slice.end), point.x()) -
        xs.begin());
    std::optional<std::size_t> found;
    for (; i < slice.end && xs[i] == point.x(); ++i) {
        if (points_.kinds()[i] != kind)
            continue;
        if (!found || points_.ys()[i] == point.y())
            found = i;
    }
    if (!found || points_.rowOf(*found) >= table_.size())
        return {};
    const recording::RecordView record = table_.at(points_.rowOf(*found));
    QString hint = tr("No %1").arg(record.no.value_or(0));
    if (record.timeMs)
        hint += QStringLiteral("  ") + options_.timeText(*record.timeMs);
    hint += QStringLiteral("  ") + fromGbk(record.value.value_or(""));
    if (record.unit)
        hint += QStringLiteral(" ") + fromGbk(*record.unit);
    return hint;
}

}  // namespace irx::chart
