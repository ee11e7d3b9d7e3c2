// The status line under the canvas, over the simulated cable with frames sent one at a time and
// a steady clock the test moves: whether data is live, how far recording has got, the interval's
// countdown and the unsaved records; and the replica faded while its reading is not current.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <deque>
#include <mutex>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/recording_toolbar.h"
#include "app/status_line.h"
#include "chart/chart_panel.h"
#include "chart/trend_chart_view.h"
#include "fake_dialogs.h"
#include "link/bridge_feed.h"
#include "link/simulated_bridge.h"
#include "manual_clock.h"
#include "replica/lcd_replica.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

using namespace std::chrono_literals;
using Field = StatusLine::Field;

using FakeSteadyClock = irx::test::ManualClock;

// The cable's meter, sending only what the test hands it. The reader polls it from its thread.
class HandFedMeter final : public link::BridgeFeed {
  public:
    void send(const std::vector<link::InputReport>& reports) {
        std::lock_guard lock(mutex_);
        pending_.insert(pending_.end(), reports.begin(), reports.end());
    }
    std::optional<Clock::time_point> nextDue(Clock::time_point now) override {
        std::lock_guard lock(mutex_);
        if (pending_.empty())
            return now + 10ms;  // the meter is quiet, not gone
        return now;
    }
    link::InputReport take(Clock::time_point) override {
        std::lock_guard lock(mutex_);
        link::InputReport report = pending_.front();
        pending_.pop_front();
        return report;
    }

  private:
    std::mutex mutex_;
    std::deque<link::InputReport> pending_;
};

constexpr std::int32_t kAt140509 = (14 * 3600 + 5 * 60 + 9) * 1000;

class StatusLineWindow : public ::testing::Test {
  protected:
    StatusLineWindow() : meter(new HandFedMeter), bridge(std::unique_ptr<link::BridgeFeed>(meter)) {
        TFrmTest::Options options;
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        options.dialogs = std::move(fake);
        options.clock = &clock;
        options.linkClock = &steady;
        options.decimalSep = ".";
        options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
        options.hidController = &bridge;
        options.journal = false;
        window = std::make_unique<TFrmTest>(std::move(options));
    }

    QString shown(Field f) {
        window->statusLine()->refresh();
        return window->statusLine()->text(f);
    }
    std::size_t records() const { return window->session().table().size(); }

    // One frame from the meter through the cable's reader; the steady clock and the time of day
    // move on half a second after it, as the meter's pace is.
    void meterSendsFrame() {
        const std::size_t before = records();
        meter->send(test::kExampleFrame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return records() == before + 1; }, 5000))
            << "the frame reaches the window";
        steady.t += 500ms;
        clock.ms += 500;
    }

    test::FixedClock clock;
    FakeSteadyClock steady;
    FakeDialogs* dialogs = nullptr;
    HandFedMeter* meter;  // owned by the bridge
    link::SimulatedBridge bridge;
    std::unique_ptr<TFrmTest> window;
};

TEST_F(StatusLineWindow, FollowsTheLinkFromNoCableToLiveToStaleAndBack) {
    EXPECT_EQ(shown(Field::Link), "Not connected");
    EXPECT_FALSE(window->Panel4()->isStale());

    bridge.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->link().itemIndex(); }));
    EXPECT_EQ(shown(Field::Link), "No cable");
    bridge.plug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->link().itemIndex().has_value(); }));
    EXPECT_EQ(shown(Field::Link), "Not connected");

    window->Panel2Click();
    ASSERT_EQ(window->Panel2()->caption(), "Disconnect");
    // Said at once: the click itself refreshes the line, before any frame could arrive.
    EXPECT_EQ(window->statusLine()->text(Field::Link), "Connected, waiting for frames");

    clock.ms = kAt140509;
    for (int i = 0; i < 4; ++i)
        meterSendsFrame();  // at 14:05:09.0, 09.5, 10.0 and 10.5
    steady.t -= 500ms;      // now: the moment of the last frame
    EXPECT_EQ(shown(Field::Link), "Live, 2.0 frames/s");
    EXPECT_EQ(shown(Field::Records), "4 of 10 000");
    EXPECT_EQ(shown(Field::Unsaved), "4 unsaved");
    EXPECT_FALSE(window->Panel4()->isStale());

    // The meter goes quiet; the watchdog's own releases meanwhile leave the panel connected.
    steady.t += 2999ms;
    EXPECT_EQ(shown(Field::Link), "Live, 2.0 frames/s");
    EXPECT_FALSE(window->Panel4()->isStale());
    steady.t += 1ms;
    EXPECT_EQ(shown(Field::Link), "No frames since 14:05:10");
    EXPECT_TRUE(window->Panel4()->isStale()) << "the last reading is faded with \"no data\"";
    steady.t += 1min;
    EXPECT_EQ(shown(Field::Link), "No frames since 14:05:10");

    // Frames come back (through the watchdog's next attach): live and clear at once.
    meterSendsFrame();
    EXPECT_EQ(window->statusLine()->text(Field::Link), "Live");
    EXPECT_FALSE(window->Panel4()->isStale());
    meterSendsFrame();
    steady.t -= 500ms;
    EXPECT_EQ(shown(Field::Link), "Live, 2.0 frames/s");

    // At once, before the watchdog restarted by that frame could tick.
    window->Panel2Click();
    ASSERT_EQ(window->Panel2()->caption(), "Connect");
    EXPECT_EQ(window->statusLine()->text(Field::Link), "Not connected");
    EXPECT_TRUE(window->Panel4()->isStale()) << "a released link shows no live reading";
}

