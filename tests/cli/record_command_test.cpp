// irx900-cli record and capture, run in-process on the simulated cable.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "command_args.h"
#include "csv_rows.h"
#include "files/table_file.h"
#include "link/capture_file.h"
#include "link/hid_controller.h"
#include "link/link_control.h"
#include "link/report_assembler.h"
#include "link/simulated_bridge.h"
#include "text/gbk.h"
#include "virtual_clock.h"

namespace irx::cli {

namespace {

using irx::test::Args;
using irx::test::VirtualClock;

// Receives the notices of LoadTableFile without showing them. The text is dropped, and one
// SystemError leaves failed true for good, whatever notices come after it.
class Loaded final : public notice::Notices {
  public:
    void tell(notice::Kind kind, std::string_view /*text*/) override {
        failed = failed || kind == notice::Kind::SystemError;
    }
    bool failed = false;
};

// What a run of record printed on standard output (text and bytes) and standard error.
struct RecordRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs record in memory, with no cable handed over and with the caller's clock. A UsageError
// passes through to the caller, which the tests of refused arguments rely on.
RecordRun record(std::vector<std::string> args, VirtualClock& clock, bool terminal = false) {
    const Args argv(std::move(args));
    std::ostringstream out;
    std::ostringstream err;
    files::StringSink outBytes;
    const int status =
        runRecord(argv.span(), StandardStreams{out, outBytes, err, terminal}, nullptr, &clock);
    // Text comes before bytes here, whatever order the run wrote them in.
    return {status, out.str() + outBytes.text(), err.str()};
}

// A capture of `frames` frames of the simulated meter, in `dir`.
std::string writeCapture(const QTemporaryDir& dir, int frames) {
    // The stream is closed as this function returns, so the lines are flushed to the file before a
    // caller replays it.
    const std::string capture = dir.filePath("meter.capture").toStdString();
    std::ofstream out(capture);
    const link::SimulatedMeter meter;
    for (int n = 0; n < frames; ++n) {
        for (const link::InputReport& r : meter.reportsForFrame(n))
            link::writeCaptureLine(out, r);
    }
    return capture;
}

// "HH:MM:SS" of a time of day in milliseconds.
std::string clockText(std::int32_t ms) {
    // Each division drops the smaller units and each remainder drops the larger ones. For
    // 50,709,000 ms the hours are 14, the minutes 845 % 60 = 5 and the seconds 50,709 % 60 = 9,
    // giving "14:05:09".
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", ms / 3'600'000, ms / 60'000 % 60,
                  ms / 1000 % 60);
    return text;
}

// A newline at the end of the text adds no empty last line, so the count equals the number of
// records in a JSON Lines stream. Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A failed load is recorded as a test failure but does not stop the test, and the table is
// returned as it stands. Callers therefore check its size before they index into it.
recording::MeasurementTable loadTable(const std::string& file) {
    recording::MeasurementTable table;
    Loaded reporter;
    EXPECT_TRUE(
        files::LoadTableFile(file, table, true, text::TimeTextFormat::regional(), reporter).ok)
        << file;
    return table;
}

TEST(RecordCommandTest, DemoForAFewSecondsWritesATableThatLoadsBack) {
    VirtualClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same run is made once for each extension, since the name given to --out selects the
    // format and both must load back.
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
        // Only a lower bound is checked, so the test does not depend on exactly which readings
        // fall inside the three seconds.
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
        // The braces around this block close the capture before the replay opens it. Without them
        // the last lines could still sit in the stream's buffer and the replay would come up
        // short.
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
        // Both cases write to the same path, so the second also shows that an existing file is
        // replaced: two records must be left, not the five of the first case or a sum of both.
        const std::string file = dir.filePath("replay.xls").toStdString();
        std::ostringstream err;
        // Thirty seconds is well beyond what five frames take, so the time limit does not end the
        // run. What stops it is the end of the capture or, in the second case, --limit.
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
    // The cable is pulled before the run starts, so this covers a cable that was absent from the
    // beginning, not one lost while recording.
    cable.unplug();
    std::ostringstream err;
    const Args args{"--out", file};
    EXPECT_EQ(runRecord(args.span(), err, &cable), 1);
    EXPECT_NE(err.str().find(link::kNotConnectedMessage), std::string::npos) << err.str();
    EXPECT_FALSE(std::ifstream(file).good());

    // Arguments that name no output are reported by throwing, unlike the missing cable above,
    // which is an ordinary failure with status 1.
    const Args noOut{"--demo"};
    EXPECT_THROW(runRecord(noOut.span(), err, nullptr), UsageError);
}

// The stream holds each record of the file, in order, with the date of the run; the progress
// stays on standard error.
TEST(RecordCommandTest, StreamsEachRecordAsCsvOrJsonLinesBesideTheFile) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string capture = writeCapture(dir, 5);
    const std::regex isoDate(R"(\d{4}-\d{2}-\d{2})");
    // The whole line must match, which fixes the order of the keys and allows no extra ones.
    // Groups 1 to 6 are number, time, value, unit, function and remark; the date is checked only
    // for its form, and si_value must be an unquoted number or null.
    const std::regex jsonLine(
        R"re(\{"no":(\d+),"date":"\d{4}-\d{2}-\d{2}","time":"(\d{2}:\d{2}:\d{2})",)re"
        R"re("value":"([^"]*)","unit":"([^"]*)","function":"([^"]*)","remark":"([^"]*)",)re"
        R"re("si_value":(-?\d+(\.\d+)?|null)\})re");
    for (const char* format : {"csv", "jsonl"}) {
        SCOPED_TRACE(format);
        const std::string file =
            dir.filePath(QStringLiteral("streamed-%1.xls").arg(format)).toStdString();
        const RecordRun run =
            record({"--replay", capture, "--out", file, "--stream", format}, clock);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("record\t5\t"), std::string::npos) << run.err;
        const recording::MeasurementTable table = loadTable(file);
        ASSERT_EQ(table.size(), 5u);

