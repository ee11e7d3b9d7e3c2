// irx900-cli record and capture, run in-process on the simulated cable.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "command_args.h"
#include "files/table_file.h"
#include "link/capture_file.h"
#include "link/hid_controller.h"
#include "link/link_control.h"
#include "link/report_assembler.h"
#include "link/simulated_bridge.h"
#include "virtual_clock.h"

namespace irx::cli {

namespace {

using irx::test::Args;
using irx::test::VirtualClock;

class Loaded final : public notice::Notices {
  public:
    void tell(notice::Kind kind, std::string_view /*text*/) override {
        failed = failed || kind == notice::Kind::SystemError;
    }
    bool failed = false;
};

TEST(RecordCommandTest, DemoForAFewSecondsWritesATableThatLoadsBack) {
    VirtualClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"session.xls", "session.xml"}) {
        const std::string file = dir.filePath(name).toStdString();
        std::ostringstream err;
        const Args args{"--demo", "--out", file, "--seconds", "3"};
        ASSERT_EQ(runRecord(args.span(), err, nullptr, &clock), 0) << err.str();

        recording::MeasurementTable table;
        Loaded reporter;
        const files::LoadResult loaded =
            files::LoadTableFile(file, table, true, text::TimeTextFormat::regional(), reporter);
        ASSERT_TRUE(loaded.ok) << name << ": " << loaded.reason;
        EXPECT_GE(table.size(), 2u) << name;
        EXPECT_NE(err.str().find("record\t1\t"), std::string::npos) << "progress: " << err.str();
    }
}

TEST(RecordCommandTest, StopsAtTheRecordLimitAndAtTheEndOfAReplay) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string capture = dir.filePath("demo.capture").toStdString();
    {
        // Five frames of the simulated meter.
        std::ofstream out(capture);
        const link::SimulatedMeter meter;
        for (int n = 0; n < 5; ++n) {
            for (const link::InputReport& r : meter.reportsForFrame(n))
                link::writeCaptureLine(out, r);
        }
    }
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        std::size_t records;
    };
    const Case cases[] = {
        {"the whole capture", {}, 5},
        {"the record limit", {"--limit", "2"}, 2},
    };
    for (const Case& c : cases) {
        const std::string file = dir.filePath("replay.xls").toStdString();
        std::ostringstream err;
        std::vector<std::string> all = {"--replay", capture, "--out", file, "--seconds", "30"};
        all.insert(all.end(), c.extra.begin(), c.extra.end());
        const Args args(all);
        ASSERT_EQ(runRecord(args.span(), err, nullptr, &clock), 0) << c.what << ": " << err.str();

        recording::MeasurementTable table;
        Loaded reporter;
        ASSERT_TRUE(
            files::LoadTableFile(file, table, true, text::TimeTextFormat::regional(), reporter).ok);
        EXPECT_EQ(table.size(), c.records) << c.what;
    }
}

TEST(RecordCommandTest, WithoutTheCableSaysSoAndWritesNothing) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("none.xls").toStdString();
    link::SimulatedBridge cable(std::make_unique<link::MeterFeed>());
    cable.unplug();
    std::ostringstream err;
    const Args args{"--out", file};
    EXPECT_EQ(runRecord(args.span(), err, &cable), 1);
    EXPECT_NE(err.str().find(link::kNotConnectedMessage), std::string::npos) << err.str();
    EXPECT_FALSE(std::ifstream(file).good());

    const Args noOut{"--demo"};
    EXPECT_THROW(runRecord(noOut.span(), err, nullptr), UsageError);
}

TEST(CaptureCommandTest, WritesTheCablesReportsAsACaptureThatReassembles) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string file = dir.filePath("cable.capture").toStdString();
    link::SimulatedBridge cable(std::make_unique<link::MeterFeed>(), clock);
    std::ostringstream out, err;
    const Args args{"--out", file, "--seconds", "2"};
    ASSERT_EQ(runCapture(args.span(), out, err, &cable, &clock), 0) << err.str();
    EXPECT_TRUE(out.str().empty());

    std::ifstream in(file);
    ASSERT_TRUE(in.good());
    link::CaptureReader reader(in);
    link::ReportAssembler assembler;
    std::size_t reports = 0;
    int frames = 0;
    while (const auto report = reader.next()) {
        if (assembler.ReadZM40(report->reportId, report->data))
            ++frames;
        ++reports;
    }
    EXPECT_EQ(reports, cable.reportsSent());
    EXPECT_GE(frames, 3) << "a frame every 500 ms, none held back";
    const std::vector<std::uint8_t> feature(link::kFeatureReport.begin(),
                                            link::kFeatureReport.end());
    EXPECT_EQ(cable.featureReports(), std::vector<std::vector<std::uint8_t>>{feature});
}

}  // namespace
}  // namespace irx::cli
