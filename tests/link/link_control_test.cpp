// The device list, the link toggle, the feature report and the frame watchdog, on a fake
// controller and a clock that moves only when told.

#include "link/link_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_hid.h"
#include "link/cable_reports.h"
#include "session/meter_session.h"

namespace irx::link {
namespace {

using testing::bridgeAt;
using testing::FakeController;
using testing::FakeDeviceSpec;
using testing::FakeTimer;
using testing::FakeView;
using testing::mouseAt;

// A frame the interpreter accepts: 1.234 GΩ at 1000 V, CR LF.
const std::vector<std::uint8_t> kFrameBytes = {0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0, 0x7D,
                                               0x00, 0x10, 0x0E, 0xE3, 0xA7, 0x36, 0x88, 0x57,
                                               0xD7, 0xDF, 0xD0, 0xEF, 0x0D, 0x0A};
// The last element is the end report that closes the frame. Tests hold it back, or send only the
// first two, to leave a frame open in the session.
const std::vector<InputReport> kFrameReports = cableReportsFor(kFrameBytes);  // 4 + end report

// A vector copy, so that EXPECT_EQ can compare it with the feature reports the fake controller has
// recorded.
const std::vector<std::uint8_t> kFeatureBytes(kFeatureReport.begin(), kFeatureReport.end());
const std::string kBridge = "/dev/hidraw1";

// The time of day stays at 36,000,000 ms, which is 10:00:00, so records do not depend on when the
// tests run.
struct FixedClock final : recording::Clock {
    std::int32_t msOfDay() const override { return 36'000'000; }
};

// LinkControl the way the window wires it: reports go through the session's road, whose steps
// tell the link to restart Timer2 and to pace the reader; Timer2's ticks go to Timer2Timer.
class LinkRig : public ::testing::Test {
  protected:
    // May be called several times in one test. It replaces the controller and the link only: the
    // session, the view, the timer and the frame count carry over, so a test that needs them fresh
    // must reset them itself.
    void start(std::vector<FakeDeviceSpec> devices) {
        link.reset();  // frees its devices while their controller is still there
        hid = std::make_unique<FakeController>(std::move(devices));
        // The one view fills two of the constructor's parameters. The callback adds to the count
        // once per interpreted frame, not per report: the five reports of one frameAt() raise it
        // by one.
        link = std::make_unique<LinkControl>(
            *hid, timer2, view, view,
            session.reportHandler([this](const session::ReportStep&) { ++frames_; }));
        // Set on each start because a test may have assigned a new FakeTimer, which drops the old
        // callback. The lambda looks up link when it runs, so it reaches the current object.
        timer2.onTick = [this] { link->Timer2Timer(); };
    }

    // The clock moves first, so ticks due up to and including ms run before the reports go out. A
    // tick that attaches the reader at 2500 therefore lets frameAt(2500) be read.
    void frameAt(std::int64_t ms, const std::string& path = kBridge) {
        timer2.advanceTo(ms);
        for (const InputReport& report : kFrameReports)
            hid->send(path, report);
    }

    // Counts over the whole test; start() does not set it back to zero.
    std::size_t frames() const { return frames_; }
    // Number of feature reports the device at this path has received, taken from the current
    // controller, so it starts again at zero after start().
    std::size_t features(const std::string& path = kBridge) {
        return hid->activity(path).features.size();
    }
    bool attached(const std::string& path = kBridge) { return hid->attached(path); }

    // Members are destroyed in reverse order: link goes first, then the controller, and only then
    // the session, clock, view and timer that link was built on. Keep link last of these.
    FakeTimer timer2;
    FakeView view;
    FixedClock clock;
    session::MeterSession session{clock, "."};
    std::unique_ptr<FakeController> hid;
    std::unique_ptr<LinkControl> link;