        // Each record's fields as the stream gives them: No, time, value, unit, function, remark.
        std::vector<std::vector<std::string>> streamed;
        if (std::string_view(format) == "csv") {
            const auto rows = test::csvRows(run.out);
            ASSERT_TRUE(rows.has_value()) << run.out;
            ASSERT_FALSE(rows->empty());
            EXPECT_EQ(rows->front(), (test::CsvRow{"no", "date", "time", "value", "unit",
                                                   "function", "remark", "si_value"}));
            // Row 0 is the header, so the records start at 1. The date and si_value columns are
            // left out of the copy, which gives the same six fields as the groups of the JSON
            // pattern and lets one loop compare both formats.
            for (std::size_t i = 1; i < rows->size(); ++i) {
                const test::CsvRow& row = rows->at(i);
                ASSERT_EQ(row.size(), 8u);
                EXPECT_TRUE(std::regex_match(row[1], isoDate)) << row[1];
                streamed.push_back({row[0], row[2], row[3], row[4], row[5], row[6]});
            }
        } else {
            for (const std::string& line : linesOf(run.out)) {
                std::smatch match;
                ASSERT_TRUE(std::regex_match(line, match, jsonLine)) << line;
                streamed.push_back({match[1], match[2], match[3], match[4], match[5], match[6]});
            }
        }
        // The sizes must agree before the loop below, which uses one index for both lists.
        ASSERT_EQ(streamed.size(), table.size()) << run.out;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const recording::RecordView want = table.at(i);
            EXPECT_EQ(streamed[i][0], std::to_string(want.no.value_or(0))) << i;
            EXPECT_EQ(streamed[i][1], clockText(want.timeMs.value_or(-1))) << i;
            // The table keeps its texts in GBK while the stream is UTF-8, so the table's side is
            // converted first. Compared as raw bytes, a unit such as GΩ would differ although the
            // text is the same.
            EXPECT_EQ(streamed[i][2], text::gbkToUtf8(want.value.value_or(""))) << i;
            EXPECT_EQ(streamed[i][3], text::gbkToUtf8(want.unit.value_or(""))) << i;
            // The function column of the stream is held in vRange and the remark column in iRange.
            EXPECT_EQ(streamed[i][4], text::gbkToUtf8(want.vRange.value_or(""))) << i;
            EXPECT_EQ(streamed[i][5], text::gbkToUtf8(want.iRange.value_or(""))) << i;
        }
    }

    // The stream alone, without a file.
    const RecordRun alone = record({"--replay", capture, "--stream", "jsonl", "-q"}, clock);
    // With no --out the stream alone is enough of an output. -q empties standard error but must
    // leave all five records on standard output.
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(linesOf(alone.out).size(), 5u) << alone.out;
    EXPECT_EQ(alone.err, "") << "-q";
}

