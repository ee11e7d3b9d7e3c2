// The simulated cable through LinkControl, its reading thread and Qt's event loop, on a clock
// that leaps over the waits.

#include "link/simulated_bridge.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "link/cable_reports.h"
#include "link/link_control.h"
#include "link/qt_link_timer.h"
#include "session/meter_session.h"
#include "virtual_clock.h"

namespace irx::link {
namespace {

using namespace std::chrono_literals;
using irx::test::VirtualClock;

// A constant time of day, 10 h x 3600 s x 1000 ms, keeps the session independent of when the test
// runs.
struct FixedClock final : recording::Clock {
    std::int32_t msOfDay() const override { return 36'000'000; }
};

// One object serves as both the view and the notices of LinkControl. Caption changes are dropped,
// while the messages are kept so that a test can check that none was told.
class NoView final : public LinkView, public notice::Notices {
  public:
    void setPanel2Caption(std::string_view) override {}
    void setPanel2CaptionColorBlack() override {}
    void tell(notice::Kind, std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// The window's wiring without the window: Timer2 is a timer of the rig's clock, the session's
// road tells the link to restart it and to pace the reader, its ticks go to the link.
class BridgeRig {
  public:
    explicit BridgeRig(std::unique_ptr<BridgeFeed> feed) : bridge(std::move(feed), linkClock) {
        timer2.setInterval(1000ms);
        link = std::make_unique<LinkControl>(
            bridge, timer2Link, view, view,
            session.reportHandler([this](const session::ReportStep&) {
                // Stays 0 while `started` is unset, so tests that only count frames need not set
                // it.
                frameTimes.push_back(started
                                         ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                               linkClock.now() - *started)
                                               .count()
                                         : 0);
            }));
        QObject::connect(&timer2, &ClockTimer::timeout, [this] { link->Timer2Timer(); });
    }
    // Ends the link while the bridge, timer, view and session it was given still exist.
    ~BridgeRig() { link.reset(); }

    // Compares whole log lines, so a mere part of an entry does not match.
    bool logHas(std::string_view line) const {
        const auto& log = link->eventLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Declared first because the bridge and timer2 are built on it: it must exist before them and
    // outlive them.
    VirtualClock linkClock;
    SimulatedBridge bridge;
    ClockTimer timer2{linkClock};
    ClockLinkTimer timer2Link{timer2};
    NoView view;
    FixedClock clock;
    session::MeterSession session{clock, "."};
    std::vector<std::int64_t> frameTimes;  // ms since `started`
    std::optional<LinkClock::time_point> started;
    std::unique_ptr<LinkControl> link;
};

std::vector<InputReport> exampleFrameReports() {
    const std::vector<std::uint8_t> bytes = {0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0, 0x7D,
                                             0x00, 0x10, 0x0E, 0xE3, 0xA7, 0x36, 0x88, 0x57,
                                             0xD7, 0xDF, 0xD0, 0xEF, 0x0D, 0x0A};
    return cableReportsFor(bytes);
}

TEST(SimulatedBridgeTest, IsListedAsTheCableAndRecordsTheFeatureReports) {
    BridgeRig rig(std::make_unique<MeterFeed>());
    ASSERT_EQ(rig.link->DevListBox().size(), 1u);
    EXPECT_EQ(rig.link->itemIndex(), 0u);
    const HidDeviceInfo& info = rig.link->DevListBox()[0].device->info();
    EXPECT_EQ(info.product, "USB to Serial");
    EXPECT_EQ(info.serialNumber, "");
    EXPECT_EQ(info.vendorId, 0x1a86);
    EXPECT_EQ(info.productId, 0xe008);

    rig.link->Panel2Click();
    rig.link->SetFeatureClick();
    const std::vector<std::uint8_t> feature(kFeatureReport.begin(), kFeatureReport.end());
    // Attaching sends the feature report once and SetFeatureClick sends it again, hence two equal
    // entries.
    EXPECT_EQ(rig.bridge.featureReports(), (std::vector{feature, feature}));
}

TEST(SimulatedBridgeTest, StreamsTheMeterOnlyWhileAttached) {
    BridgeRig rig(std::make_unique<MeterFeed>());
    rig.link->Panel2Click();
    ASSERT_TRUE(rig.linkClock.runUntil([&] { return rig.session.table().size() >= 2; }, 5000ms));

    rig.link->Panel2Click();
    // Counted after the detaching click, so whatever was handed over during the detach is already
    // included and further growth would be a real leak.
    const std::size_t sent = rig.bridge.reportsSent();
    const std::size_t records = rig.session.table().size();
    rig.linkClock.runFor(800ms);
    EXPECT_EQ(rig.bridge.reportsSent(), sent);
    EXPECT_EQ(rig.session.table().size(), records);
}

TEST(SimulatedBridgeTest, AFailedReadIsLoggedAndTheWatchdogBringsTheFramesBack) {
    BridgeRig rig(std::make_unique<MeterFeed>());
    rig.link->Panel2Click();
    ASSERT_TRUE(rig.linkClock.runUntil([&] { return !rig.frameTimes.empty(); }, 5000ms));

    rig.bridge.setReadsFail(true);
    ASSERT_TRUE(rig.linkClock.runUntil(
        [&] { return rig.logHas("READ ERROR: Input/output error (5)"); }, 5000ms));
    // Counted while reads still fail, so only a frame that arrives after the recovery can raise
    // the number.
    const std::size_t frames = rig.frameTimes.size();
    // Letting reads succeed does not by itself restart a reader that ended on the error. The test
    // clicks nothing, so the restart has to come from the timer's ticks.
    rig.bridge.setReadsFail(false);
    EXPECT_TRUE(rig.linkClock.runUntil([&] { return rig.frameTimes.size() > frames; }, 5000ms));
    EXPECT_TRUE(rig.link->USBConDown());
}

TEST(SimulatedBridgeTest, PullingTheCableEndsItsReaderAndPluggingItInBringsFramesBack) {
    BridgeRig rig(std::make_unique<MeterFeed>());
    rig.link->Panel2Click();
    ASSERT_TRUE(rig.linkClock.runUntil([&] { return !rig.frameTimes.empty(); }, 5000ms));

    rig.bridge.unplug();
    ASSERT_TRUE(
        rig.linkClock.runUntil([&] { return rig.logHas("Removal of USB to Serial"); }, 2000ms));
    EXPECT_FALSE(rig.link->itemIndex());
    // The device is gone from the selection, yet the caption and the running timer show that the
    // link still means to be connected. That is why plugging in brings frames back without another
    // click.
    EXPECT_EQ(rig.link->panel2Caption(), "Disconnect");
    EXPECT_TRUE(rig.timer2.isActive());
    const std::size_t frames = rig.frameTimes.size();

    rig.bridge.plug();
    EXPECT_TRUE(rig.linkClock.runUntil([&] { return rig.frameTimes.size() > frames; }, 5000ms));
    EXPECT_TRUE(rig.logHas("Arrival of USB to Serial"));
    // Removal and arrival are written to the log only; the user is told nothing.
    EXPECT_TRUE(rig.view.messages.empty());
}

TEST(SimulatedBridgeTest, ReplaysACaptureAtTheCablesPaceWithoutHoldingTheEventLoop) {
    std::vector<InputReport> capture;
    for (int i = 0; i < 3; ++i) {
        const std::vector<InputReport> frame = exampleFrameReports();
        capture.insert(capture.end(), frame.begin(), frame.end());
    }
    BridgeRig rig(std::make_unique<CaptureFeed>(capture));
    // Attached before the replay starts, because a spy records only signals emitted after its
    // creation.
    QSignalSpy ended(&rig.bridge, &SimulatedBridge::feedEnded);
    int ticks = 0;
    ClockTimer probe(rig.linkClock);
    QObject::connect(&probe, &ClockTimer::timeout, [&] { ++ticks; });
    probe.start(20ms);
    // Set before the click so that all three frame times count from the same origin.
    rig.started = rig.linkClock.now();
    rig.link->Panel2Click();

    ASSERT_TRUE(rig.linkClock.runUntil([&] { return !ended.isEmpty(); }, 5000ms));
    ASSERT_EQ(rig.frameTimes.size(), 3u);
    EXPECT_EQ(rig.session.table().size(), 3u);
    // Starts at 1 because the first frame has no predecessor to be measured against.
    for (std::size_t i = 1; i < rig.frameTimes.size(); ++i) {
        EXPECT_GE(rig.frameTimes[i] - rig.frameTimes[i - 1], 450)
            << "the reader waits after a frame";
    }
    // Two gaps of at least 450 ms make 900 ms, room for about 45 ticks of the 20 ms probe. The
    // limit of 20 leaves slack but still fails if the waits block the event loop.
    EXPECT_GE(ticks, 20) << "the wait is the reader's, so the GUI thread goes on";
}

}  // namespace
}  // namespace irx::link
