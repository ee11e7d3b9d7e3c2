// The hidapi backend as the window and the commands run it (HidapiController, its devices'
// readers, the udev monitor, LinkControl), linked against the scripted hidapi and libudev of
// fake_system instead of the system's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "fake_hid.h"
#include "fake_hidapi.h"
#include "fake_udev.h"
#include "link/hidapi_controller.h"
#include "link/link_control.h"
#include "link/report_assembler.h"
#include "link/simulated_meter.h"
#include "virtual_clock.h"

namespace irx::link {
namespace {

using fake::HidBus;
using fake::HidNode;
using fake::ReadStep;
using fake::Udev;
using Bytes = std::vector<std::uint8_t>;

const std::string kCable = "/dev/hidraw4";

HidNode cableAt(const std::string& path, int openError = 0) {
    return {path, 0x1a86, 0xe008, L"USB to Serial", L"", 1, openError};
}

// The reads of meter frames first..first+count-1, each report followed by a read timeout when
// `withTimeouts` is set.
std::vector<ReadStep> frameReads(int first, int count, bool withTimeouts = false) {
    const SimulatedMeter meter;
    std::vector<ReadStep> steps;
    for (int n = first; n < first + count; ++n) {
        for (const InputReport& report : meter.reportsForFrame(n)) {
            steps.push_back(ReadStep::report(report.data));
            if (withTimeouts)
                steps.push_back(ReadStep::timeout());
        }
    }
    return steps;
}

const Bytes kFeatureBytes = {0x00, 0x60, 0x09, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00};

// Frames counted as they are reassembled.
struct FrameCounter {
    int frames = 0;
};

class ControllerSeam : public ::testing::Test {
  protected:
    void SetUp() override {
        bus.reset();
        // Read timeouts pass on the readers' clock, which leaps over them.
        bus.setClock(&clock);
        Udev::instance().reset();
    }
    void TearDown() override {
        link.reset();
        controller.reset();
        EXPECT_EQ(bus.faults(), std::vector<std::string>{});
        EXPECT_EQ(bus.openHandles(kCable), 0) << "every node closes with its device object";
        bus.setClock(nullptr);
    }

    void start() {
        link.reset();  // before the controller it holds
        controller = std::make_unique<HidapiController>(clock);
        link = std::make_unique<LinkControl>(
            *controller, timer2, view, view, [this](const InputReport& report) {
                ++reports;
                if (!assembler.ReadZM40(report.reportId, report.data))
                    return ReportHandled{};
                // Alive, as the window's road says; unpaced.
                ++counter.frames;
                return ReportHandled{.frameDelivered = true};
            });
    }
    bool waitFor(const std::function<bool()>& condition) {
        return clock.runUntil(condition, std::chrono::milliseconds(5000));
    }
    bool logged(const std::string& line) const {
        const auto& log = link->eventLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::string selectedPath() const {
        return link->itemIndex() ? link->DevListBox()[*link->itemIndex()].device->info().path
                                 : std::string();
    }
    // No read happens for a while: the reader has ended or was stopped.
    bool readsStay() {
        const int before = bus.reads(kCable);
        clock.runFor(std::chrono::milliseconds(150));
        return !bus.reading(kCable) && bus.reads(kCable) == before;
    }

    irx::test::VirtualClock clock;
    HidBus& bus = HidBus::instance();
    testing::FakeTimer timer2;
    testing::FakeView view;
    FrameCounter counter;
    ReportAssembler assembler;
    int reports = 0;
    std::unique_ptr<HidapiController> controller;
    std::unique_ptr<LinkControl> link;
};

TEST_F(ControllerSeam, SelectsTheLastCableWithoutASerialAndConfiguresItOnConnect) {
    bus.plug({"/dev/hidraw0", 0x046d, 0xc077, L"Optical Mouse", L"", 2, 0});
    bus.plug(cableAt("/dev/hidraw1"));
    bus.plug({"/dev/hidraw2", 0x1a86, 0xe008, L"USB to Serial", L"0001", 1, 0});
    bus.plug(cableAt(kCable));
    bus.plug({"/dev/hidraw5", 0x12ab, 0x0c3d, L"", L"", 1, 0});
    bus.script(kCable, frameReads(0, 2, true));
    start();

    std::vector<std::string> captions;
    for (const LinkControl::DeviceEntry& entry : link->DevListBox())
        captions.push_back(entry.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Optical Mouse", "USB to Serial",
                                                  "USB to Serial (Serial=0001)", "USB to Serial",
                                                  "Device VID=12AB PID=0C3D"}));
    EXPECT_EQ(selectedPath(), kCable);

