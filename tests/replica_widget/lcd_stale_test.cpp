// A replica whose reading is no longer current is painted faded with "no data" over it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

#include "replica/element_catalogue.h"
#include "replica_render.h"

namespace irx::replica {
namespace {

using enum Element;
using testing::boxOf;
using testing::countPixels;
using testing::inkIn;

QImage renderStale(const ReplicaState& state) {
    LcdReplica replica;
    replica.setState(state);
    replica.setStale(true);
    QImage image(replica.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    replica.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int notWhiteIn(const QImage& image, const QRect& area) {
    return countPixels(image, area, [](QRgb p) { return qGray(p) < 250; });
}

TEST(StaleReplica, FadesEveryInkAndSaysNoDataInTheMiddle) {
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    const QImage live = testing::render(reading);
    const QImage stale = renderStale(reading);
    const QRect caption = LcdReplica::staleCaptionBox();
    EXPECT_LE((caption.center() - stale.rect().center()).manhattanLength(), 2) << "centred";

    // No dark pixel is left outside the caption, and nothing goes unpainted.
    EXPECT_GT(inkIn(live, stale.rect()) - inkIn(live, caption), 1000);
    EXPECT_EQ(inkIn(stale, stale.rect()) - inkIn(stale, caption), 0);
    EXPECT_EQ(
        countPixels(stale, stale.rect(), [](QRgb p) { return p == QColor(Qt::magenta).rgb(); }), 0);
    // Faded, not wiped: the last reading can still be made out.
    for (Element e : {LabelD, Labgo1, H_Time1, M_Time2, IGPower, bar5}) {
        ASSERT_FALSE(boxOf(e).intersects(caption)) << entryOf(e).name;
        EXPECT_GE(inkIn(live, boxOf(e)), 10) << entryOf(e).name;
        EXPECT_GE(notWhiteIn(stale, boxOf(e)), 10) << entryOf(e).name;
    }
    // The caption's letters are dark on the panel's white.
    EXPECT_GE(inkIn(stale, caption.adjusted(8, 8, -8, -8)), 100);
}

TEST(StaleReplica, TurnedBackGivesTheLivePicture) {
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    LcdReplica replica;
    replica.setState(reading);
    replica.setStale(true);
    replica.setStale(false);
    EXPECT_FALSE(replica.isStale());
    QImage image(replica.size(), QImage::Format_RGB32);
    replica.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(testing::differenceBox(image, testing::render(reading)).isEmpty());
}

// A frame that arrives while the replica is faded repaints only what changed; that part must be
// faded too, and a change under the caption must not cut into it.
TEST(StaleReplica, PartialRepaintMatchesAFullStaleRender) {
    const ReplicaState reading = testing::afterFrame(testing::resistanceDisplay());
    ReplicaState linkFlipped = reading;
    linkFlipped.setVisible(CONok, !reading.isVisible(CONok));
    linkFlipped.setVisible(CONokN, !reading.isVisible(CONokN));
    ReplicaState digitUnderCaption = reading;
    digitUnderCaption.setCaption(Digit::LabelB, '7');
    ASSERT_TRUE(boxOf(LabelB).intersects(LcdReplica::staleCaptionBox()));

    const struct {
        const char* change;
        const ReplicaState& to;
    } kCases[] = {{"link sign flips", linkFlipped}, {"digit under the caption", digitUnderCaption}};
    for (const auto& c : kCases) {
        QImage image = renderStale(reading);
        LcdReplica replica;
        replica.setState(c.to);
        replica.setStale(true);
        const QRegion area = replica.changedArea(reading, c.to);
        ASSERT_FALSE(area.isEmpty()) << c.change;
        replica.render(&image, area.boundingRect().topLeft(), area, QWidget::DrawChildren);
        const QRect wrong = testing::differenceBox(image, renderStale(c.to));
        EXPECT_TRUE(wrong.isEmpty()) << c.change << ": wrong pixels at " << wrong.x() << ","
                                     << wrong.y() << " " << wrong.width() << "x" << wrong.height();
    }
}

// Counts paint events and the area they cover.
class PaintCounter : public QObject {
  public:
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

TEST(StaleReplica, OnScreenAChangeOfStalenessRepaintsTheWholeReplicaOnce) {
    PaintCounter counter;  // outlives the replica it watches
    LcdReplica replica;
    replica.installEventFilter(&counter);
    replica.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&replica));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));

    for (bool stale : {true, false}) {
        counter.reset();
        replica.setStale(stale);
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; })) << stale;
        EXPECT_EQ(counter.painted.boundingRect(), replica.rect()) << stale;

        counter.reset();
        replica.setStale(stale);  // no change, nothing to paint
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, 0) << stale;
    }
}

}  // namespace
}  // namespace irx::replica
