// Saves and loads on a thread of their own while the table they came from goes on. The cases
// that run beside appends also run under ThreadSanitizer (scripts/test-threads.sh).
#include "files/table_file_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "table_test_support.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using test::entriesIn;
using test::freshFolder;
using test::hms;
using test::kOhm;
using test::makeTable;
using test::readFile;
using test::Rec;
using test::records;
using test::writeFile;

// Runs table saves and loads as background jobs and checks what they leave behind: the file on
// disk, the job's own table, the notices and the source table. Each job starts from a snapshot, so
// the tests can append to the table meanwhile and compare the result with records that meterRecord
// can make again from their index. Where the moment matters, a Gate holds the job inside its step
// callback until the test has cancelled it or begun to destroy it. Results are read after wait()
// has returned or the job is gone.
const text::TimeTextFormat& clock24() {
    static const text::TimeTextFormat format = text::TimeTextFormat::fixed("%H:%M:%S");
    return format;
}

// The same index gives the same record, so expected contents are rebuilt rather than stored. Index
// 1003 gives number 1004, value "3.5" and "Timed", as 1003 % 3 is 1. The time starts at 8:00 and
// wraps after 16 hours, so it stays within the day.
Rec meterRecord(int i) {
    return {i + 1,
            hms(8, 0, 0) + i * 1000 % hms(16, 0, 0),
            std::to_string(i % 1000) + ".5",
            "G" + kOhm,
            "IR:1000V 40G" + kOhm,
            i % 3 ? "Timed" : "Continuous"};
}

// The range is half open: from 100 to 103 gives three records, numbered 101 to 103.
std::vector<Rec> meterRecords(int from, int to) {
    std::vector<Rec> all;
    for (int i = from; i < to; ++i)
        all.push_back(meterRecord(i));
    return all;
}

// Holds the job at its first step until the test lets it go.
struct Gate {
    std::atomic<bool> open{false};
    // Counts the step calls, so a test can tell that the job is really running before it acts.
    std::atomic<int> steps{0};

