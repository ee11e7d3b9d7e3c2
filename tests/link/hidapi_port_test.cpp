// The hidapi backend's plain code against the scripted hidapi of fake_system: the device list,
// a node opened, read and configured, and the reading thread over it. The test's own thread
// plays the GUI thread.

#include "link/hidapi_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "fake_hidapi.h"
#include "link/hid_inventory.h"
#include "link/link_control.h"
#include "link/report_reader.h"

namespace irx::link {
namespace {

using namespace std::chrono_literals;
using fake::HidBus;
using fake::HidNode;
using fake::ReadStep;
using Bytes = std::vector<std::uint8_t>;

const std::string kCable = "/dev/hidraw3";

// A node with the cable's IDs, no serial and one collection. A nonzero `openError` is the errno
// with which opening it fails.
HidNode cableNode(int openError = 0) {
    return {kCable, 0x1a86, 0xe008, L"USB to Serial", L"", 1, openError};
}

// The bus is shared by the whole process, so each test starts by wiping it. TearDown runs after
// the test body's locals are destroyed, so faults made while readers and ports shut down are
// checked too.
class HidapiSeam : public ::testing::Test {
  protected:
    void SetUp() override { bus.reset(); }
    void TearDown() override { EXPECT_EQ(bus.faults(), std::vector<std::string>{}); }