  private:
    std::size_t frames_ = 0;
};

// The product string wins over the IDs, and a serial number is added in brackets after either. The
// IDs are padded to four uppercase hex digits, so 0x1 gives 0001.
TEST(DeviceCaptionTest, NamesADeviceByProductOrIdsAndItsSerialNumber) {
    struct Case {
        const char* what;
        HidDeviceInfo device;
        std::string caption;
    };
    const Case cases[] = {
        {"the cable", bridgeAt("a"), "USB to Serial"},
        {"a serial number is appended", bridgeAt("a", "0001"), "USB to Serial (Serial=0001)"},
        {"no product: the IDs", {"a", "", "", 0x12AB, 0x0C3D}, "Device VID=12AB PID=0C3D"},
        {"IDs in uppercase, four digits",
         {"a", "", "X9", 0xabcd, 0x1},
         "Device VID=ABCD PID=0001 (Serial=X9)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceCaption(c.device), c.caption) << c.what;
}

TEST_F(LinkRig, TheLastCableInTheListIsSelected) {
    start({{bridgeAt("/dev/hidraw0")}, {mouseAt("/dev/hidraw1")}, {bridgeAt("/dev/hidraw2")}});
    ASSERT_EQ(link->DevListBox().size(), 3u);
    // The index counts from zero over the whole list, mouse included. The cable at index 0 matches
    // too, but the later one at index 2 is chosen.
    EXPECT_EQ(link->itemIndex(), 2u);
    EXPECT_EQ(link->DevListBox()[1].caption, "Optical Mouse");

    link->Panel2Click();
    EXPECT_TRUE(attached("/dev/hidraw2"));
    EXPECT_FALSE(attached("/dev/hidraw0"));
    // Compared by address: the current device must be the very object the list entry owns.
    EXPECT_EQ(link->CurrentDevice(), link->DevListBox()[2].device.get());
}

// No list here has an entry captioned exactly "USB to Serial". A serial number makes the caption
// longer, a missing product string turns it into the IDs, and lowercase letters do not match.
TEST_F(LinkRig, WithoutTheCableConnectShowsTheMessageEveryTime) {
    struct Case {
        const char* what;
        std::vector<FakeDeviceSpec> devices;
    };
    const std::vector<Case> cases = {
        {"no device", {}},
        {"a cable with a serial number", {{bridgeAt("/dev/hidraw1", "A1")}}},
        {"a device without a product string", {{{"/dev/hidraw1", "", "", 0x12AB, 0x0C3D}}}},
        {"the product string in other letter case",
         {{{"/dev/hidraw1", "usb to serial", "", 1, 2}}}},
    };
    for (const Case& c : cases) {
        // Assigned in place, since the link of the previous case still refers to this view. The
        // fresh view sets the message count back to zero for the case.
        view = FakeView{};
        start(c.devices);
        EXPECT_FALSE(link->itemIndex()) << c.what;
        // A failed click must put the switch back up. Were it left down, the second click would
        // count as a disconnect and show no message.
        for (int click = 1; click <= 2; ++click) {
            link->Panel2Click();
            EXPECT_EQ(view.messages.size(), static_cast<std::size_t>(click)) << c.what;
            EXPECT_FALSE(link->USBConDown()) << c.what;
            EXPECT_EQ(view.caption(), "Connect") << c.what;
        }
        EXPECT_EQ(view.messages.front(), kNotConnectedMessage) << c.what;
    }
}

TEST_F(LinkRig, ConnectSendsTheFeatureReportAndAttachesDisconnectReleases) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    EXPECT_TRUE(attached());
    EXPECT_TRUE(link->USBConDown());
    EXPECT_EQ(view.caption(), "Disconnect");
    EXPECT_EQ(view.blackCount, 1);
    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(features(), 1u);
    EXPECT_EQ(hid->activity(kBridge).features[0], kFeatureBytes);
    // The log keeps the report as two-digit hex with a space after each byte, the last one
    // included, hence the trailing space.
    EXPECT_EQ(link->eventLog().back(), "00 60 09 00 00 03 00 00 00 00 ");

    // Besides making a record, this frame starts Timer2, so the click below has a running watchdog
    // to stop.
    frameAt(0);
    EXPECT_EQ(frames(), 1u);
    EXPECT_EQ(session.table().size(), 1u);

    link->Panel2Click();
    EXPECT_FALSE(attached());
    EXPECT_EQ(view.caption(), "Connect");
    // Releasing sends the feature report as well: one from the connect, one from the disconnect.
    EXPECT_EQ(features(), 2u);
    EXPECT_FALSE(timer2.isActive());
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(LinkRig, ACableThatCannotBeOpenedSaysWhereAndWhy) {
    // The false marks a device that is listed but cannot be opened. It is still selected, so the
    // click gets as far as trying.
    start({{bridgeAt("/dev/hidraw7"), false}});
    link->Panel2Click();
    EXPECT_FALSE(link->USBConDown());
    EXPECT_EQ(view.caption(), "Connect");
    // The attempt fails before a reader is installed, so there is nothing to take back.
    EXPECT_EQ(hid->activity("/dev/hidraw7").installs, 0);
    ASSERT_EQ(view.messages.size(), 1u);
    // Only the device path and the name of the rules file are required in the message; its other
    // wording may change.
    EXPECT_NE(view.messages[0].find("/dev/hidraw7"), std::string::npos);
    EXPECT_NE(view.messages[0].find("60-irx900.rules"), std::string::npos);
}

TEST_F(LinkRig, OnlyAClickThatWantsTheLinkSaysTheCableCannotBeOpened) {
    // The cable comes back without access while the watchdog runs: its ticks stay silent.
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    frameAt(0);
    hid->unplug(kBridge);
    hid->plug({bridgeAt(kBridge), false});
    // The tick at 1000 puts the switch up and the one at 2000 tries to attach. The open fails
    // without a message, and the switch is not left down.
    timer2.advanceTo(4000);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(link->USBConDown());

    // The same with the watchdog stopped and the switch still down: "Disconnect" only releases.
    start({{bridgeAt(kBridge)}});
    // start() kept timer2, so it is this click that stops a watchdog left over from the first
    // half. No frame follows, so nothing starts it again.
    link->Panel2Click();
    hid->unplug(kBridge);
    hid->plug({bridgeAt(kBridge), false});
    ASSERT_EQ(view.caption(), "Disconnect");
    // The switch is down, so this click puts it up and does not try to open the cable. The next
    // click puts it down, tries, and shows the message.
    link->Panel2Click();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.caption(), "Connect");
    link->Panel2Click();
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.caption(), "Connect");
}

TEST_F(LinkRig, WatchdogReleasesASecondAfterTheLastFrameAndAttachesASecondLater) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    // Eleven frames, the last at 5000. Each restarts the one-second period before it runs out, so
    // the only feature report is the one from the connect.
    for (std::int64_t t = 0; t <= 5000; t += 500)
        frameAt(t);
    EXPECT_EQ(features(), 1u) << "frames every 500 ms keep the watchdog from firing";