// `--out -` is standard output in the format --format names: text as the records come, XML at
// the end; either loads back as the table.
TEST(RecordCommandTest, WritesTheTableToStandardOutput) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string capture = writeCapture(dir, 4);
    for (const char* format : {"text", "xml"}) {
        SCOPED_TRACE(format);
        const RecordRun run =
            record({"--replay", capture, "--out", "-", "--format", format}, clock);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string file =
            dir.filePath(
                   QStringLiteral("piped.%1").arg(format == std::string("xml") ? "xml" : "xls"))
                .toStdString();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when loadTable opens it. Binary mode keeps the line endings and GBK bytes exactly as
        // they were printed.
        std::ofstream(file, std::ios::binary) << run.out;
        EXPECT_EQ(loadTable(file).size(), 4u) << run.out;
        // The closing count belongs on standard error; on standard output it would end up inside
        // the table that is loaded back.
        EXPECT_NE(run.err.find("4 records"), std::string::npos) << run.err;
    }
}

// --fast plays a capture through the same road without its waits: the same records as the
// paced replay, also where the time decides (--interval, --seconds) and across a stretch without
// frames, where the watchdog releases and attaches the reader. (The paced run here stamps its
// records with the PC's clock, not the leaping one, so only the records are compared; the
// times --fast gives are worked out by hand in session_tests.)
TEST(RecordCommandTest, FastReplayKeepsTheRecordsAndTimesOfThePacedReplay) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string capture = dir.filePath("gap.capture").toStdString();
    {
        std::ofstream out(capture);
        const link::SimulatedMeter meter;
        for (int n = 0; n < 40; ++n) {
            for (const link::InputReport& r : meter.reportsForFrame(n))
                link::writeCaptureLine(out, r);
            // The gap follows the twenty-first frame, leaving nineteen more after it, so the
            // replay has to pick up again once the reader has been released and attached. At 8 ms
            // a report, 375 idle reports make 3000 ms.
            if (n == 20) {
                // Three seconds of idle reports: the watchdog ticks in them.
                for (int i = 0; i < 375; ++i)
                    link::writeCaptureLine(out, {0, {0xF0, 0, 0, 0, 0, 0, 0, 0}});
            }
        }
    }
    struct Case {
        const char* what;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {"every frame", {}},
        {"a reading every 2 s", {"--interval", "2"}},
        {"repeats skipped", {"--no-repeat"}},
        {"the record limit", {"--limit", "9"}},
        {"16 s of the capture", {"--seconds", "16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<recording::MeasurementTable> tables;
        // The paced run has to come first, because the tables are told apart below only by their
        // position in the vector.
        for (const bool fast : {false, true}) {
            const std::string file = dir.filePath(fast ? "fast.xml" : "paced.xml").toStdString();
            std::vector<std::string> args = {"--replay", capture, "--out", file, "-q"};
            if (fast)
                args.push_back("--fast");
            args.insert(args.end(), c.extra.begin(), c.extra.end());
            const RecordRun run = record(args, clock);
            ASSERT_EQ(run.status, 0) << run.err;
            tables.push_back(loadTable(file));
        }
        const recording::MeasurementTable& paced = tables[0];
        const recording::MeasurementTable& fast = tables[1];
        ASSERT_EQ(fast.size(), paced.size());
        // Two empty tables would agree in size and pass the loop without comparing anything, so at
        // least one record is required.
        ASSERT_GT(fast.size(), 0u);
        for (std::size_t i = 0; i < fast.size(); ++i) {
            recording::RecordView want = paced.at(i);
            recording::RecordView got = fast.at(i);
            // These are copies, so setting both times to 0 takes the time out of the comparison
            // while every other field still counts, and the loaded tables stay unchanged.
            want.timeMs = got.timeMs = 0;
            EXPECT_EQ(got, want) << "record " << i + 1;
        }
    }
}

TEST(RecordCommandTest, FastNeedsACapture) {
    VirtualClock clock;
    // Both argument lists include --stream csv, so a missing output cannot be the reason for the
    // refusal. Neither names a capture: one asks for the demo, the other gives no source at all.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--demo", "--fast", "--stream", "csv"},
          std::vector<std::string>{"--fast", "--stream", "csv"}}) {
        EXPECT_THROW(record(args, clock), UsageError);
    }
}