    HidBus& bus = HidBus::instance();
};

// The first node has three collections and the third has two, so hidapi lists them three times and
// twice, yet one entry each is expected. The node unplugged again must be missing.
TEST_F(HidapiSeam, ListsEachNodeOnceInHidapisOrderWithItsTextsInUtf8) {
    bus.plug({"/dev/hidraw0", 0x046d, 0xc52b, L"USB Receiver", L"", 3, 0});
    bus.plug({"/dev/hidraw1", 0x12ab, 0x0c3d, L"", L"", 1, 0});
    // Covers UTF-8 of several lengths: U+00E4 becomes C3 A4, U+03A9 becomes CE A9, and U+1F600,
    // beyond the 16-bit range, becomes the four bytes F0 9F 98 80.
    bus.plug({"/dev/hidraw2", 0x1a86, 0xe008, L"Messger\u00e4t \u03a9", L"SN\U0001F600", 2, 0});
    bus.plug(cableNode());
    bus.plug({"/dev/hidraw5", 0x1a86, 0xe008, L"USB to Serial", L"", 1, 0});
    bus.unplug("/dev/hidraw5");

    const std::vector<HidDeviceInfo> expected = {
        {"/dev/hidraw0", "USB Receiver", "", 0x046d, 0xc52b},
        {"/dev/hidraw1", "", "", 0x12ab, 0x0c3d},
        {"/dev/hidraw2", "Messger\xC3\xA4t \xCE\xA9", "SN\xF0\x9F\x98\x80", 0x1a86, 0xe008},
        {kCable, "USB to Serial", "", 0x1a86, 0xe008},
    };
    EXPECT_EQ(listHidDevices(), expected);
}

TEST_F(HidapiSeam, EachReadGivesTheReportWithIdZeroOrSaysWhyNot) {
    const Bytes cableReport = {0xF7, 0xFF, 0xF1, 0x00, 0x00, 0x7D, 0x7D, 0xFD};
    // Longer than the port's read buffer: the case below expects exactly kReadBufferSize of these
    // bytes and no error.
    const Bytes oversized(300, 0xF7);
    struct Case {
        const char* what;
        ReadStep step;
        ReadResult::Kind kind;
        Bytes data;
        int error;
        const char* text;  // in every locale
    };
    // The last two failures differ in the step but not in the result: a hang-up leaves no errno to
    // pass on, so the port has to report ENODEV itself, as for a device that is gone.
    const Case cases[] = {
        {"a cable report", ReadStep::report(cableReport), ReadResult::Kind::Report, cableReport, 0,
         ""},
        {"a short report",
         ReadStep::report({0xF5, 0x01}),
         ReadResult::Kind::Report,
         {0xF5, 0x01},
         0,
         ""},
        {"an oversized report, cut to the buffer", ReadStep::report(oversized),
         ReadResult::Kind::Report, Bytes(HidapiPort::kReadBufferSize, 0xF7), 0, ""},
        {"a timeout", ReadStep::timeout(), ReadResult::Kind::Nothing, {}, 0, ""},
        {"an I/O error",
         ReadStep::failure(EIO),
         ReadResult::Kind::Failed,
         {},
         EIO,
         "Input/output error"},
        {"a device gone",
         ReadStep::failure(ENODEV),
         ReadResult::Kind::Failed,
         {},
         ENODEV,
         "No such device"},
        {"a hang-up, which sets no errno",
         ReadStep::failure(0),
         ReadResult::Kind::Failed,
         {},
         ENODEV,
         "No such device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        bus.plug(cableNode());
        bus.script(kCable, {c.step});
        HidapiPort port(kCable);
        ASSERT_TRUE(port.open());
        // A stale errno from before must not pass for the read's own.
        errno = EACCES;
        const ReadResult result = port.read(ReportReader::kReadTimeout);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.report.reportId, 0);
        EXPECT_EQ(result.report.data, c.data);
        // In the hang-up case the EACCES planted above would turn up here if the port took errno
        // as it found it.
        EXPECT_EQ(result.errorCode, c.error);
        EXPECT_EQ(result.errorText, c.text);
    }
}

TEST_F(HidapiSeam, ANodeThatDoesNotOpenSaysWhy) {
    struct Case {
        const char* what;
        int openError;
        bool plugged;
        int code;
    };
    // The last case has no open error to script: the node is not plugged in at all, and the
    // missing path alone must give ENOENT.
    const Case cases[] = {
        {"opens", 0, true, 0},
        {"permission", EACCES, true, EACCES},
        {"busy", EBUSY, true, EBUSY},
        {"gone", 0, false, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        if (c.plugged)
            bus.plug(cableNode(c.openError));
        HidapiPort port(kCable);
        EXPECT_EQ(port.open(), c.code == 0);
        EXPECT_EQ(port.openFailure().code, c.code);
        EXPECT_EQ(port.openFailure().text.empty(), c.code == 0);
        // Also called on a port that failed to open. It must then return false without reaching
        // hidapi, since a call without an open handle counts as a fault of the bus.
        EXPECT_EQ(port.sendFeature(kFeatureReport), c.code == 0);

        // The probe opens the node by itself. In the first case this happens while the port holds
        // its own handle, so a second handle must not make it fail.
        const std::optional<OpenFailure> probe = probeReadWrite(kCable);
        EXPECT_EQ(probe.has_value(), c.code != 0);
        // An empty probe falls back to a default OpenFailure, whose code 0 matches the case that
        // opens.
        EXPECT_EQ(probe.value_or(OpenFailure{}).code, c.code);
    }
    // The probe closes what it opened; the port of the last case still holds its handle.
    bus.reset();
    bus.plug(cableNode());
    EXPECT_FALSE(probeReadWrite(kCable));
    EXPECT_EQ(bus.openHandles(kCable), 0);
}

// Counts what the reading thread announces; the test thread hands reports over.
class PumpedWakeup final : public ReaderWakeup {
  public:
    // Nothing to do: pumpUntil() calls deliver() on every pass, whether or not a report was
    // announced.
    void reportWaiting() override {}
    // Runs on the reading thread while the test thread may be calling failures(), hence the lock.
    void readFailed(int code, const std::string& text) override {
        std::lock_guard lock(mutex_);
        failures_.emplace_back(code, text);
    }
    // Returns a copy made under the lock, so the caller can index it without holding the mutex.
    std::vector<std::pair<int, std::string>> failures() const {
        std::lock_guard lock(mutex_);
        return failures_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, std::string>> failures_;
};

// Plays the GUI thread: hands waiting reports over until `done` holds or 5 s have passed.
bool pumpUntil(ReportReader& reader, const std::function<bool()>& done) {
    // Delivers before it asks, so `done` sees what the handler has just done. Both run on the
    // calling thread, and therefore handlers and conditions can share plain variables without a
    // lock.
    return HidBus::waitFor([&] {
        reader.deliver();
        return done();
    });
}

TEST_F(HidapiSeam, ReportsComeInOrderAcrossTimeoutsAndFeatureReportsNeverMeetARead) {
    const Bytes r1 = {0xF7, 1, 2, 3, 4, 5, 6, 7}, r2 = {0xF1, 0x0A, 0, 0, 0, 0, 0, 0},
                r3 = {0xF0, 0, 0, 0, 0, 0, 0, 0};
    bus.plug(cableNode());
    // Timeouts stand between the reports, one and then two in a row, to show that an empty read
    // neither ends the reader nor yields a report.
    bus.script(kCable, {ReadStep::report(r1), ReadStep::timeout(), ReadStep::report(r2),
                        ReadStep::timeout(), ReadStep::timeout(), ReadStep::report(r3)});
    HidapiPort port(kCable);
    ASSERT_TRUE(port.open());
    PumpedWakeup wakeup;
    // Declared after the port and the wakeup that it uses, so it is destroyed before them.
    ReportReader reader(port, wakeup);
    std::vector<InputReport> received;
    reader.setHandler([&](const InputReport& report) { received.push_back(report); });
    reader.start();

    // The GUI thread configures the cable while its reader runs, as the watchdog's ticks do.
    int sent = 0;
    // Sends at most one feature report per pass, so the five are spread over the reader's run.
    // Only successful sends count, and the wait ends when all three reports and all five sends are
    // through. A send that overlapped a read would be recorded by the bus and fail TearDown.
    ASSERT_TRUE(pumpUntil(reader, [&] {
        if (sent < 5 && port.sendFeature(kFeatureReport))
            ++sent;
        return received.size() == 3 && sent == 5;
    }));
    reader.stop();

    EXPECT_EQ(received, (std::vector<InputReport>{{0, r1}, {0, r2}, {0, r3}}));
    const Bytes feature(kFeatureReport.begin(), kFeatureReport.end());
    EXPECT_EQ(bus.featureReports(kCable), std::vector<Bytes>(5, feature));
    // Pins the bytes themselves; the comparison above only shows that the constant was sent
    // unchanged. The leading 0x00 is the report ID, which hidapi expects in the first byte.
    EXPECT_EQ(feature, (Bytes{0x00, 0x60, 0x09, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(wakeup.failures().empty());
}

TEST_F(HidapiSeam, AFailedReadIsReportedOnceAndEndsTheReader) {
    struct Case {
        const char* what;
        ReadStep failure;
        int code;
    };
    const Case cases[] = {
        {"I/O error", ReadStep::failure(EIO), EIO},
        {"device gone", ReadStep::failure(ENODEV), ENODEV},
        {"hang-up", ReadStep::failure(0), ENODEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        bus.plug(cableNode());
        // Two of the three steps are to be used: the report, which brings `received` to 1, and the
        // failure, which ends the thread. That makes two reads and leaves one step.
        bus.script(kCable, {ReadStep::report({0xF1, 0x0A}), c.failure, ReadStep::report({0xF0})});
        HidapiPort port(kCable);
        ASSERT_TRUE(port.open());
        PumpedWakeup wakeup;
        ReportReader reader(port, wakeup);
        int received = 0;
        reader.setHandler([&](const InputReport&) { ++received; });
        reader.start();
        // stop() is not called here: the thread has to end by itself after the failed read.
        ASSERT_TRUE(pumpUntil(reader, [&] { return !reader.running(); }));

        EXPECT_EQ(received, 1);
        // Exactly one notice; the assertion also guards the index in the next check.
        ASSERT_EQ(wakeup.failures().size(), 1u);
        EXPECT_EQ(wakeup.failures()[0].first, c.code);
        // Nothing reads the node after the failure: the report behind it stays unread.
        EXPECT_EQ(bus.reads(kCable), 2);
        EXPECT_EQ(bus.stepsLeft(kCable), 1u);
    }
}

TEST_F(HidapiSeam, StoppingWhileAReadWaitsEndsTheThreadBeforeTheNodeCloses) {
    bus.plug(cableNode());
    {
        // The inner scope destroys the reader and the port before the handle count is checked
        // below.
        HidapiPort port(kCable);
        ASSERT_TRUE(port.open());
        PumpedWakeup wakeup;
        ReportReader reader(port, wakeup);
        reader.setHandler([](const InputReport&) {});
        reader.start();
        // No steps are scripted, so each read waits out its timeout. Stopping before a read has
        // begun would not exercise the case, so the test first waits to see one in progress.
        ASSERT_TRUE(HidBus::waitFor([&] { return bus.reading(kCable); }));

        const auto begun = std::chrono::steady_clock::now();
        reader.stop();
        // Bounded by one read timeout; the limit only tells a hang from a stop.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
        EXPECT_FALSE(reader.running());
        // Checked right after stop() returns: by then the read must be over, not merely told to
        // end, or closing the node could still overlap it.
        EXPECT_FALSE(bus.reading(kCable));
    }
    // The reader went first, then the port closed the node: no fault of a close during a read.
    EXPECT_EQ(bus.openHandles(kCable), 0);
}

}  // namespace
}  // namespace irx::link
