/*
 * Checks that the widget repaints no more than a change needs, and that what it repaints is
 * enough. The ShownReplica tests put a real widget on screen and record its paint events: setState
 * schedules a repaint, the test waits for it, and the recorded region is compared with the changed
 * element's box. The PartialRepaint tests need no window: they ask changedArea for the region
 * between two states and paint just that region over an image of the old state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <functional>

#include "replica/element_catalogue.h"
#include "replica_render.h"

namespace irx::replica {
namespace {

using enum Element;
using testing::boxOf;
using testing::render;

// Counts the paint events a widget gets and collects the regions they cover.
class PaintRecorder : public QObject {
  public:
    // Returning false passes the event on to the widget; true would swallow it and the replica
    // would not paint. Regions are united, so several paints between two resets add up to one
    // area.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void reset() {
        paints = 0;
        painted = QRegion();
    }

    int paints = 0;
    QRegion painted;
};

// A replica on screen (offscreen), past its first paint.
class ShownReplica : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder must be installed before the widget is shown, or the first paint could be
        // missed and the wait below would run out. The reset afterwards keeps that first, full
        // paint out of the tests' counts.
        replica.installEventFilter(&recorder);
        replica.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&replica));
        ASSERT_TRUE(QTest::qWaitFor([this] { return recorder.paints > 0; }));
        recorder.reset();
    }

    // Delivers whatever repaint the widget has asked for.
    static void deliverPending() {
        // Meant for checking that nothing is painted, where waiting for a paint would just run
        // into the time limit.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Gives false if no paint comes within the time limit. Call reset() before the change, since a
    // paint counted earlier would satisfy the wait at once.
    bool awaitPaint() {
        return QTest::qWaitFor([this] { return recorder.paints > 0; });
    }

    PaintRecorder recorder;  // outlives the replica it watches
    LcdReplica replica;
};

TEST_F(ShownReplica, EqualStateSchedulesNoRepaint) {
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    replica.setState(reading);
    ASSERT_TRUE(awaitPaint());
    recorder.reset();

    // Built anew from the same display, so the widget has to compare contents and cannot rely on
    // being handed the same object.
    replica.setState(testing::afterFrame(testing::resistanceDisplay()));  // equal, not the same
    deliverPending();
    EXPECT_EQ(recorder.paints, 0);

    // A real change afterwards repaints only its own spot: nothing else was left pending.
    ReplicaState linkFlipped = reading;
    // Flips one sign only, which keeps the expected region to a single box. A wider repaint still
    // pending from the equal state would be merged into this one and exceed that box.
    linkFlipped.setVisible(CONok, !reading.isVisible(CONok));
    replica.setState(linkFlipped);
    ASSERT_TRUE(awaitPaint());
    EXPECT_TRUE(boxOf(CONok).adjusted(-1, -1, 1, 1).contains(recorder.painted.boundingRect()));
}

TEST_F(ShownReplica, ChangeRepaintsOnlyTheChangedElement) {
    const struct {
        const char* change;
        Element element;
        std::function<void(ReplicaState&)> apply;
    } kCases[] = {
        {"link sign flips", CONok,
         [](ReplicaState& s) {
             // Both signs flip but share one box, so the box of CONok stands for the pair.
             s.setVisible(CONok, !s.isVisible(CONok));
             s.setVisible(CONokN, !s.isVisible(CONokN));
         }},
        {"digit caption", LabelB, [](ReplicaState& s) { s.setCaption(Digit::LabelB, '3'); }},
        {"bar segment", bar20, [](ReplicaState& s) { s.hide(bar20); }},
        {"battery bar", powerv2, [](ReplicaState& s) { s.hide(powerv2); }},
        {"timer colon", T_dPoint1, [](ReplicaState& s) { s.hide(T_dPoint1); }},
    };
    for (const auto& c : kCases) {
        recorder.reset();
        // Starts from the widget's current state, so the changes pile up from case to case; each
        // must alter something the earlier ones left alone, or no paint would come.
        ReplicaState next = replica.state();
        c.apply(next);
        replica.setState(next);
        ASSERT_TRUE(awaitPaint()) << c.change;
        const QRect place = boxOf(c.element).adjusted(-1, -1, 1, 1);
        // The two checks bound the repaint from both sides: within the element's box plus one
        // pixel, and touching the box itself.
        EXPECT_TRUE(place.contains(recorder.painted.boundingRect())) << c.change;
        EXPECT_TRUE(recorder.painted.intersects(boxOf(c.element))) << c.change;
    }
}

// What the widget repaints after a change must give the same picture as painting it anew:
// elements under and over the changed one are painted again in their order.
TEST(PartialRepaint, MatchesAFullRender) {
    const ReplicaState startUp;
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    const ReplicaState dc = testing::afterFrame(testing::dcVoltageDisplay());
    ReplicaState linkFlipped = reading;
    linkFlipped.setVisible(CONok, !reading.isVisible(CONok));
    linkFlipped.setVisible(CONokN, !reading.isVisible(CONokN));
    ReplicaState shorterBar = reading;
    // The frame lights Bar0 to bar15, so bar14 and bar15 stay lit beside the gap and their ink
    // must survive the repaint.
    shorterBar.hide(bar12);  // its box reaches under its neighbour's ink
    shorterBar.hide(bar13);

    const struct {
        const char* transition;
        // References, so the states above must be named objects that outlive the table.
        const ReplicaState& from;
        const ReplicaState& to;
    } kCases[] = {
        {"start-up to reading", startUp, reading}, {"reading to start-up", reading, startUp},
        {"link sign flips", reading, linkFlipped}, {"bar panel hidden", reading, dc},
        {"bar panel shown again", dc, reading},    {"bar shortened", reading, shorterBar},
    };
    for (const auto& c : kCases) {
        QImage image = render(c.from);
        LcdReplica replica;
        replica.setState(c.to);
        const QRegion area = replica.changedArea(c.from, c.to);
        // An empty region makes QWidget::render paint the whole widget, and the comparison would
        // then pass without testing anything.
        ASSERT_FALSE(area.isEmpty()) << c.transition;
        // render puts the top left of the region's bounding box at the given offset, so passing
        // that same corner keeps the pixels in place. DrawChildren without DrawWindowBackground
        // means no background is filled in first: a pixel the widget fails to paint keeps its old
        // colour and shows up in the comparison.
        replica.render(&image, area.boundingRect().topLeft(), area, QWidget::DrawChildren);
        const QRect wrong = testing::differenceBox(image, render(c.to));
        EXPECT_TRUE(wrong.isEmpty()) << c.transition << ": stale pixels at " << wrong.x() << ","
                                     << wrong.y() << " " << wrong.width() << "x" << wrong.height();
    }
}

TEST(PartialRepaint, NothingChangesForAnEqualState) {
    const LcdReplica replica;
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    EXPECT_TRUE(replica.changedArea(reading, reading).isEmpty());
    ReplicaState panelHiddenTwice = reading;
    panelHiddenTwice.setBarPanelVisible(false);
    ReplicaState otherBar = panelHiddenTwice;
    // The two states do differ, as bar3 is lit in the reading, so the empty area comes from the
    // hidden panel and not from equality.
    otherBar.hide(bar3);  // on the hidden panel: nothing to repaint
    EXPECT_TRUE(replica.changedArea(panelHiddenTwice, otherBar).isEmpty());
}

}  // namespace
}  // namespace irx::replica
