/*
 * Drives a ChartPanel through its buttons, its number box and its table, then reads back what the
 * chart draws. A test builds its own ChartRig, puts records in the rig's table and tells the panel
 * through recordsAppended or tableReset. Drawing new records waits for the event loop, so settle
 * has to run before their points can be compared. The page shown depends on the number of points,
 * the points per page and whether the user has left the last page, and is checked through caption,
 * drawn points and axis limits. The axis label test uses a bare TrendChartView instead.
 */
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <stdexcept>

#include "chart_rig.h"

namespace irx::chart {
namespace {

// Matches the values ChartRig::recordNumbers writes: record 101 holds "101.5", so pointsFrom(101,
// 101) is the single point (101, 101.5). Both ends are included.
QList<QPointF> pointsFrom(int first, int last) {
    QList<QPointF> points;
    for (int no = first; no <= last; ++no)
        points.append({double(no), no + 0.5});
    return points;
}

// Checks both series, since a chart showing the area and the line together would pass a test of
// the area alone.
bool onlyAreaShown(const TrendChartView& chart) {
    return chart.Series2()->isVisible() && !chart.Series1()->isVisible();
}

TEST(ChartPanel, StartsEmptyOnPageOneWithTheAreaShown) {
    ChartRig rig;
    const TrendChartView& chart = *rig.panel->Chtshow();
    const ChartTools& tools = rig.panel->tools();

    EXPECT_EQ(chart.geometry(), QRect(18, 612, 361, 209));
    EXPECT_EQ(chart.parentWidget(), rig.scroll->widget());
    EXPECT_TRUE(onlyAreaShown(chart));
    EXPECT_TRUE(rig.drawn().isEmpty());
    EXPECT_EQ(rig.caption(), "1");
    EXPECT_EQ(tools.Maxrecord->text(), "100");
    EXPECT_EQ(rig.panel->pager().pointsPerPage(), 100);
    // The page buttons start enabled although there is one empty page; a click on First is what
    // disables First and Previous.
    for (QWidget* button : {tools.BtFirst, tools.BTPrevious, tools.BtNext, tools.BTlast}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_EQ(chart.chart()->title(), "  ");
    // Without readings the ohm axis spans the meter's bar graph; the volt axis takes no room.
    EXPECT_EQ(chart.ohmAxis()->min(), 1e5);
    EXPECT_EQ(chart.ohmAxis()->max(), 1e12);
    EXPECT_FALSE(chart.voltAxis()->isVisible());
    EXPECT_FALSE(chart.userView());
    EXPECT_EQ(chart.chart()->series().indexOf(chart.Series2()), 0);
    EXPECT_EQ(chart.chart()->series().indexOf(chart.Series1()), 1);
}

TEST(ChartPanel, ToolControlsSitAtTheirPlacesWithTheirHints) {
    // The name is the widget's object name, by which findChild looks it up, and bounds are
    // relative to the widget's parent.
    struct Tool {
        const char* name;
        QRect bounds;
        const char* hint;
        bool visible;
    };
    // TbFd and TbSx share almost the same place, one pixel apart in height, so just one of the two
    // may be visible at the start.
    const Tool tools[] = {
        {"Bevel1", {2, 2, 40, 20}, "", true},
        {"BtFill", {1, 5, 36, 17}, "Graphic Fill", true},
        {"Maxrecord", {48, 3, 41, 21}, "", true},
        {"BtSave", {93, 3, 35, 21}, "Save  Active Graphic", true},
        {"BtNew", {127, 3, 35, 21}, "Delete Graphic", true},
        {"BtFirst", {163, 3, 25, 21}, "First", true},
        {"BTPrevious", {187, 3, 25, 21}, "Previous", true},
        {"Bt10", {211, 3, 25, 21}, "Page No.", true},
        {"BtNext", {235, 3, 25, 21}, "Next", true},
        {"BTlast", {263, 3, 25, 21}, "last", true},
        {"TbFd", {288, 3, 25, 25}, "Graphic Enlarge", true},
        {"TbSx", {288, 4, 25, 25}, "Graphic Restore", false},
    };
    ChartRig rig;
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        const auto* widget = rig.panel->Chtshow()->findChild<QWidget*>(tool.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), tool.bounds);
        EXPECT_EQ(widget->toolTip(), tool.hint);
        // Visibility is asked relative to the chart, so the answer does not depend on whether the
        // window around it is shown.
        EXPECT_EQ(widget->isVisibleTo(rig.panel->Chtshow()), tool.visible);
        EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
    }
    const ChartTools& t = rig.panel->tools();
    EXPECT_EQ(t.Bt10->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    EXPECT_EQ(t.BtFill->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(t.Maxrecord->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(rig.panel->Chtshow()->viewport()->cursor().shape(), Qt::CrossCursor);
}

TEST(ChartPanel, FillSwitchesBetweenAreaAndLine) {
    ChartRig rig;
    QCheckBox* fill = rig.panel->tools().BtFill;
    const TrendChartView& chart = *rig.panel->Chtshow();
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_TRUE(chart.Series1()->isVisible());
    EXPECT_FALSE(chart.Series2()->isVisible());
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_TRUE(onlyAreaShown(chart));
    // The index counts the area and the line only; the volt line is no choice of it.
    EXPECT_THROW(rig.panel->ShowSeries(2), std::out_of_range);
    EXPECT_TRUE(onlyAreaShown(chart));
}

TEST(ChartPanel, PlotsNewRecordsOnceTheEventLoopRunsOverloadsAsMarkersSkippingNonNumbers) {
    ChartRig rig;
    // Records are numbered by their place in the table, so a value that is no reading still uses
    // up its number: the drawn points have x 1, 3 and 7, and the overloads 2 and 4.
    rig.record({"1.5", "0L", "2.5", "L.", "", "1-2", "3.25"});
    EXPECT_TRUE(rig.drawn().isEmpty()) << "drawn at once rather than in a batch";
    rig.settle();
    const TrendChartView& chart = *rig.panel->Chtshow();
    EXPECT_EQ(rig.drawn(), (QList<QPointF>{{1, 1.5}, {3, 2.5}, {7, 3.25}}));
    // The line breaks at each overload; what lies between is no reading.
    EXPECT_EQ(chart.ohmLines(), (QList<QList<QPointF>>{{{1, 1.5}}, {{3, 2.5}}, {{7, 3.25}}}));
    // Both series hold the points, so the Fill switch shows the same readings.
    EXPECT_EQ(chart.Series2()->upperSeries()->points(), chart.Series1()->points());
    // An overload sits at the top of the ohm axis, where the bar graph shows infinity.
    ASSERT_EQ(chart.ohmOverloads()->count(), 2);
    EXPECT_EQ(chart.ohmOverloads()->at(0).x(), 2);
    EXPECT_EQ(chart.ohmOverloads()->at(1).x(), 4);
    // Together the two bounds place the marker within the top decade of the axis but not on its
    // edge.
    EXPECT_LT(chart.ohmOverloads()->at(0).y(), chart.ohmAxis()->max()) << "inside the top";
    EXPECT_GT(chart.ohmOverloads()->at(0).y(), chart.ohmAxis()->max() / 10);
    // The overloads are readings and take their places on the pages; the rest are not.
    EXPECT_EQ(rig.panel->plotted().size(), 5U);
}

TEST(ChartPanel, UnderstandsTheLocalesDecimalSeparator) {
    ChartRig rig(",");
    // With a comma as separator "1,25" reads as 1.25 and "0,L" as an overload, while "1.25" with
    // its point is no reading and leaves nothing at x 2.
    rig.record({"1,25", "1.25", "0,L"});
    rig.settle();
    EXPECT_EQ(rig.drawn(), (QList<QPointF>{{1, 1.25}}));
    EXPECT_EQ(rig.panel->Chtshow()->ohmOverloads()->count(), 1);
}

// Value texts carry the locale's separator, but the axes' own labels write a point in every
// locale the test programs run under.
TEST(TrendChartView, AxisLabelsWriteTheirDecimalsWithAPoint) {
    TrendChartView view;
    view.resize(361, 209);
    view.setPageView({{0, 1}, kDefaultOhmScale, {-1, 1, 0.5}, true});
    view.show();
    QApplication::processEvents();
    QStringList labels;
    // Qt Charts puts its axis labels into the scene as text items, so this reads the text as drawn
    // and not the format set on an axis.
    for (const QGraphicsItem* item : view.scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
            labels << text->toPlainText();
    }
    const std::string shown = labels.join(' ').toStdString();
    EXPECT_TRUE(labels.contains("-0.5V")) << shown;  // the volt axis, a label every 0.5
    EXPECT_TRUE(labels.contains("0.2")) << shown;    // the horizontal one, a label every 0.2
    EXPECT_FALSE(labels.join(' ').contains(',')) << shown;
}

TEST(ChartPanel, FollowsNewPagesOnlyWhileTheLastPageIsShown) {
    ChartRig rig;
    // Exactly 100 readings fill page 1 without opening a second; the 101st below does that.
    rig.recordNumbers(100);
    rig.settle();
    EXPECT_EQ(rig.caption(), "1");

    rig.recordNumbers(1);
    rig.settle();
    EXPECT_EQ(rig.panel->pager().page(), 2U);
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_EQ(rig.drawn(), pointsFrom(101, 101));
    // One reading alone still gets the width of a full page, 101 to 200.
    EXPECT_EQ(rig.panel->Chtshow()->horizontalAxis()->min(), 101);
    EXPECT_EQ(rig.panel->Chtshow()->horizontalAxis()->max(), 200);

    QTest::mouseClick(rig.panel->tools().BtFirst, Qt::LeftButton);
    // That makes 251 readings and so three pages, but the click on First left the last page, and
    // the chart has to stay where the user went.
    rig.recordNumbers(150);
    rig.settle();
    EXPECT_EQ(rig.panel->pager().pageCount(), 3U);
    EXPECT_EQ(rig.caption(), "1");
    EXPECT_EQ(rig.drawn(), pointsFrom(1, 100));
}

TEST(ChartPanel, FollowingOnEnablesTheWayBack) {
    ChartRig rig;
    QTest::mouseClick(rig.panel->tools().BtFirst, Qt::LeftButton);  // disables First, Previous
    rig.recordNumbers(101);
    rig.settle();
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_TRUE(rig.panel->tools().BtFirst->isEnabled());
    EXPECT_TRUE(rig.panel->tools().BTPrevious->isEnabled());
}

TEST(ChartPanel, PageButtonsShowTheirPage) {
    ChartRig rig;
    // At 100 points a page this gives 1 to 100, 101 to 200 and 201 to 250, with the third page
    // shown because the chart follows the newest readings.
    rig.recordNumbers(250);
    rig.settle();
    const ChartTools& tools = rig.panel->tools();

    QTest::mouseClick(tools.BtFirst, Qt::LeftButton);
    QTest::mouseClick(tools.BtNext, Qt::LeftButton);
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_EQ(rig.drawn(), pointsFrom(101, 200));

    QTest::mouseClick(tools.BTlast, Qt::LeftButton);
    EXPECT_EQ(rig.caption(), "3");
    EXPECT_EQ(rig.drawn(), pointsFrom(201, 250));
    EXPECT_FALSE(tools.BtNext->isEnabled());
    EXPECT_FALSE(tools.BTlast->isEnabled());
    // A short last page keeps the scale of a full one: 201 + 49 * 100 / 50.
    EXPECT_EQ(rig.panel->Chtshow()->horizontalAxis()->max(), 299);

    QTest::mouseClick(tools.BTPrevious, Qt::LeftButton);
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_TRUE(tools.BtNext->isEnabled());
}

TEST(ChartPanel, LoadingATableRedrawsItFromItsStart) {
    ChartRig rig;
    rig.record({"9.5", "9.5"});
    rig.settle();

    // The table is changed first and the panel told afterwards, as tableReset makes the panel read
    // the table anew.
    rig.table.clear();
    for (std::int32_t no = 1; no <= 250; ++no) {
        rig.table.append(reading(no, std::to_string(no) + ".5"));
    }
    rig.panel->tableReset();
    rig.settle();
    // A count of 252 would mean that the two readings from before the load were still held.
    EXPECT_EQ(rig.panel->plotted().size(), 250U);
    EXPECT_EQ(rig.caption(), "3");
    EXPECT_EQ(rig.drawn(), pointsFrom(201, 250));
}

TEST(ChartPanel, RecordsNumberedAgainAfterALoadAreDrawnInNumberOrder) {
    ChartRig rig;
    for (std::int32_t no = 1; no <= 3; ++no)
        rig.table.append(reading(no, std::to_string(no)));
    rig.panel->tableReset();
    rig.settle();

    // Recording goes on from number 1, as the record number is not touched by a load.
    rig.table.append(reading(1, "1.5"));
    rig.table.append(reading(2, "2.5"));
    rig.panel->recordsAppended();
    rig.settle();
    // Points are ordered by record number, and equal numbers keep the order of the table, so the
    // loaded 1 comes before the later 1.5.
    EXPECT_EQ(rig.drawn(), (QList<QPointF>{{1, 1}, {1, 1.5}, {2, 2}, {2, 2.5}, {3, 3}}));
}

TEST(ChartPanel, DeleteDataEmptiesTheChartAtOnce) {
    ChartRig rig;
    rig.recordNumbers(150);
    rig.settle();
    ASSERT_EQ(rig.caption(), "2");

    rig.table.clear();
    // There is no settle between this call and the checks: an emptied table has to clear the chart
    // within tableReset itself, with nothing left pending.
    rig.panel->tableReset();
    EXPECT_TRUE(rig.drawn().isEmpty());
    EXPECT_EQ(rig.caption(), "1");
    EXPECT_FALSE(rig.panel->catchingUp());

    rig.record({"4.5"});
    rig.settle();
    EXPECT_EQ(rig.drawn(), (QList<QPointF>{{1, 4.5}}));
}

TEST(ChartPanel, DeleteGraphicClearsThePointsButNotTheTable) {
    ChartRig rig;
    rig.recordNumbers(150);
    rig.settle();
    // Leaving the default area makes the later visibility checks meaningful, because a delete that
    // went back to the default would show the area again.
    QTest::mouseClick(rig.panel->tools().BtFill, Qt::LeftButton);  // the line series

    QTest::mouseClick(rig.panel->tools().BtNew, Qt::LeftButton);
    EXPECT_TRUE(rig.drawn().isEmpty());
    EXPECT_EQ(rig.table.size(), 150U);
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_TRUE(rig.panel->Chtshow()->Series1()->isVisible());
    EXPECT_FALSE(rig.panel->Chtshow()->Series2()->isVisible());

    // The next readings are one page: the page comes within the page count.
    rig.recordNumbers(2);
    rig.settle();
    EXPECT_EQ(rig.drawn(), pointsFrom(151, 152));
    EXPECT_EQ(rig.caption(), "1");
}

TEST(ChartPanel, MaxrecordTakesDigitsOnly) {
    ChartRig rig;
    QLineEdit* box = rig.panel->tools().Maxrecord;
    box->setFocus();
    // The keys go in after the "100" already there. The letters and the minus are dropped and the
    // 5 stays, giving 1005, and the pager takes the new count without Enter being pressed.
    QTest::keyClicks(box, "a5-x");
    EXPECT_EQ(box->text(), "1005");
    EXPECT_EQ(rig.panel->pager().pointsPerPage(), 1005);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(rig.panel->pager().pointsPerPage(), 100);
    EXPECT_TRUE(rig.messages.shown.isEmpty());
}

TEST(ChartPanel, MaxrecordRefusesWhatIsNoCountAndKeepsTheOld) {
    ChartRig rig;
    QLineEdit* box = rig.panel->tools().Maxrecord;
    box->setText("");
    box->setText("-5");  // only a paste gets a sign in
    // One more than 2147483647, the largest 32-bit signed integer, so it consists of digits and
    // still does not fit.
    box->setText("2147483648");
    EXPECT_EQ(rig.messages.shown,
              (QStringList{"standardError: '' is not a valid integer value",
                           "standardError: MaxPointsPerPage must be >= 0",
                           "standardError: '2147483648' is not a valid integer value"}));
    EXPECT_EQ(rig.panel->pager().pointsPerPage(), 100);
}

TEST(ChartPanel, MaxrecordZeroTurnsPagingOffAndAChangeKeepsThePageInRange) {
    ChartRig rig;
    rig.recordNumbers(250);
    rig.settle();
    ASSERT_EQ(rig.caption(), "3");
    QLineEdit* box = rig.panel->tools().Maxrecord;

    // 250 readings at 200 a page make two pages, so page 3 no longer exists and the chart moves to
    // page 2 with readings 201 to 250.
    box->setText("200");
    EXPECT_EQ(rig.panel->pager().page(), 2U);
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_EQ(rig.drawn(), pointsFrom(201, 250));

    box->setText("0");
    EXPECT_EQ(rig.panel->pager().pageCount(), 1U);
    EXPECT_EQ(rig.drawn(), pointsFrom(1, 250));
    EXPECT_EQ(rig.panel->Chtshow()->horizontalAxis()->min(), 1);
    EXPECT_EQ(rig.panel->Chtshow()->horizontalAxis()->max(), 250);
}

// Thinning the points must not lose what a user looks for: the first and last point and a single
// peak among 100,000 equal readings have to survive it.
TEST(ChartPanel, APageOfFarMorePointsThanPixelsIsDrawnFromItsEnvelope) {
    ChartRig rig;
    rig.panel->tools().Maxrecord->setText("0");
    // The records go in without a word to the panel, which then takes them over in one call;
    // ChartRig::record would notify it 100,000 times.
    for (std::int32_t no = 1; no <= 100'000; ++no) {
        rig.table.append(reading(no, no == 54'321 ? "9000" : "1.5"));
    }
    rig.panel->recordsAppended();
    rig.settle();

    const QList<QPointF> drawn = rig.drawn();
    // The bound is four points for each pixel of the viewport's width, whatever the number of
    // readings.
    EXPECT_LE(drawn.size(), 4 * rig.panel->Chtshow()->viewport()->width());
    EXPECT_EQ(drawn.front(), QPointF(1, 1.5));
    EXPECT_EQ(drawn.back(), QPointF(100'000, 1.5));
    EXPECT_TRUE(drawn.contains(QPointF(54'321, 9000)));
}

}  // namespace
}  // namespace irx::chart