    timer2.advanceTo(5999);
    EXPECT_TRUE(attached());
    // From the last frame at 5000 the ticks fall at 6000, 7000, 8000 and 9000, releasing and
    // attaching in turn. Each sends a feature report, which takes the count from 1 to 5.
    timer2.advanceTo(6000);
    EXPECT_FALSE(attached());
    EXPECT_EQ(features(), 2u);
    timer2.advanceTo(6999);
    EXPECT_FALSE(attached());
    timer2.advanceTo(7000);
    EXPECT_TRUE(attached());
    EXPECT_EQ(features(), 3u);
    timer2.advanceTo(9000);
    EXPECT_TRUE(attached());
    EXPECT_EQ(features(), 5u);

    // The ticks leave the panel alone: the caption still reads as connected while the reader is
    // released, and blackCount stays at the one from the click.
    EXPECT_EQ(view.caption(), "Disconnect");
    EXPECT_EQ(view.blackCount, 1);
    EXPECT_TRUE(view.messages.empty());

    // Without this frame the next tick would come at 10000 and send a sixth report. The frame
    // moves it to 10100, so 10099 is the last quiet millisecond.
    frameAt(9100);
    EXPECT_EQ(frames(), 12u);
    timer2.advanceTo(10099);
    EXPECT_EQ(features(), 5u) << "a frame restarts the watchdog";
}

TEST_F(LinkRig, AClickAfterAnOddNumberOfTicksAttachesAndStopsTheWatchdog) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    frameAt(0);
    timer2.advanceTo(1500);  // one tick: the switch is up, the reader released
    ASSERT_FALSE(attached());
    ASSERT_EQ(view.caption(), "Disconnect");

    // The tick left the switch up under a "Disconnect" caption. The click follows the switch, not
    // the caption, so it attaches.
    link->Panel2Click();
    EXPECT_TRUE(attached());
    EXPECT_EQ(view.caption(), "Disconnect");
    EXPECT_FALSE(timer2.isActive());
    const std::size_t sent = features();
    timer2.advanceTo(20000);
    EXPECT_EQ(features(), sent) << "no frame came, so nothing is retried";
    // One install from the first click and one from the second; the 18.5 seconds in between add
    // none.
    EXPECT_EQ(hid->activity(kBridge).installs, 2);
}

