#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "chart/chart_enlarge.h"
#include "chart/chart_questions.h"
#include "chart/page_buttons.h"
#include "chart/page_plot.h"
#include "chart/paging_rules.h"
#include "chart/reading_points.h"
#include "chart/table_points.h"
#include "notice/notices.h"

class QScrollArea;

namespace irx::recording {
class MeasurementTable;
}

namespace irx::chart {

class ChartTools;
class TrendChartView;

// The trend chart of the main window: it plots the table's readings (X = No, Y = Value in ohms or
// volts as Unit says), pages them, switches between the area and the line, enlarges over the
// window and saves itself as a bitmap, PNG or SVG. The chart `Chtshow` is placed on the window's
// scrolled canvas. The window itself is its host's: the panel asks, through enlargeToggled, for
// the room an enlarged chart is sized against, and never resizes it.
//
// A zoom or pan the user made stays while readings arrive, and the chart then keeps to its page
// rather than follow the readings onto a new one; a page change or "Reset zoom" gives the page's
// view back (and "Reset zoom" the newest page, if the chart would have moved on meanwhile).
//
// Readings reach the chart in batches: a notice only marks the table as grown, and the new rows
// are read and drawn once control returns to the event loop, a few milliseconds' worth at a time,
// so a burst of records or a loaded file of a million never holds the window up.
class ChartPanel : public QObject {
    Q_OBJECT
  public:
    struct Options {
        // Both required; used only while a handler runs.
        ChartQuestions* questions = nullptr;
        notice::Notices* notices = nullptr;
        std::function<QDateTime()> now;  // the local time; the PC clock when empty
        QString imageFolder;             // chartImageFolder() when empty
        // A record's time of day as the window shows it, for the points' hints; HH:MM:SS when
        // empty.
        std::function<QString(std::int32_t ms)> timeText;
    };

    static constexpr QRect kPlace{18, 612, 361, 209};

    // `window` is the window's scroll area, which owns the panel; the chart goes on its canvas (the
    // scrolled widget). The table is read only in handlers and on the event loop, never when the
    // panel is destroyed.
    ChartPanel(QScrollArea* window, const recording::MeasurementTable& table,
               std::string decimalSep, Options options);
    ~ChartPanel() override;

    // Records were appended to the table.
    void recordsAppended();
    // The table was replaced (a file loaded) or emptied (Delete Data): plot it anew.
    void tableReset();

    // Handlers. They throw what they cannot do; the controls' own connections tell it as a
    // Failure.
    void ShowSeries(int index);
    void BtFillClick();
    void MaxrecordChange(const QString& text);
    void TbSxClick();
    void BtFirstClick();
    void BTPreviousClick();
    void BtNextClick();
    void BTlastClick();
    void BtNewClick();
    void BtSaveClick();
    // "Save chart as…" of the chart's menu: PNG or SVG under a name and of a size asked for (1600
    // x 900 offered), the view shown with a caption line of the date, the page, the records and
    // the axis titles.
    void saveChartAs();

    // The hint of a point drawn on the current page: "No 12  10:04:31  963.8 MΩ".
    QString pointHint(PointKind kind, QPointF point) const;

    TrendChartView* Chtshow() const { return chart_; }
    const ChartTools& tools() const { return *tools_; }
    const Pager& pager() const { return pager_; }
    const TablePoints& plotted() const { return points_; }
    // The chart's bounds on the canvas when it was last enlarged; empty until then.
    QRect savedBounds() const { return enlarger_->savedBounds(); }
    // Rows of the table not read yet, or points not yet in order or summarized; the event loop
    // reads them.
    bool catchingUp() const;

  signals:
    // Enlarge or Restore was chosen. The host connects it to fitWindowForEnlarging on its
    // window, which then runs before the chart moves and is sized against the window.
    void enlargeToggled();

  private:
    void wireControls();
    void readPendingRows();
    void showPage();
    void showPageView();
    void followToLastPage();
    void pressPageButton(PageCommand command);
    void applyButtons();
    void clearPoints(std::size_t firstUnreadRow);
    QString caption() const;

    const recording::MeasurementTable& table_;
    std::string decimalSep_;
    Options options_;

    TrendChartView* chart_;
    ChartTools* tools_;
    Pager pager_;
    PageButtons buttons_;
    TablePoints points_;
    qint64 lastDrawMs_ = 0;  // how long the page took to draw last time
    QTimer batch_;
    std::unique_ptr<PagePlotter> plotter_;
    // A new page came while the user looked at a zoomed view, and the chart stayed where it was.
    bool followHeld_ = false;
    std::unique_ptr<ChartEnlarger> enlarger_;
};

}  // namespace irx::chart