TEST(RecordCommandTest, RefusesOutputsItCannotTellApart) {
    VirtualClock clock;
    QTemporaryDir dir;
    struct Case {
        std::vector<std::string> args;
        bool terminal;
        const char* message;
    };
    // The path lies in the temporary folder, so the check at the end can tell that the refused run
    // created no file there.
    const std::string unknown = dir.filePath("run.log").toStdString();
    const Case cases[] = {
        {{"--demo"}, false, "--out FILE or --stream is required"},
        {{"--demo", "--out", "-"}, false, "--format text|xml|csv|xlsx"},
        {{"--demo", "--out", unknown}, false, "written as .xls, .txt, .xml"},
        {{"--demo", "--stream", "xml"}, false, "--stream: wants csv or jsonl"},
        {{"--demo", "--stream", "csv", "--out", "-", "--format", "text"},
         false,
         "both write to standard output"},
        {{"--demo", "--stream", "csv", "--format", "xml"}, false, "--format"},
        {{"--demo", "--out", "-", "--format", "xlsx"}, true, "will not write xlsx to a terminal"},
    };
    // Each refusal must carry its own message, so a case cannot pass by being turned down for
    // another reason. Only the xlsx case runs as if on a terminal, as that is what it is refused
    // for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            const RecordRun run = record(c.args, clock, c.terminal);
            ADD_FAILURE() << "not refused: " << run.status << " " << run.err;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unknown)));
}

TEST(CaptureCommandTest, WritesTheCablesReportsAsACaptureThatReassembles) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string file = dir.filePath("cable.capture").toStdString();
    // The cable and runCapture share one clock, so the two seconds of the capture are the same two
    // seconds in which the cable sends its reports.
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
    // The capture is read back one report at a time until the reader has no more. Each report goes
    // to the assembler, which returns true on the report that completes a frame, so reports and
    // frames are counted separately.
    while (const auto report = reader.next()) {
        if (assembler.ReadZM40(report->reportId, report->data))
            ++frames;
        ++reports;
    }
    // Equal counts mean that each report the cable sent is in the file, with none lost at the end
    // of the run and none written twice.
    EXPECT_EQ(reports, cable.reportsSent());
    // Two seconds at 500 ms a frame make about four, so asking for three leaves room for one cut
    // off at either end.
    EXPECT_GE(frames, 3) << "a frame every 500 ms, none held back";
    const std::vector<std::uint8_t> feature(link::kFeatureReport.begin(),
                                            link::kFeatureReport.end());
    // Comparing with a list of one entry checks the number as well as the bytes: the feature
    // report must be sent exactly once.
    EXPECT_EQ(cable.featureReports(), std::vector<std::vector<std::uint8_t>>{feature});
}

}  // namespace
}  // namespace irx::cli
