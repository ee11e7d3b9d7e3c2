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

// How long one turn of the event loop may spend reading new rows and drawing them, how long it
// reads at least, and how many rows it reads between looks at the clock.
constexpr qint64 kBatchBudgetMs = 8;
constexpr qint64 kLeastReadingMs = 2;
constexpr std::size_t kRowsPerLook = 1024;
// Words of 64 rows listed between looks at the clock.
constexpr std::size_t kWordsPerLook = 4096;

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
      options_(std::move(options)),
      points_(table, decimalSep_) {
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
    showPageView();
    if (!table_.empty())
        batch_.start(0);
}

bool ChartPanel::catchingUp() const {
    return points_.rowsRead() != table_.size() || !points_.inOrder() || !points_.summarized();
}

void ChartPanel::clearPoints(std::size_t firstUnreadRow) {
    points_.restart(firstUnreadRow);
    pager_.setPointCount(0);
    // Until a page of the new points is drawn, drawing is taken to cost all but the least
    // reading time: a page of the whole table soon costs its share.
    lastDrawMs_ = kBatchBudgetMs - kLeastReadingMs;
}

void ChartPanel::readPendingRows() {
    // A table emptied without a notice is read again from its start.
    if (points_.rowsRead() > table_.size())
        clearPoints(0);

    const bool onLastPage = pager_.onLastPage();
    const std::size_t pagesBefore = pager_.pageCount();
    // The page drawn after the rows takes its share of the turn: a page of the whole table
    // costs about the same however many rows came.
    const qint64 readingMs = std::max(kLeastReadingMs, kBatchBudgetMs - lastDrawMs_);
    QElapsedTimer clock;
    clock.start();
    const bool rowsCame = points_.rowsRead() < table_.size();
    while (points_.rowsRead() < table_.size() && clock.elapsed() < readingMs)
        points_.readRows(points_.rowsRead() + kRowsPerLook);
    if (!points_.inOrder()) {
        // Numbers that start again (a second file opened, or the meter's after a big file) are
        // put in order once, when every row is read and the points in order are listed, in a
        // turn of its own: drawing meanwhile would sort the growing points anew at each turn.
        // The page shown stays as it was until then.
        while (points_.listing() && clock.elapsed() < readingMs)
            points_.listSome(kWordsPerLook);
        if (rowsCame || points_.listing()) {
            batch_.start(0);
            return;
        }
        points_.order();
    }
    // After a merge the summaries of the points that moved are made again, a few milliseconds'
    // worth at a time; the page waits for them, as a page of the whole table reads them.
    while (!points_.summarized() && clock.elapsed() < readingMs)
        points_.summarize(kRowsPerLook);
    if (!points_.summarized()) {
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
    if (catchingUp())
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
    // Points are read from the table as they are drawn: a table emptied without a notice has
    // none to draw, and points still waiting are put in their place first.
    if (points_.rowsRead() > table_.size())
        clearPoints(0);
    points_.order();
    QElapsedTimer clock;
    clock.start();
    plotter_->show(points_, pager_.slice(),
                   PageAxisOf(points_, pager_.page(), pager_.pointsPerPage()));
    points_.markShown();
    // An empty page tells nothing of what a page of the table costs.
    if (!points_.empty())
        lastDrawMs_ = clock.elapsed();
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
    points_.restart(table_.size());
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
    if (slice.end > points_.size())
        return {};
    std::optional<std::size_t> found;
    for (std::size_t i = LowerBoundX(points_, slice.begin, slice.end, point.x());
         i < slice.end && points_.xAt(i) == point.x(); ++i) {
        const SourcePoint at = points_.pointAt(i);
        if (at.point.kind != kind)
            continue;
        if (!found || at.point.y == point.y())
            found = at.row;
    }
    if (!found || *found >= table_.size())
        return {};
    const recording::RecordView record = table_.at(*found);
    QString hint = tr("No %1").arg(record.no.value_or(0));
    if (record.timeMs)
        hint += QStringLiteral("  ") + options_.timeText(*record.timeMs);
    hint += QStringLiteral("  ") + fromGbk(record.value.value_or(""));
    if (record.unit)
        hint += QStringLiteral(" ") + fromGbk(*record.unit);
    return hint;
}

}  // namespace irx::chart