TEST_F(LinkRig, UnplugWhileAttachedKeepsDisconnectAndTheTicksOnlyFlipTheSwitch) {
    // After one tick the switch is up, so the click puts it down and finds no cable; after two
    // it is down and the click only puts it up.
    struct Case {
        std::int64_t clickAt;
        bool message;
    };
    // The last frame is at 500, so ticks come at 1500 and 2500: the first case clicks after one
    // tick, the second after two.
    for (const Case c : {Case{1500, true}, Case{2500, false}}) {
        view = FakeView{};
        // Takes the clock back to 0, because the second round sends its frames at 0 and 500 again.
        // start() then sets the tick callback anew.
        timer2 = FakeTimer{};
        start({{bridgeAt(kBridge)}});
        link->Panel2Click();
        frameAt(0);
        frameAt(500);
        timer2.advanceTo(700);
        hid->unplug(kBridge);
        EXPECT_FALSE(attached());
        // The removed cable's object must be freed at once, not kept until the next click.
        EXPECT_EQ(hid->objectsAlive(), 0);
        EXPECT_FALSE(link->itemIndex());
        EXPECT_EQ(link->CurrentDevice(), nullptr);
        EXPECT_EQ(link->eventLog().back(), "Removal of USB to Serial");
        EXPECT_TRUE(link->USBConDown());
        EXPECT_EQ(view.caption(), "Disconnect");

        timer2.advanceTo(c.clickAt);
        EXPECT_TRUE(view.messages.empty()) << "the watchdog's ticks show nothing";
        link->Panel2Click();
        // After one tick the click tries to attach and reports the missing cable; after two it
        // merely releases. Both ways end with the switch up, so the click after that tries again
        // and adds a message.
        EXPECT_EQ(view.messages.size(), c.message ? 1u : 0u) << c.clickAt;
        EXPECT_FALSE(link->USBConDown());
        EXPECT_EQ(view.caption(), "Connect");

        link->Panel2Click();
        EXPECT_EQ(view.messages.size(), c.message ? 2u : 1u) << "every further click says so";
    }
}

TEST_F(LinkRig, ACableThatComesBackIsAttachedByTheWatchdogWithoutAClick) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    frameAt(0);
    frameAt(500);
    timer2.advanceTo(700);
    hid->unplug(kBridge);
    // Neither the removal nor the arrival moves the ticks: they still count from the frame at 500
    // and fall at 1500 and 2500.
    timer2.advanceTo(1200);
    hid->plug({bridgeAt(kBridge)});
    EXPECT_EQ(link->eventLog().back(), "Arrival of USB to Serial");
    EXPECT_EQ(link->itemIndex(), 0u);

    timer2.advanceTo(1500);  // switch up: released
    EXPECT_FALSE(attached());
    timer2.advanceTo(2500);  // switch down: attached
    EXPECT_TRUE(attached());
    frameAt(2600);
    EXPECT_EQ(frames(), 3u);
    EXPECT_EQ(view.caption(), "Disconnect");
}

TEST_F(LinkRig, AnyDeviceArrivingStopsTheReaderAndFramesResumeAboutTwoSecondsLater) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    frameAt(0);
    frameAt(500);
    timer2.advanceTo(600);
    // Any arrival, even a mouse, releases the reader and renews the list. The cable is selected
    // again but must wait for the watchdog.
    hid->plug({mouseAt("/dev/hidraw5")});
    EXPECT_FALSE(attached());
    EXPECT_EQ(hid->activity(kBridge).removals, 1);
    EXPECT_EQ(view.caption(), "Disconnect");
    EXPECT_EQ(link->DevListBox()[*link->itemIndex()].caption, "USB to Serial");

    // These frames are lost, and being unread they do not restart the watchdog. Its ticks stay at
    // 1500, which puts the switch up, and 2500, which attaches.
    frameAt(1000);
    frameAt(1500);
    frameAt(2000);
    EXPECT_EQ(frames(), 2u) << "nobody reads";
    frameAt(2500);  // the second tick after the last frame attached again
    EXPECT_EQ(frames(), 3u);
}

