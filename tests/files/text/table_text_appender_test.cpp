/*
 * Checks that a table can be written to a text file one record at a time and read back whole after
 * each of them. The expected bytes come from writing the same records in one go with
 * writeTextTable, so both writers are held to one format. A clock passed in by the test drives the
 * pacing of disk flushes, which are counted apart from the bytes a reader of the file sees. The
 * rest covers clearing the file and a path that cannot be created.
 */
#include "files/text/table_text_appender.h"

#include <gtest/gtest.h>

#include <system_error>

#include "files/text/table_text_file.h"
#include "table_test_support.h"

namespace irx::files {
namespace {

using namespace std::chrono_literals;
using test::freshFolder;
using test::hms;
using test::kOhm;
using test::makeTable;
using test::readFile;
using test::Rec;
using test::records;

const text::TimeTextFormat kClock24 = text::TimeTextFormat::fixed("%H:%M:%S");

// The third reading has no time, unit or remark, so the way nulls are written is compared too.
const std::vector<Rec> kReadings = {
    {1, hms(9, 0, 0), "0.350", "M" + kOhm, "IR:500V 20G" + kOhm, "Continuous"},
    {2, hms(9, 0, 1), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
    {3, std::nullopt, "0L", std::nullopt, "ACV  600V", std::nullopt},
};

std::string wholeTableText(const std::vector<Rec>& recs) {
    StringSink sink;
    writeTextTable(makeTable(recs), kClock24, sink);
    return sink.text();
}

TEST(TableTextAppender, EveryLineIsInTheFileAsSoonAsItIsAppended) {
    const std::string path = freshFolder() + "/progress.xls";
    TableTextAppender appender(path, kClock24);
    // Read back while the file is still open, as after a kill: the same bytes as a save.
    EXPECT_EQ(readFile(path), wholeTableText({}));
    for (std::size_t n = 0; n < kReadings.size(); ++n) {
        appender.append(kReadings[n].view());
        const std::vector<Rec> sofar(kReadings.begin(), kReadings.begin() + long(n + 1));
        EXPECT_EQ(readFile(path), wholeTableText(sofar)) << "after record " << n + 1;
    }
    recording::MeasurementTable loaded;
    ASSERT_TRUE(loadTextTable(*readFile(path), loaded, kClock24));
    EXPECT_EQ(records(loaded), kReadings);
    EXPECT_EQ(appender.records(), kReadings.size());
}

TEST(TableTextAppender, FlushesToTheDiskAtMostOnceASecondAndAtTheEnd) {
    const std::string path = freshFolder() + "/paced.xls";
    // The appender reads this variable through the lambda's reference, so adding to it moves the
    // appender's clock without any waiting.
    auto now = std::chrono::steady_clock::time_point{};
    TableTextAppender appender(path, kClock24, [&] { return now; });
    const std::size_t atStart = appender.syncs();  // the header
    // Readings twice a second for ten seconds.
    for (int n = 0; n < 20; ++n) {
        appender.append(kReadings[0].view());
        now += 500ms;
    }
    // The readings fall at 0.0, 0.5 and so on up to 9.5 s. A flush at each whole second from 1 to
    // 9 makes 9, and one more at 0 makes 10, so both are allowed.
    EXPECT_LE(appender.syncs() - atStart, 10u);
    EXPECT_GE(appender.syncs() - atStart, 9u);
    // A line waiting longer than a second is flushed by the tick, even with no reading after it.
    appender.sync();
    const std::size_t before = appender.syncs();
    now += 300ms;
    appender.append(kReadings[1].view());
    appender.syncIfDue();
    EXPECT_EQ(appender.syncs(), before) << "flushed again within the second";
    // 300 ms and 700 ms make exactly one second since the sync() above, and a full second is
    // already due.
    now += 700ms;
    appender.syncIfDue();
    EXPECT_EQ(appender.syncs(), before + 1);
    now += 5s;
    appender.syncIfDue();
    EXPECT_EQ(appender.syncs(), before + 1) << "nothing was waiting";
    // The last flush is 5 s old here, so append() and close() together may add one flush and no
    // more.
    appender.append(kReadings[2].view());
    appender.close();
    EXPECT_EQ(appender.syncs(), before + 2) << "the end flushes what waits";
}

TEST(TableTextAppender, ClearTakesTheFileBackToItsHeader) {
    const std::string path = freshFolder() + "/journal.xls";
    TableTextAppender appender(path, kClock24);
    appender.append(kReadings[0].view());
    appender.append(kReadings[1].view());
    appender.clear();
    EXPECT_EQ(readFile(path), wholeTableText({}));
    EXPECT_EQ(appender.records(), 0u);
    appender.append(kReadings[2].view());
    EXPECT_EQ(readFile(path), wholeTableText({kReadings[2]}));
}

TEST(TableTextAppender, AFileThatCannotBeCreatedIsRefusedAtOnceNamingIt) {
    const std::string path = freshFolder() + "/no/such/folder/out.xls";
    try {
        TableTextAppender appender(path, kClock24);
        FAIL() << "created " << path;
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        // A std::errc is compared as a condition, so a system error code that maps to it matches
        // too.
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

}  // namespace
}  // namespace irx::files
