// irx900-cli record and capture on the real cable's backend, the cable being a fake device of
// fake_system that plays a capture.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "command_args.h"
#include "fake_hidapi.h"
#include "fake_udev.h"
#include "files/table_file.h"
#include "link/capture_file.h"
#include "link/hidapi_controller.h"
#include "link/link_control.h"
#include "link/simulated_meter.h"
#include "temp_folder.h"
#include "virtual_clock.h"

namespace irx::cli {
namespace {

using fake::HidBus;
using fake::ReadStep;
using irx::test::Args;
using Bytes = std::vector<std::uint8_t>;

// Runs the record and capture commands on a hidapi cable whose reports come from a scripted fake
// bus, and checks the files they write. The fixture saves six frames of the simulated meter as a
// capture file; that one file then serves as the replay and as the script of the fake cable, so
// both ways of reading can be compared. Bus, controller and commands share the fixture's virtual
// clock, attached in SetUp and detached in TearDown.
const std::string kCable = "/dev/hidraw2";
constexpr const char* kCaptureHeader =
    "# Captured from the meter cable: one input report a line, report ID first.\n";

class CableCommandsSeam : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The bus is a single instance shared by the tests of this process, so devices and scripts
        // of an earlier test must go first.
        bus.reset();
        // The cable's read timeouts pass on the run's clock, as its pauses and timers do.
        bus.setClock(&clock);
        fake::Udev::instance().reset();
        // A capture of the simulated meter as `capture` writes one.
        capture = dir.filePath("played.capture").toStdString();
        std::ofstream out(capture, std::ios::binary);
        out << kCaptureHeader;
        const link::SimulatedMeter meter;
        for (int frame = 0; frame < 6; ++frame) {
            for (const link::InputReport& report : meter.reportsForFrame(frame))
                link::writeCaptureLine(out, report);
        }
    }
    void TearDown() override {
        // Checked here so that a fault noted by the bus fails whichever test caused it.
        EXPECT_EQ(bus.faults(), std::vector<std::string>{});
        // The bus outlives the fixture, and the clock is a member of it: the pointer must go
        // before the clock does.
        bus.setClock(nullptr);
    }

    // The cable, plugged in beside a mouse, plays the capture with a read timeout after every
    // report; hidapi gives the reports without their ID.
    void plugCablePlayingCapture() {
        bus.plug({"/dev/hidraw0", 0x046d, 0xc077, L"Optical Mouse", L"", 1, 0});
        bus.plug({kCable, 0x1a86, 0xe008, L"USB to Serial", L"", 1, 0});
        std::ifstream in(capture);
        link::CaptureReader reader(in);
        std::vector<ReadStep> steps;
        while (const auto report = reader.next()) {
            // The script carries only the data, so an ID other than 0 would be lost on the way.
            ASSERT_EQ(report->reportId, 0);
            steps.push_back(ReadStep::report(report->data));
            steps.push_back(ReadStep::timeout());
        }
        bus.script(kCable, steps);
    }

    recording::MeasurementTable load(const std::string& file) {
        recording::MeasurementTable table;
        notice::NoNotices reporter;
        // A failed load is reported but a table still comes back, so callers check its size before
        // they use the records.
        const files::LoadResult loaded =
            files::LoadTableFile(file, table, true, text::TimeTextFormat::regional(), reporter);
        EXPECT_TRUE(loaded.ok) << file << ": " << loaded.reason;
        return table;
    }

    irx::test::VirtualClock clock;
    HidBus& bus = HidBus::instance();
    QTemporaryDir dir;
    std::string capture;
};

TEST_F(CableCommandsSeam, RecordFromTheCableKeepsWhatRecordOfTheReplayKeeps) {
    const std::string replayed = dir.filePath("replayed.xls").toStdString();
    std::ostringstream err;
    ASSERT_EQ(runRecord(Args({"--replay", capture, "--out", replayed, "--seconds", "60"}).span(),
                        err, nullptr, &clock),
              0)
        << err.str();
    const recording::MeasurementTable expected = load(replayed);
    // With an empty reference the comparison below would pass without comparing a record.
    ASSERT_GE(expected.size(), 3u);

    plugCablePlayingCapture();
    link::HidapiController cable(clock);
    const std::string recorded = dir.filePath("recorded.xls").toStdString();
    err.str("");
    // The replay's own record count is the limit here, so a cable run that keeps fewer records
    // fails the size check below.
    ASSERT_EQ(runRecord(Args({"--out", recorded, "--limit", std::to_string(expected.size()),
                              "--seconds", "60"})
                            .span(),
                        err, &cable, &clock),
              0)
        << err.str();
    const recording::MeasurementTable table = load(recorded);

    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        recording::RecordView got = table.at(i), want = expected.at(i);
        // Recorded at other moments; everything else is the same.
        got.timeMs = want.timeMs = 0;
        EXPECT_EQ(got, want) << "record " << i + 1;
    }
    // The expected list has exactly one entry: the command must send this feature report once,
    // neither leaving it out nor repeating it.
    const Bytes feature(link::kFeatureReport.begin(), link::kFeatureReport.end());
    EXPECT_EQ(bus.featureReports(kCable), std::vector<Bytes>{feature});
}

TEST_F(CableCommandsSeam, CaptureFromTheCableGivesBackTheCaptureItPlayed) {
    plugCablePlayingCapture();
    link::HidapiController cable(clock);
    const std::string captured = dir.filePath("captured.capture").toStdString();
    std::ostringstream out, err;
    ASSERT_EQ(
        runCapture(Args({"--out", captured, "--seconds", "2"}).span(), out, err, &cable, &clock), 0)
        << err.str();
    EXPECT_EQ(bus.stepsLeft(kCable), 0u) << "the whole capture was played";
    // Compared byte for byte, so the header line, the order of the reports and the report ID put
    // back in front of each must all match.
    EXPECT_EQ(irx::test::readFile(captured), irx::test::readFile(capture));
    // The mouse was plugged in first, so a command that simply took the first device would have
    // read from it.
    EXPECT_EQ(bus.reads("/dev/hidraw0"), 0);
}

}  // namespace
}  // namespace irx::cli