    // The callback keeps a pointer to this Gate, so the Gate must outlive the job; the tests
    // declare it first. Once open is set, later steps pass without waiting.
    TableFileJob::Step step() {
        return [this] {
            ++steps;
            while (!open.load())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
    }
};

// The records the meter makes during a save go into the table, not into the file.
TEST(TableFileJob, SavesTheRecordsHeldAtItsStartWhileTheTableGoesOnAppending) {
    const std::string folder = freshFolder();
    for (const char* name : {"run.xml", "run.xls", "run.xlsx"}) {
        MeasurementTable table = makeTable(meterRecords(0, 30'000));
        const std::string path = folder + "/" + name;
        // The snapshot is taken before the loop below appends, so the file must hold the first
        // 30,000 records and none of the later ones.
        auto job = TableFileJob::save(table.snapshot(), path, clock24(), ".");
        for (int i = 30'000; i < 60'000; ++i)
            table.append(meterRecord(i).view());
        const TableFileJob::Outcome outcome = job->wait();
        EXPECT_TRUE(outcome.saved) << outcome.saved.reason;
        EXPECT_EQ(outcome.notices,
                  (std::vector<HeldNotice>{{notice::Kind::Message,
                                            "Save table to specified file: " + path + " Scuss!"}}));
        EXPECT_EQ(table.size(), 60'000U);
        // The XML and text files are loaded back and compared record by record; for the workbook
        // the outcome and the notice are what is checked.
        if (tableFileFormat(path) != TableFileFormat::Xlsx) {
            MeasurementTable back;
            notice::NoNotices quiet;
            ASSERT_TRUE(LoadTableFile(path, back, false, clock24(), quiet));
            EXPECT_TRUE(records(back) == meterRecords(0, 30'000)) << name;
        }
    }
}

TEST(TableFileJob, ACancelledSaveLeavesTheOldFileAndNoTemporary) {
    const std::string folder = freshFolder();
    const std::string path = folder + "/run.xlsx";
    writeFile(path, "the old file");
    MeasurementTable table = makeTable(meterRecords(0, 10'000));
    Gate gate;
    auto job = TableFileJob::save(table.snapshot(), path, clock24(), ".", gate.step());
    // Waiting for the first step makes this a cancellation of a running job, not of one that has
    // yet to start. The job cannot finish either, so the checks that follow do not depend on
    // timing.
    while (gate.steps.load() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(job->finished());
    EXPECT_EQ(job->progress().total, 10'000U);
    // The cancellation has to come before the gate opens, or the job could complete the save
    // first.
    job->cancel();
    gate.open = true;
    const TableFileJob::Outcome outcome = job->wait();
    EXPECT_TRUE(outcome.cancelled());
    EXPECT_TRUE(outcome.notices.empty());
    EXPECT_EQ(readFile(path), "the old file");
    // The one entry is the old file, so no temporary is left beside it.
    EXPECT_EQ(entriesIn(folder), 1U);
}

TEST(TableFileJob, DestroyingARunningJobStopsItAndWaitsForIt) {
    const std::string folder = freshFolder();
    const std::string path = folder + "/run.xml";
    writeFile(path, "the old file");
    MeasurementTable table = makeTable(meterRecords(0, 10'000));
    Gate gate;
    std::thread opener;
    {
        auto job = TableFileJob::save(table.snapshot(), path, clock24(), ".", gate.step());
        while (gate.steps.load() == 0)
            std::this_thread::yield();
        // The job's destructor blocks this thread at the end of the block, so another thread must
        // open the gate or the test would hang. The delay gives the destructor time to ask the job
        // to stop first.
        opener = std::thread([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.open = true;
        });
    }
    opener.join();
    EXPECT_EQ(readFile(path), "the old file");
    EXPECT_EQ(entriesIn(folder), 1U);
}

// A text file adds to the records the window holds, an XML file replaces them; either way the
// job's own table holds the result, examined on the job's thread.
TEST(TableFileJob, LoadsIntoATableOfItsOwnAfterTheHeldRecordsForAText) {
    const std::string folder = freshFolder();
    notice::NoNotices quiet;
    const std::vector<Rec> file = meterRecords(100, 103);
    ASSERT_TRUE(SaveTableFile(makeTable(file), folder + "/t.xls", clock24(), quiet));
    ASSERT_TRUE(SaveTableFile(makeTable(file), folder + "/t.xml", clock24(), quiet));
    for (const bool text : {true, false}) {
        MeasurementTable table = makeTable(meterRecords(0, 20'000));
        // Written by the examine callback on the job's thread and read only after wait(), so a
        // plain variable is enough.
        std::size_t examined = 0;
        auto job =
            TableFileJob::load(folder + (text ? "/t.xls" : "/t.xml"), table.snapshot(), clock24(),
                               [&examined](const MeasurementTable& t) { examined = t.size(); });
        // The held records are copied while the meter records on.
        for (int i = 20'000; i < 40'000; ++i)
            table.append(meterRecord(i).view());
        TableFileJob::Outcome outcome = job->wait();
        EXPECT_TRUE(outcome.loaded) << outcome.loaded.reason;
        EXPECT_TRUE(outcome.notices.empty());
        // The text load is expected to give 20,000 held records and then the file's 3, the XML
        // load just those 3.
        std::vector<Rec> expected = text ? meterRecords(0, 20'000) : std::vector<Rec>{};
        expected.insert(expected.end(), file.begin(), file.end());
        EXPECT_TRUE(records(outcome.table) == expected) << (text ? "text" : "XML");
        EXPECT_EQ(examined, expected.size());
        EXPECT_EQ(table.size(), 40'000U);
    }
}

TEST(TableFileJob, AFailedOrCancelledLoadHandsOverWhatItShould) {
    const std::string folder = freshFolder();
    writeFile(folder + "/bad.xml", "<DATAPACKET><METADATA/></DATAPACKET>");
    // A header line, one good record with two of its columns, and a line that cannot be read: the
    // load fails after it has taken in record 3.
    writeFile(folder + "/partial.xls", "h\r\n3\t00:00:03\r\nbad\r\n");
    const Rec three = {3, hms(0, 0, 3), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const MeasurementTable held = makeTable(meterRecords(0, 2));
    const HeldNotice failed{notice::Kind::SystemError, "Failed to Load File!"};
    struct Case {
        std::string name;
        bool cancel;
        std::vector<Rec> table;
        std::vector<HeldNotice> notices;
    };
    // A failed load still hands over what it had: nothing for the XML, which does not start from
    // the held records, the two held ones plus record 3 for the partial text, and the two alone
    // for a missing text file. A cancelled load hands over no records and no notice.
    const Case cases[] = {
        {"bad.xml", false, {}, {failed}},
        {"partial.xls", false, {meterRecord(0), meterRecord(1), three}, {failed}},
        {"missing.xls", false, meterRecords(0, 2), {failed}},
        {"partial.xls", true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.cancel ? ", cancelled" : ""));
        Gate gate;
        bool examined = false;
        auto job = TableFileJob::load(
            folder + "/" + c.name, held.snapshot(), clock24(),
            [&examined](const MeasurementTable&) { examined = true; }, gate.step());
        // The gate is still shut here, so the job cannot get past its first step before the
        // cancellation is in place.
        if (c.cancel)
            job->cancel();
        gate.open = true;
        TableFileJob::Outcome outcome = job->wait();
        EXPECT_FALSE(outcome.loaded);
        EXPECT_EQ(outcome.cancelled(), c.cancel);
        // A failed load is still examined, since its table is handed over; a cancelled one is not.
        EXPECT_EQ(examined, !c.cancel);
        EXPECT_EQ(records(outcome.table), c.table);
        EXPECT_EQ(outcome.notices, c.notices);
    }
}

}  // namespace
}  // namespace irx::files