TEST_F(StatusLineWindow, ConnectingWithoutACableNeverFadesTheStartUpPicture) {
    bridge.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->link().itemIndex(); }));
    window->Panel2Click();  // the "not securely connected" box, then "Connect" again
    steady.t += 10s;
    EXPECT_EQ(shown(Field::Link), "No cable");
    EXPECT_FALSE(window->Panel4()->isStale());
}

TEST_F(StatusLineWindow, ShowsRecordsAgainstTheLimitTheCountdownAndWhatIsUnsaved) {
    EXPECT_EQ(shown(Field::Records), "0 of 10 000");
    EXPECT_EQ(shown(Field::Interval), "") << "the interval is off at start-up";
    EXPECT_EQ(shown(Field::Unsaved), "");

    // The menu's smallest limit is a thousand; three shows the stop as well.
    window->session().policy().setRecordLimit(3);
    test::feedExampleFrames(*window, 4);
    EXPECT_EQ(records(), 3u);
    EXPECT_EQ(window->statusLine()->text(Field::Unsaved), "3 unsaved")
        << "each frame brings the line up to date with the record it appended";
    EXPECT_EQ(shown(Field::Records), "3 of 3, limit reached");
    EXPECT_EQ(shown(Field::Unsaved), "3 unsaved");
    window->limitItemClick(recording::RecordLimitItem::setlimit);
    EXPECT_EQ(shown(Field::Records), "3 of 10 000 000");

    RecordingToolbar* bar = window->Panel7();
    bar->RecordSI->setChecked(true);
    EXPECT_EQ(shown(Field::Interval), "Next sample in 10 s")
        << "each record re-armed the countdown from the box while the interval was off";
    bar->RecordSITime->setText("3");
    EXPECT_EQ(shown(Field::Interval), "Next sample in 3 s");
    window->SampInterTimeTimer();
    EXPECT_EQ(window->statusLine()->text(Field::Interval), "Next sample in 2 s")
        << "the tick itself brings the line up to date";
    bar->RecordSI->setChecked(false);
    EXPECT_EQ(shown(Field::Interval), "");

    dialogs->confirmAnswers = {true};
    window->ClearRClick();
    EXPECT_EQ(shown(Field::Records), "0 of 10 000 000");
    EXPECT_EQ(shown(Field::Unsaved), "");
}

TEST_F(StatusLineWindow, SitsUnderTheScrollAreaWhichKeepsItsClientArea) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    StatusLine* line = window->statusLine();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(window->scrollArea()->viewport()->size(),
              QSize(TFrmTest::kClientWidth, TFrmTest::kClientHeight));
    EXPECT_GE(line->geometry().top(), window->scrollArea()->geometry().bottom());
    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(window->height(),
              window->menuBar()->height() + TFrmTest::kClientHeight + scrollBar + line->height())
        << "the window grows by the status line";
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    for (Field f : {Field::Link, Field::Records})
        EXPECT_TRUE(line->field(f)->isVisible());
}

// The chart's enlarge rule takes the designed window's outer height: the status line under it is
// not counted, so it neither shrinks the window nor stretches the chart past the visible bottom.
TEST_F(StatusLineWindow, TheEnlargeRuleLeavesTheStatusLineOut) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int line = window->findChild<StatusLine*>()->height();
    ASSERT_GT(line, 0);
    const QRect outer = window->frameGeometry();
    window->Chtshow()->TbSxClick();
    const QWidget* chart = window->Chtshow()->Chtshow();
    EXPECT_EQ(chart->height(), window->frameGeometry().height() - line - 90);
    if (outer.height() - line <= 600) {
        EXPECT_EQ(window->frameGeometry(), outer) << "a window of 600 or less keeps its size";
    }
    // A window taller than 600 without its status line comes down to 564 plus the line.
    window->setFixedHeight(window->height() + 620 - (outer.height() - line));
    window->Chtshow()->TbSxClick();  // restore
    window->Chtshow()->TbSxClick();  // enlarge again
    EXPECT_EQ(window->frameGeometry().height(), 564 + line);
    EXPECT_EQ(chart->height(), 564 - 90);
}

}  // namespace
}  // namespace irx::app
