// The user's zoom and pan against arriving readings and page changes; the chart's menu; what
// "Delete Graphic" leaves of the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QMenu>
#include <QTest>
#include <QValueAxis>
#include <functional>

#include "chart_rig.h"

namespace irx::chart {
namespace {

// Holds the limits of the horizontal and the ohm axis, not the volt axis. Comparison is exact on
// purpose: a view that must stay may not move by even a rounding step.
struct Ranges {
    qreal xMin, xMax, ohmMin, ohmMax;
    bool operator==(const Ranges&) const = default;
};

// Reads the axes as they stand now, zoomed or not, while ofPage gives the limits the page itself
// calls for. The two agree when no zoom or pan is in force.
Ranges shown(const TrendChartView& chart) {
    return {chart.horizontalAxis()->min(), chart.horizontalAxis()->max(), chart.ohmAxis()->min(),
            chart.ohmAxis()->max()};
}

Ranges ofPage(const PageScales& page) {
    return {page.horizontal.min, page.horizontal.max, page.ohms.min(), page.ohms.max()};
}

// Lets GoogleTest print the limits when a comparison fails, instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Ranges& r) {
    return out << "x " << r.xMin << ".." << r.xMax << ", ohms " << r.ohmMin << ".." << r.ohmMax;
}

// Drags a rectangle over the middle of the plot with the left button, as the user zooms.
void zoomIntoTheMiddle(TrendChartView& chart) {
    // Mouse events take viewport positions, so the plot area is mapped there first.
    const QRect plot = chart.mapFromScene(chart.chart()->plotArea()).boundingRect();
    QWidget* viewport = chart.viewport();
    // A quarter of the size to either side of the centre selects half the width and half the
    // height: a plot 200 pixels wide is dragged from 50 left of the centre to 50 right of it.
    const QPoint from = plot.center() - QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.center() + QPoint(plot.width() / 4, plot.height() / 4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// The text has to match the entry exactly, including its case; the menu test below lists the
// entries.
QAction* menuEntry(const TrendChartView& chart, const QString& text) {
    for (QAction* action : chart.contextMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

// Starts each test with 60 readings on a page of 100, so 40 more fill page 1 and the next one
// opens page 2. The counts in the tests build on this.
class ChartZoom : public ::testing::Test {
  protected:
    ChartZoom() {
        rig.recordNumbers(60);
        rig.settle();
    }
    TrendChartView& chart() { return *rig.panel->Chtshow(); }

    ChartRig rig;
};

TEST_F(ChartZoom, AZoomStaysWhileReadingsArriveUntilTheUserResetsIt) {
    const Ranges page = shown(chart());
    zoomIntoTheMiddle(chart());
    const Ranges zoomed = shown(chart());
    ASSERT_TRUE(chart().userView());
    ASSERT_GT(zoomed.xMin, page.xMin);
    ASSERT_LT(zoomed.xMax, page.xMax);

    // Readings that widen the ohm range of the page.
    rig.record({"5", "70000"});
    rig.recordNumbers(10);
    rig.settle();
    EXPECT_EQ(shown(chart()), zoomed);
    // The 60 readings of the fixture, the 2 above and the 10 that followed.
    EXPECT_EQ(rig.panel->plotted().size(), 72U);
    EXPECT_EQ(rig.drawn().size(), 72) << "the readings are drawn all the same";

    menuEntry(chart(), "Reset zoom")->trigger();
    EXPECT_FALSE(chart().userView());
    EXPECT_EQ(shown(chart()), ofPage(chart().pageView()));
    EXPECT_EQ(chart().ohmAxis()->min(), 1) << "the page's view as it is now";
    EXPECT_EQ(chart().ohmAxis()->max(), 1e5);
}

TEST_F(ChartZoom, APanStaysToo) {
    const Ranges page = shown(chart());
    QWidget* viewport = chart().viewport();
    const QPoint from = viewport->rect().center();
    // Dragging with the right button pans, and a drag to the right brings smaller record numbers
    // into view, hence the lower xMin. The same button opens the menu, so the view has to tell a
    // drag from a click.
    QTest::mousePress(viewport, Qt::RightButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(40, 0));
    QTest::mouseRelease(viewport, Qt::RightButton, {}, from + QPoint(40, 0));
    EXPECT_FALSE(chart().contextMenu()->isVisible()) << "a drag opens no menu";
    const Ranges panned = shown(chart());
    EXPECT_LT(panned.xMin, page.xMin);

    rig.recordNumbers(5);
    rig.settle();
    EXPECT_EQ(shown(chart()), panned);
}

TEST_F(ChartZoom, ARightClickWithoutADragOpensTheMenu) {
    QTest::mouseClick(chart().viewport(), Qt::RightButton, {}, chart().viewport()->rect().center());
    QMenu* menu = chart().contextMenu();
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"Reset zoom", "Save chart as\u2026"}));
    menu->close();
}

// Each way of changing the page shows the page's own view, zoomed or not before.
TEST_F(ChartZoom, APageChangeGivesThePagesViewBack) {
    // The changes run in this order on one chart, and "restore" relies on "enlarge" coming before
    // it, since TbSxClick is the toggle for both. With 60 readings there is a single page at
    // first, so First and Next give the page's view back even though the page number stays 1.
    const std::pair<const char*, std::function<void(ChartPanel&)>> changes[] = {
        {"First",
         [](ChartPanel& panel) { QTest::mouseClick(panel.tools().BtFirst, Qt::LeftButton); }},
        {"Next",
         [](ChartPanel& panel) { QTest::mouseClick(panel.tools().BtNext, Qt::LeftButton); }},
        {"points per page", [](ChartPanel& panel) { panel.tools().Maxrecord->setText("30"); }},
        {"enlarge", [](ChartPanel& panel) { panel.TbSxClick(); }},
        {"restore", [](ChartPanel& panel) { panel.TbSxClick(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        zoomIntoTheMiddle(chart());
        // Without this check a drag that failed to zoom would let the checks after the change pass
        // for nothing.
        ASSERT_TRUE(chart().userView());
        change(*rig.panel);
        EXPECT_FALSE(chart().userView());
        EXPECT_EQ(shown(chart()), ofPage(chart().pageView()));
    }
}

// Without a zoom the 101st reading would move the chart to page 2. The zoom holds page 1 while the
// page count grows, and the reset makes up for the move that was held back.
TEST_F(ChartZoom, WhileZoomedTheChartKeepsToItsPageAndResetFollowsOn) {
    rig.recordNumbers(40);
    rig.settle();
    ASSERT_EQ(rig.caption(), "1");
    zoomIntoTheMiddle(chart());
    const Ranges zoomed = shown(chart());

    rig.recordNumbers(5);  // a second page begins
    rig.settle();
    EXPECT_EQ(rig.caption(), "1");
    EXPECT_EQ(rig.panel->pager().pageCount(), 2U);
    EXPECT_EQ(shown(chart()), zoomed);

    menuEntry(chart(), "Reset zoom")->trigger();
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_EQ(chart().horizontalAxis()->min(), 101);
    EXPECT_TRUE(rig.panel->tools().BtFirst->isEnabled());
}

// 105 readings show page 2, and the click on First leaves it before the zoom begins. The reset may
// catch up just on a move that the zoom held back, so here it stays on page 1 of three.
TEST_F(ChartZoom, AResetOnlyFollowsOnWhenTheZoomHeldThePage) {
    rig.recordNumbers(45);
    rig.settle();
    ASSERT_EQ(rig.caption(), "2");
    QTest::mouseClick(rig.panel->tools().BtFirst, Qt::LeftButton);
    zoomIntoTheMiddle(chart());
    rig.recordNumbers(100);
    rig.settle();
    menuEntry(chart(), "Reset zoom")->trigger();
    EXPECT_EQ(rig.caption(), "1") << "the user had left the last page";
}

// The press function brings the chart into the state to be kept. The page is text, because it is
// compared with the caption and with the pager's number written out.
struct DeleteCase {
    const char* what;
    std::function<void(const ChartTools&)> press;
    const char* page;
    PageButtons buttons;
};

// The order is first, previous, next, last, and the braces in the table of cases follow it.
PageButtons enabledButtons(const ChartTools& tools) {
    return {tools.BtFirst->isEnabled(), tools.BTPrevious->isEnabled(), tools.BtNext->isEnabled(),
            tools.BTlast->isEnabled()};
}

// "Delete Graphic" takes the readings off the chart and nothing else: the page shown, its
// caption and which page buttons can be pressed stay.
TEST(ChartDeleteGraphic, KeepsThePageItsCaptionAndItsButtons) {
    auto click = [](QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); };
    const DeleteCase cases[] = {
        {"on page 3 after Next at the last page",
         [&](const ChartTools& t) {
             click(t.BtFirst);
             click(t.BtNext);
             click(t.BtNext);
             // The third Next comes when page 3 is already shown, the last one for 250 readings,
             // and must not lead past it.
             click(t.BtNext);
         },
         "3",
         {true, true, false, false}},
        {"on page 1 after First",
         [&](const ChartTools& t) { click(t.BtFirst); },
         "1",
         {false, false, true, true}},
        {"on page 2 after Previous from the last",
         [&](const ChartTools& t) {
             click(t.BTlast);
             click(t.BTPrevious);
         },
         "2",
         {true, true, true, true}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so the page and buttons left by one case cannot reach the next.
        ChartRig rig;
        rig.recordNumbers(250);
        rig.settle();
        c.press(rig.panel->tools());
        // These two confirm the starting state; otherwise the checks after the delete could agree
        // with a page that was never reached.
        ASSERT_EQ(rig.caption(), c.page);
        ASSERT_EQ(enabledButtons(rig.panel->tools()), c.buttons);
        const Ranges before = shown(*rig.panel->Chtshow());

        QTest::mouseClick(rig.panel->tools().BtNew, Qt::LeftButton);
        EXPECT_TRUE(rig.drawn().isEmpty());
        EXPECT_TRUE(rig.panel->plotted().empty());
        EXPECT_EQ(rig.caption(), c.page);
        // The caption and the pager are checked separately, as one could change while the other
        // stays.
        EXPECT_EQ(QString::number(rig.panel->pager().page()), c.page);
        EXPECT_EQ(enabledButtons(rig.panel->tools()), c.buttons);
        EXPECT_EQ(shown(*rig.panel->Chtshow()), before) << "the axes stay too";
        EXPECT_TRUE(rig.messages.shown.isEmpty());
    }
}

// The readings after a "Delete Graphic" start the chart again: the page comes within the new
// page count as any page does, and the chart then follows the newest page again.
TEST(ChartDeleteGraphic, LaterReadingsAreShownOnTheLastPageThereIs) {
    ChartRig rig;
    rig.recordNumbers(250);
    rig.settle();
    ASSERT_EQ(rig.caption(), "3");
    QTest::mouseClick(rig.panel->tools().BtNew, Qt::LeftButton);

    // The table keeps its 250 records, so these are 251 to 370. The chart counts just the 120 new
    // points: page 1 has 251 to 350 and page 2 has 351 to 370, and the former page 3 comes down to
    // 2.
    rig.recordNumbers(120);
    rig.settle();
    EXPECT_EQ(rig.panel->pager().pageCount(), 2U);
    EXPECT_EQ(rig.caption(), "2");
    QList<QPointF> expected;
    for (int no = 351; no <= 370; ++no)
        expected.append({double(no), no + 0.5});
    EXPECT_EQ(rig.drawn(), expected);

    // Now 220 points make three pages, and moving on to page 3 shows that the chart follows the
    // newest page again.
    rig.recordNumbers(100);
    rig.settle();
    EXPECT_EQ(rig.caption(), "3");
}

}  // namespace
}  // namespace irx::chart