TEST_F(LinkRig, SetFeatureWithTheCableSelectedSendsTheReportAndChangesNothingElse) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    link->SetFeatureClick();
    EXPECT_EQ(features(), 2u);
    EXPECT_EQ(hid->activity(kBridge).features[1], kFeatureBytes);
    EXPECT_TRUE(attached());
    // Still the single install from the connect: sending the report does not release and attach
    // the reader.
    EXPECT_EQ(hid->activity(kBridge).installs, 1);
    EXPECT_TRUE(link->USBConDown());
    EXPECT_EQ(view.caption(), "Disconnect");
    EXPECT_EQ(view.blackCount, 1);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(LinkRig, SetFeatureWithNothingSelectedPutsTheSwitchUpAndLeavesThePanel) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    hid->unplug(kBridge);  // no frame came, so the watchdog is stopped
    ASSERT_TRUE(link->USBConDown());

    link->SetFeatureClick();
    EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kNotConnectedMessage)});
    EXPECT_FALSE(link->USBConDown());
    // Only the switch moves here, so it no longer agrees with the caption. Code that needs the
    // real state must ask USBConDown(), not the panel.
    EXPECT_EQ(view.caption(), "Disconnect");

    link->SetFeatureClick();
    EXPECT_EQ(view.messages.size(), 1u) << "with the switch up there is nothing to say";
}

TEST_F(LinkRig, APartialFrameSurvivesAReleaseAndReattach) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    frameAt(0);
    timer2.advanceTo(300);
    hid->send(kBridge, kFrameReports[0]);
    hid->send(kBridge, kFrameReports[1]);
    // The two loose reports at 300 complete no frame and so do not restart the watchdog; its tick
    // still comes at 1000.
    timer2.advanceTo(1000);
    ASSERT_FALSE(attached());
    timer2.advanceTo(2000);
    ASSERT_TRUE(attached());
    // The first half stayed in the session's assembler while the reader was away, so the remaining
    // reports complete that frame as the second one.
    for (std::size_t i = 2; i < kFrameReports.size(); ++i)
        hid->send(kBridge, kFrameReports[i]);
    EXPECT_EQ(frames(), 2u);
}

TEST_F(LinkRig, AReportFetchedWhileTheReaderStopsIsStillHandled) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    for (std::size_t i = 0; i + 1 < kFrameReports.size(); ++i)
        hid->send(kBridge, kFrameReports[i]);
    // Stands for a report already read when the click arrives. The release has to pass it on, or
    // the frame would stay open and its record be lost.
    hid->activity(kBridge).fetched = kFrameReports.back();  // the end report, in the reader's hand

    link->Panel2Click();
    EXPECT_FALSE(attached());
    EXPECT_EQ(frames(), 1u);
    EXPECT_EQ(session.table().size(), 1u);
    EXPECT_FALSE(session.assembler().frameOpen());

    // That frame restarted the watchdog during the click; the click still leaves it stopped.
    EXPECT_FALSE(timer2.isActive());
    timer2.advanceTo(5000);
    EXPECT_FALSE(attached());
    EXPECT_EQ(view.caption(), "Connect");
}

TEST_F(LinkRig, OnlyAnInterpretedFrameHoldsTheReaderBack) {
    start({{bridgeAt(kBridge)}});
    link->Panel2Click();
    hid->send(kBridge, idleCableReport());
    EXPECT_TRUE(hid->activity(kBridge).holds.empty());
    frameAt(0);
    // One hold for the whole frame, though it took several reports.
    EXPECT_EQ(hid->activity(kBridge).holds, std::vector<std::chrono::milliseconds>{kFramePause});

    // Idle reports after the frame ask for no hold of their own.
    hid->send(kBridge, idleCableReport());
    EXPECT_EQ(hid->activity(kBridge).holds.size(), 1u);
}

TEST_F(LinkRig, NoticesAreKeptInTheHiddenLogOnly) {
    start({{bridgeAt(kBridge)}});
    hid->plug({{"/dev/hidraw9", "", "", 0x12AB, 0x0C3D}});
    hid->events()->HidCtlDeviceDataError(bridgeAt(kBridge), 5, "Input/output error");
    hid->events()->HidCtlDeviceDataError(bridgeAt(kBridge), 19, "No such device");
    const std::deque<std::string>& log = link->eventLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "Arrival of Device VID=12AB PID=0C3D");
    EXPECT_EQ(log[1], "READ ERROR: Input/output error (5)");
    // The error code is written in hex: 19 becomes 13, while 5 looks the same either way.
    EXPECT_EQ(log[2], "READ ERROR: No such device (13)");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.blackCount, 0);

    // With the cable selected, each click logs one more report. The loop must log more than
    // kEventLogLimit lines to test the bound, so a higher limit may need more clicks.
    for (int i = 0; i < 2000; ++i)
        link->SetFeatureClick();
    EXPECT_EQ(link->eventLog().size(), kEventLogLimit);
}

}  // namespace
}  // namespace irx::link
