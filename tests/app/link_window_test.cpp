// The simulated cable end to end through the main window, offscreen: the "Connect" panel, Timer2,
// the frame pacer and the grid.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "fake_dialogs.h"
#include "link/link_control.h"
#include "link/simulated_bridge.h"
#include "virtual_clock.h"

namespace irx::link {
namespace {

using namespace std::chrono_literals;

// The window over a simulated cable, as `irx900 --demo` runs it; its boxes are answered here.
class LinkedWindow {
  public:
    LinkedWindow()
        : bridge(std::make_unique<MeterFeed>(), clock), window(options(bridge, clock, dialogs)) {
        window.show();
    }

    void click() { QTest::mouseClick(window.Panel2(), Qt::LeftButton); }
    // Records in the table: the grid shows them on the wall clock's pace, the link runs on
    // the test's.
    std::size_t rows() { return window.session().table().size(); }
    QString caption() const { return window.Panel2()->caption(); }
    bool logHas(std::string_view line) {
        const auto& log = window.link().eventLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // The cable and the window's timers on one clock, which leaps over the waits.
    test::VirtualClock clock;
    SimulatedBridge bridge;
    app::FakeDialogs* dialogs = nullptr;
    app::TFrmTest window;

  private:
    static app::TFrmTest::Options options(SimulatedBridge& bridge, LinkClock& clock,
                                          app::FakeDialogs*& dialogs) {
        app::TFrmTest::Options o;
        o.linkClock = &clock;
        auto fake = std::make_unique<app::FakeDialogs>();
        dialogs = fake.get();
        o.dialogs = std::move(fake);
        o.decimalSep = ".";
        o.hidController = &bridge;
        return o;
    }
};

TEST(LinkWindowTest, ConnectRecordDisconnectAndSurviveAnUnplug) {
    LinkedWindow w;
    ASSERT_EQ(w.caption(), "Connect");

    w.click();
    EXPECT_EQ(w.caption(), "Disconnect");
    ASSERT_TRUE(w.clock.runUntil([&] { return w.rows() >= 2; }, 5000ms)) << "records appear";

    w.click();
    EXPECT_EQ(w.caption(), "Connect");
    std::size_t rows = w.rows();
    w.clock.runFor(1200ms);
    EXPECT_EQ(w.rows(), rows) << "disconnected: nothing more is recorded";
    EXPECT_FALSE(w.window.Timer2().isActive());

    w.click();
    ASSERT_TRUE(w.clock.runUntil([&] { return w.rows() > rows; }, 5000ms));
    ASSERT_TRUE(w.window.Timer2().isActive());

    w.bridge.unplug();
    ASSERT_TRUE(w.clock.runUntil([&] { return w.logHas("Removal of USB to Serial"); }, 2000ms));
    rows = w.rows();
    w.clock.runFor(1200ms);
    EXPECT_EQ(w.rows(), rows);
    EXPECT_EQ(w.caption(), "Disconnect");

    w.bridge.plug();
    EXPECT_TRUE(w.clock.runUntil([&] { return w.rows() > rows; }, 5000ms))
        << "the watchdog attaches the cable again without a click";
    EXPECT_EQ(w.caption(), "Disconnect");
    EXPECT_TRUE(w.dialogs->shown.isEmpty());
}

}  // namespace
}  // namespace irx::link
