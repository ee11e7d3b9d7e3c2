/*
 * Checks that the chart grows over the window and returns to its exact place, and how panel and
 * window share that work. One handler, TbSxClick, serves both directions: the panel sizes the
 * chart from the window's frame and remembers the earlier bounds, while the window answers the
 * enlargeToggled signal by seeing to its own height. Where the chart lies in the client area
 * affects the outcome, so the scroll position is part of the setup.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "chart_rig.h"

namespace irx::chart {
namespace {

constexpr QRect kPlace{18, 612, 361, 209};

// Relative to the viewport, so the result changes with scrolling, while geometry() stays in canvas
// coordinates.
QPoint inClientArea(const ChartRig& rig) {
    return rig.panel->Chtshow()->mapTo(rig.scroll->viewport(), QPoint(0, 0));
}

bool enlargedPictureShown(const ChartRig& rig) {
    const ChartTools& tools = rig.panel->tools();
    return tools.TbSx->isVisible() && !tools.TbFd->isVisible();
}

TEST(ChartEnlarge, EnlargesOverTheWindowAndRestoresToItsPlace) {
    ChartRig rig;
    rig.scrollTo(ChartRig::kMaxScroll);
    const QRect outer = rig.window.frameGeometry();

    QTest::mouseClick(rig.panel->tools().TbFd, Qt::LeftButton);
    EXPECT_TRUE(enlargedPictureShown(rig));
    EXPECT_EQ(inClientArea(rig), QPoint(2, 30));
    EXPECT_EQ(rig.panel->Chtshow()->size(), QSize(outer.width() - 12, outer.height() - 90));
    EXPECT_EQ(rig.panel->savedBounds(), kPlace);

    QTest::mouseClick(rig.panel->tools().TbSx, Qt::LeftButton);
    EXPECT_FALSE(enlargedPictureShown(rig));
    EXPECT_EQ(rig.panel->Chtshow()->geometry(), kPlace);
}

TEST(ChartEnlarge, EnlargesIntoTheVisiblePartOfTheCanvas) {
    ChartRig rig;  // not scrolled: the chart lies below the client area
    rig.panel->TbSxClick();
    // With no scrolling, canvas and client coordinates agree, so pos() can be compared directly.
    EXPECT_EQ(rig.panel->Chtshow()->pos(), QPoint(2, 30));
    rig.panel->TbSxClick();
    EXPECT_EQ(rig.panel->Chtshow()->geometry(), kPlace);
}

TEST(ChartEnlarge, ScrolledAwayWhileEnlargedItEnlargesAgainAndStillRestoresToItsPlace) {
    ChartRig rig;
    rig.scrollTo(ChartRig::kMaxScroll);
    rig.panel->TbSxClick();
    const QSize enlarged = rig.panel->Chtshow()->size();

    rig.scrollTo(ChartRig::kMaxScroll - 100);  // its top is now 130 down the client area
    ASSERT_GT(inClientArea(rig).y(), 50);
    QTest::mouseClick(rig.panel->tools().TbSx, Qt::LeftButton);
    EXPECT_TRUE(enlargedPictureShown(rig));
    EXPECT_EQ(inClientArea(rig), QPoint(2, 30));
    EXPECT_EQ(rig.panel->Chtshow()->size(), enlarged);
    // Enlarging again must not save the enlarged bounds over the original ones, or the next click
    // would restore to the wrong place.
    EXPECT_EQ(rig.panel->savedBounds(), kPlace);

    QTest::mouseClick(rig.panel->tools().TbSx, Qt::LeftButton);
    EXPECT_FALSE(enlargedPictureShown(rig));
    EXPECT_EQ(rig.panel->Chtshow()->geometry(), kPlace);
}

TEST(ChartEnlarge, AWindowTallerThan600IsFirstBroughtDownTo564) {
    ChartRig rig(".", /*fixedWindow=*/false);
    rig.window.resize(619, 700);
    rig.scrollTo(ChartRig::kMaxScroll);
    rig.panel->TbSxClick();
    EXPECT_EQ(rig.window.frameGeometry().height(), 564);
    // 474, not 610: the window has to shrink before the chart is measured against it.
    EXPECT_EQ(rig.panel->Chtshow()->height(), 564 - 90);
}

// The window is its host's: the panel asks once a click and leaves the window's size alone, sizing
// the chart against the window as it is.
TEST(ChartEnlarge, ThePanelAsksItsHostAndLeavesTheWindowAlone) {
    ChartRig rig(".", /*fixedWindow=*/false);
    // Cuts only the window's own reaction; otherwise it would shrink to 564. The disconnect
    // returns false if nothing was connected, so the assertion also proves the link existed.
    ASSERT_TRUE(QObject::disconnect(rig.panel, &ChartPanel::enlargeToggled, &rig.window, nullptr));
    rig.window.resize(619, 700);
    rig.scrollTo(ChartRig::kMaxScroll);
    const QRect outer = rig.window.frameGeometry();
    QSignalSpy asked(rig.panel, &ChartPanel::enlargeToggled);

    rig.panel->TbSxClick();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(rig.window.frameGeometry(), outer);
    EXPECT_EQ(rig.panel->Chtshow()->height(), outer.height() - 90);

    rig.panel->TbSxClick();
    EXPECT_EQ(asked.count(), 2);
    EXPECT_EQ(rig.window.frameGeometry(), outer);
    EXPECT_EQ(rig.panel->Chtshow()->geometry(), kPlace);
}

}  // namespace
}  // namespace irx::chart
