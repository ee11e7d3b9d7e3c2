// The simulated cable end to end through the main window, offscreen: the "Connect" panel, Timer2,
// the frame pacer and the grid.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>

#include "../app/fake_dialogs.h"
#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "link/link_control.h"
#include "link/simulated_bridge.h"

namespace irx::link {
namespace {

// The window over a simulated cable, as `irx900 --demo` runs it; its boxes are answered here.
class LinkedWindow {
  public:
    // Members are built in declaration order: the bridge, then dialogs as null, then the window,
    // whose options() call fills dialogs in. Declared after the window, dialogs would be reset to
    // null.
    LinkedWindow() : bridge(std::make_unique<MeterFeed>()), window(options(bridge, dialogs)) {
        window.show();
    }

    void click() { QTest::mouseClick(window.Panel2(), Qt::LeftButton); }
    int rows() const { return window.DBGrid1()->model()->rowCount(); }
    QString caption() const { return window.Panel2()->caption(); }
    bool logHas(std::string_view line) {
        const auto& log = window.link().eventLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    SimulatedBridge bridge;
    app::FakeDialogs* dialogs = nullptr;
    app::TFrmTest window;

  private:
    // Static, because it runs while the object is still being built. The raw pointer is taken
    // before ownership moves into the options, so the test can look at the boxes later.
    static app::TFrmTest::Options options(SimulatedBridge& bridge, app::FakeDialogs*& dialogs) {
        app::TFrmTest::Options o;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.rows() >= 2; }, 5000)) << "records appear";

    w.click();
    EXPECT_EQ(w.caption(), "Connect");
    int rows = w.rows();
    // Longer than the watchdog's one second, so a tick that wrongly attached again would show.
    QTest::qWait(1200);
    EXPECT_EQ(w.rows(), rows) << "disconnected: nothing more is recorded";
    EXPECT_FALSE(w.window.Timer2().isActive());

    w.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.rows() > rows; }, 5000));
    ASSERT_TRUE(w.window.Timer2().isActive());

    w.bridge.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.logHas("Removal of USB to Serial"); }, 2000));
    // Counted again only after the removal is logged, since records may have arrived while
    // waiting.
    rows = w.rows();
    QTest::qWait(1200);
    EXPECT_EQ(w.rows(), rows);
    EXPECT_EQ(w.caption(), "Disconnect");

    w.bridge.plug();
    // Up to two ticks pass before the reader is back, one to release and one to attach, then a
    // frame must arrive; five seconds leave room for that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.rows() > rows; }, 5000))
        << "the watchdog attaches the cable again without a click";
    EXPECT_EQ(w.caption(), "Disconnect");
    // Covers the whole run: not even the unplug may open a box.
    EXPECT_TRUE(w.dialogs->shown.isEmpty());
}

}  // namespace
}  // namespace irx::link
