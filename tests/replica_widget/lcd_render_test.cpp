#include <gtest/gtest.h>

#include <string_view>

#include "replica/element_catalogue.h"
#include "replica_render.h"

namespace irx::replica {
namespace {

using enum Element;
using testing::boxOf;
using testing::inkIn;
using testing::render;

TEST(ReplicaStartUp, LeavesInkInTheBoxesOfLitElements) {
    const QImage image = render(ReplicaState{});
    for (Element e :
         {LabelA, Point2, LabelF, Label9, H_Time2, T_dPoint1, stor1,   Bar0,    BAR1,
          bar23,  bar30,  Shape5, Labo,   Labgo1,  Labv,      labmo,   IGPower, powerv3,
          IMoff,  IMmike, CONokN, danger, power,   labCOMP,   Labtime, Label2,  Label17}) {
        EXPECT_GE(inkIn(image, boxOf(e)), 10) << entryOf(e).name;
    }
}

TEST(ReplicaStartUp, PaintsEveryPixel) {
    const QImage image = render(ReplicaState{});
    EXPECT_EQ(testing::countPixels(image, image.rect(),
                                   [](QRgb p) { return p == QColor(Qt::magenta).rgb(); }),
              0);
}

TEST(ReplicaStartUp, ShowsRaisedOuterAndLoweredInnerBevel) {
    const QImage image = render(ReplicaState{});
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const auto grey = [&image](int x, int y) { return qGray(image.pixel(x, y)); };
    // Outer bevel light on top and left, dark on right and bottom; the inner one the other way
    // round, two pixels in, with a pixel of panel between them.
    EXPECT_EQ(grey(100, 0), 255);
    EXPECT_EQ(grey(0, 100), 255);
    EXPECT_LT(grey(right, 100), 255);
    EXPECT_LT(grey(100, bottom), 255);
    EXPECT_EQ(grey(100, 1), 255);
    EXPECT_LT(grey(100, 2), 255);
    EXPECT_LT(grey(2, 100), 255);
    EXPECT_EQ(grey(right - 2, 100), 255);
    EXPECT_EQ(grey(100, bottom - 2), 255);
}

TEST(LinkSign, ShowsLitScreensOnlyWhenTheLitPictureIsUpAlone) {
    const auto cyanIn = [](const ReplicaState& state) {
        return testing::countPixels(render(state), boxOf(CONok), testing::isLitCyan);
    };
    ReplicaState state;
    EXPECT_EQ(cyanIn(state), 0) << "start-up shows the dark sign";
    state.show(CONok);
    EXPECT_EQ(cyanIn(state), 0) << "the dark sign is created later and covers the lit one";
    state.hide(CONokN);
    EXPECT_GT(cyanIn(state), 50);
}

// The part of a bar segment's box below the axis, where only the segment itself can leave ink.
QRect belowAxis(Element segment) {
    const QRect axis = boxOf(Shape5);
    QRect box = boxOf(segment);
    box.setTop(axis.bottom() + 1);
    return box;
}

TEST(BarGraph, ShowsExactlyTheLitSegments) {
    const ReplicaState state = testing::afterFrame(testing::resistanceDisplay());
    const QImage image = render(state);
    for (int n = 0; n < kBarSegmentCount; ++n) {
        const bool lit = n < 16;
        ASSERT_EQ(state.isVisible(barSegment(n)), lit) << "the frame lights Bar0 to bar15";
        const int ink = inkIn(image, belowAxis(barSegment(n)));
        if (lit) {
            EXPECT_GE(ink, 40) << entryOf(barSegment(n)).name;
        } else {
            EXPECT_EQ(ink, 0) << entryOf(barSegment(n)).name;
        }
    }
}

TEST(BarGraph, HiddenBarPanelLeavesItsAreaBlank) {
    ReplicaState startUpWithoutPanel;
    startUpWithoutPanel.setBarPanelVisible(false);
    const ReplicaState dc = testing::afterFrame(testing::dcVoltageDisplay());
    ASSERT_FALSE(dc.isBarPanelVisible());
    ASSERT_TRUE(dc.isVisible(bar20));

    const QRect panel = testing::containerBox(Container::KD);
    EXPECT_GT(inkIn(render(ReplicaState{}), panel), 1000);
    EXPECT_EQ(inkIn(render(startUpWithoutPanel), panel), 0);
    EXPECT_EQ(inkIn(render(dc), panel), 0);
    EXPECT_GT(inkIn(render(dc), boxOf(LabelB)), 100) << "the rest of the replica still shows";
}

// Unit signs, "V" signs and Arial labels are drawn with a system font, whose widths may differ
// from the design's; everything else is drawn by the replica itself.
bool drawnWithFont(const ElementSpec& s) {
    return s.kind == ElementKind::Text || s.font.face == Face::VoltSign ||
           s.caption.find('*') != std::string_view::npos;
}

// Where an element's ink may fall: its box, and for font-drawn captions some slack on the side
// its alignment leaves free, since a substitute font may be wider.
QRect allowedArea(const ElementSpec& s) {
    QRect box = boxOf(s.id);
    if (drawnWithFont(s)) {
        const int slack = s.bounds.width * 2 / 5;
        box.adjust(s.alignment == Alignment::Right ? -slack : -1, -3,
                   s.alignment == Alignment::Right ? 1 : slack, 3);
    }
    return box & testing::containerBox(s.parent);
}

// Each element alone on the replica, so that ink it shares with a neighbour (the zero tick lies
// on the tall zero segment) is still seen.
TEST(EveryElement, PaintsOnlyWithinItsOwnPlace) {
    ReplicaState blank;
    for (const ElementSpec& s : catalogue()) {
        blank.hide(s.id);
    }
    const QImage nothing = render(blank);
    for (const ElementSpec& s : catalogue()) {
        ReplicaState alone = blank;
        alone.show(s.id);
        const QRect changed = testing::differenceBox(render(alone), nothing);
        if (s.picture == Picture::Blank) {
            EXPECT_TRUE(changed.isEmpty()) << s.name << " holds no picture";
            continue;
        }
        EXPECT_FALSE(changed.isEmpty()) << s.name << " leaves no mark";
        EXPECT_TRUE(allowedArea(s).contains(changed))
            << s.name << " paints at " << changed.x() << "," << changed.y() << " "
            << changed.width() << "x" << changed.height();
    }
}

TEST(FontDrawnCaptions, KeepTheEdgeTheirAlignmentNames) {
    for (const ElementSpec& s : catalogue()) {
        if (!drawnWithFont(s) || s.caption.starts_with(' ')) {
            continue;  // a leading blank moves the ink in by the blank's width
        }
        ReplicaState hidden;
        hidden.hide(s.id);
        const QRect ink = testing::differenceBox(render(ReplicaState{}), render(hidden));
        const QRect box = boxOf(s.id);
        if (s.alignment == Alignment::Right) {
            EXPECT_NEAR(ink.right(), box.right(), 3) << s.name;
        } else {
            EXPECT_NEAR(ink.left(), box.left(), 3) << s.name;
        }
    }
}

}  // namespace
}  // namespace irx::replica