    link->Panel2Click();
    EXPECT_EQ(link->panel2Caption(), "Disconnect");
    EXPECT_EQ(bus.featureReports(kCable), std::vector<Bytes>{kFeatureBytes});
    // Reports arrive with read timeouts between them and make whole frames.
    ASSERT_TRUE(waitFor([&] { return counter.frames == 2; }));
    EXPECT_EQ(reports, 10);
    EXPECT_EQ(bus.reads("/dev/hidraw1"), 0);
    EXPECT_TRUE(bus.featureReports("/dev/hidraw1").empty());

    // Each tick of the watchdog sends the report again, whether it releases or attaches.
    for (int tick = 0; tick < 3; ++tick)
        link->Timer2Timer();
    EXPECT_EQ(bus.featureReports(kCable), std::vector<Bytes>(4, kFeatureBytes));
}

TEST_F(ControllerSeam, AReadErrorIsLoggedEndsTheReaderAndTheCableComesBackOnItsArrival) {
    struct Case {
        const char* what;
        int error;  // 0: a hang-up, which sets no errno
        const char* logLine;
    };
    const Case cases[] = {
        {"I/O error", EIO, "READ ERROR: Input/output error (5)"},
        {"device gone", ENODEV, "READ ERROR: No such device (13)"},
        {"hang-up", 0, "READ ERROR: No such device (13)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        bus.plug(cableAt(kCable));
        bus.script(kCable, frameReads(0, 2));
        counter.frames = 0;
        start();
        link->Panel2Click();
        ASSERT_TRUE(waitFor([&] { return counter.frames == 2; }));
        ASSERT_TRUE(timer2.isActive());

        bus.script(kCable, {ReadStep::failure(c.error)});
        ASSERT_TRUE(waitFor([&] { return logged(c.logLine); }));
        EXPECT_TRUE(readsStay());

        // Unplugged and plugged in again: the rescans follow udev's notices.
        bus.unplug(kCable);
        Udev::instance().announce("remove", kCable);
        ASSERT_TRUE(waitFor([&] { return logged("Removal of USB to Serial"); }));
        EXPECT_EQ(selectedPath(), "");
        link->Timer2Timer();
        EXPECT_TRUE(view.messages.empty()) << "the watchdog's ticks never show a message";

        bus.plug(cableAt(kCable));
        bus.script(kCable, frameReads(2, 2));
        Udev::instance().announce("add", kCable);
        ASSERT_TRUE(waitFor([&] { return logged("Arrival of USB to Serial"); }));
        EXPECT_EQ(selectedPath(), kCable);

        // The running watchdog attaches the link on a tick that leaves the switch down.
        link->Timer2Timer();
        if (!link->USBConDown())
            link->Timer2Timer();
        ASSERT_TRUE(link->USBConDown());
        ASSERT_TRUE(waitFor([&] { return counter.frames == 4; }));
        EXPECT_EQ(link->panel2Caption(), "Disconnect");
        link.reset();
        controller.reset();
    }
}

TEST_F(ControllerSeam, ACableThatDoesNotOpenSaysWhy) {
    struct Case {
        const char* what;
        int error;
        const char* says;
    };
    const Case cases[] = {
        {"permission", EACCES, "60-irx900.rules"},
        {"busy", EBUSY, "in use by another program"},
        {"another reason", EIO, "(Input/output error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        bus.plug(cableAt(kCable, c.error));
        view.messages.clear();
        start();
        link->Panel2Click();
        EXPECT_FALSE(link->USBConDown());
        EXPECT_EQ(link->panel2Caption(), "Connect");
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0],
                  noAccessMessage({kCable, "USB to Serial", "", 0x1a86, 0xe008}, c.error));
        EXPECT_NE(view.messages[0].find(kCable), std::string::npos) << view.messages[0];
        EXPECT_NE(view.messages[0].find(c.says), std::string::npos) << view.messages[0];
        EXPECT_EQ(bus.reads(kCable), 0);
    }
}

TEST_F(ControllerSeam, ShortAndOversizedReportsSpoilNoFrameButTheirOwn) {
    bus.plug(cableAt(kCable));
    std::vector<ReadStep> reads = frameReads(0, 1);
    // A report cut short in the middle of a frame: that frame is dropped, the next one counts.
    std::vector<ReadStep> cut = frameReads(1, 1);
    cut[1] = ReadStep::report({0xF7, 0x7D});
    // A report longer than the reader's buffer: its count still says how much is meter data.
    std::vector<ReadStep> oversized = frameReads(2, 1);
    oversized[0].bytes.resize(1000, 0xEE);
    for (auto* part : {&cut, &oversized})
        reads.insert(reads.end(), part->begin(), part->end());
    bus.script(kCable, reads);
    start();
    link->Panel2Click();
    ASSERT_TRUE(waitFor([&] { return reports == 15; }));
    EXPECT_EQ(counter.frames, 2);
}

TEST_F(ControllerSeam, DisconnectingWhileAReadWaitsStopsTheReaderBeforeTheNodeCloses) {
    bus.plug(cableAt(kCable));
    start();
    link->Panel2Click();
    ASSERT_TRUE(waitFor([&] { return bus.reading(kCable); }));
    link->Panel2Click();
    EXPECT_EQ(link->panel2Caption(), "Connect");
    EXPECT_FALSE(bus.reading(kCable));
    EXPECT_TRUE(readsStay());
    // TearDown frees the device objects: the node closes with no read in progress.
}

TEST_F(ControllerSeam, ArrivalsAndRemovalsComeThroughTheUdevMonitor) {
    bus.plug({"/dev/hidraw0", 0x046d, 0xc077, L"Optical Mouse", L"", 1, 0});
    start();
    EXPECT_TRUE(controller->watchesArrivals());
    // After the rules ran, so that the node's permissions are set when it is reported.
    EXPECT_EQ(Udev::instance().sources(), std::vector<std::string>{"udev"});

    bus.plug(cableAt(kCable));
    Udev::instance().announce("add", kCable, "input");  // filtered out by the monitor
    Udev::instance().announce("change", kCable);        // neither an arrival nor a removal
    Udev::instance().announce("add", "");               // no device node
    Udev::instance().announce("add", kCable);
    ASSERT_TRUE(waitFor([&] { return !selectedPath().empty(); }));
    EXPECT_EQ(link->eventLog(), std::deque<std::string>{"Arrival of USB to Serial"});

    // A removal still names the device it had seen, though hidapi no longer lists it.
    bus.unplug(kCable);
    Udev::instance().announce("remove", kCable);
    Udev::instance().announce("remove", "/dev/hidraw9");
    ASSERT_TRUE(waitFor([&] { return link->eventLog().size() == 3; }));
    EXPECT_EQ(link->eventLog()[1], "Removal of USB to Serial");
    EXPECT_EQ(link->eventLog()[2], "Removal of Device VID=0000 PID=0000");
    EXPECT_EQ(selectedPath(), "");
    EXPECT_EQ(link->DevListBox().size(), 1u);
}

TEST_F(ControllerSeam, WithoutUdevArrivalsAreNotWatched) {
    Udev::instance().reset(false);
    bus.plug(cableAt(kCable));
    start();
    EXPECT_FALSE(controller->watchesArrivals());
    EXPECT_EQ(selectedPath(), kCable);
}

}  // namespace
}  // namespace irx::link
