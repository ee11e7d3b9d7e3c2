/*
 * Exercises the journal that keeps readings on disk during a run, and the recovery of journals
 * whose run has ended. A RecoveryJournal makes its own file in a folder and appends records to it;
 * takeOrphanJournals claims the files no longer held by a writer and keeps the claim until the
 * returned objects are destroyed. Leftovers come from leaveJournal, which ends a journal without
 * discard(), or are written by hand. Contents are checked by loading the file as a text table
 * again.
 */
#include "files/io/recovery_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/text/table_text_file.h"
#include "table_test_support.h"

namespace irx::files {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::hms;
using test::kOhm;
using test::readFile;
using test::Rec;
using test::records;
using test::writeFile;

// The millisecond parts 125, 999 and 1 would show a lost fraction or a dropped leading zero
// (.001), and the last record leaves two optional fields unset.
const std::vector<Rec> kReadings = {
    {1, hms(9, 0, 0, 125), "0.350", "M" + kOhm, "IR:500V 20G" + kOhm, "Continuous"},
    {2, hms(9, 0, 1, 999), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
    {3, hms(23, 59, 59, 1), "0L", std::nullopt, "ACV  600V", std::nullopt},
};

// What a journal file holds, read as the program reads it back.
std::vector<Rec> recordsIn(const fs::path& path) {
    const std::optional<std::string> bytes = readFile(path.string());
    // An unreadable file counts as holding no records, so a comparison with expected readings
    // fails instead of dereferencing an empty optional.
    if (!bytes)
        return {};
    recording::MeasurementTable table;
    loadTextTable(*bytes, table, text::TimeTextFormat::portable());
    return records(table);
}

// A journal whose run ended without discarding it, as after a crash.
fs::path leaveJournal(const fs::path& folder, const std::vector<Rec>& recs) {
    // The journal is destroyed on return, after its path has been taken. Its destructor leaves the
    // file in place but gives up the hold on it, which is what makes the file an orphan.
    RecoveryJournal journal(folder);
    for (const Rec& r : recs)
        journal.append(r.view());
    return journal.path();
}

std::vector<fs::path> pathsOf(const std::vector<OrphanJournal>& orphans) {
    std::vector<fs::path> paths;
    for (const OrphanJournal& o : orphans)
        paths.push_back(o.path());
    return paths;
}

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permissions together with setuid, setgid and
    // sticky. If stat failed, the zeroed struct gives mode 0.
    return info.st_mode & 07777;
}

TEST(RecoveryJournal, CreatesItsFoldersPrivateAndAJournalOfItsOwn) {
    const fs::path base = freshFolder();
    // Three levels are missing below the base, so the mode of the folders made on the way is
    // checked too, not just that of the last one.
    const fs::path folder = base / "state/deeper/irx900";
    RecoveryJournal first(folder);
    RecoveryJournal second(folder);
    for (const fs::path& made : {base / "state", base / "state/deeper", folder})
        EXPECT_EQ(modeOf(made), 0700u) << made;

    const std::string prefix = "journal-" + std::to_string(::getpid()) + "-";
    for (const RecoveryJournal* j : {&first, &second}) {
        EXPECT_EQ(j->path().parent_path(), folder);
        const std::string name = j->path().filename().string();
        EXPECT_TRUE(name.starts_with(prefix) && name.ends_with(".xls")) << name;
        EXPECT_EQ(modeOf(j->path()), 0600u) << "readings are nobody else's business";
        EXPECT_EQ(readFile(j->path()), textTableHeader()) << "header only";
    }
    EXPECT_NE(first.path(), second.path());
}

TEST(RecoveryJournal, HoldsEachRecordAsSoonAsItIsAppendedUntilClearedOrDiscarded) {
    RecoveryJournal journal(freshFolder());
    // After each append the whole file is read again and compared with the first n + 1 readings,
    // so a record still waiting in a buffer fails at once.
    for (std::size_t n = 0; n < kReadings.size(); ++n) {
        journal.append(kReadings[n].view());
        // Read while the journal is open, as after a kill; the milliseconds survive.
        EXPECT_EQ(recordsIn(journal.path()),
                  std::vector<Rec>(kReadings.begin(), kReadings.begin() + long(n + 1)));
    }
    EXPECT_EQ(journal.records(), 3u);

    // Clearing goes back to the bare header but keeps the journal usable. The append that follows
    // must land right behind the header, not at the offset the file had reached before.
    journal.clear();
    EXPECT_EQ(readFile(journal.path()), textTableHeader());
    EXPECT_EQ(journal.records(), 0u);
    journal.append(kReadings[2].view());
    EXPECT_EQ(recordsIn(journal.path()), std::vector<Rec>{kReadings[2]});

    const fs::path path = journal.path();
    journal.discard();
    EXPECT_FALSE(fs::exists(path));
    journal.discard();  // again at the end of the window's life: nothing to do
}

TEST(RecoveryJournal, NeverTakesOverAFileLeftUnderTheSameName) {
    const fs::path folder = freshFolder();
    const fs::path first = leaveJournal(folder, {});
    // The name the next journal of this process would take, held by a file of another run
    // that had the same process id.
    std::string name = first.filename().string();
    // With "journal-4321-5.xls" the last dash stands before the 5, stoul reads 5 and stops at the
    // dot, and the squatter becomes "journal-4321-6.xls".
    const std::size_t dash = name.rfind('-');
    const unsigned next = std::stoul(name.substr(dash + 1)) + 1;
    const fs::path squatter = folder / (name.substr(0, dash + 1) + std::to_string(next) + ".xls");
    writeFile(squatter, "theirs");

    RecoveryJournal journal(folder);
    EXPECT_NE(journal.path(), squatter);
    EXPECT_EQ(readFile(squatter), "theirs");
}

TEST(RecoveryJournal, AFolderThatCannotBeMadeIsReportedWithItsName) {
    const fs::path base = freshFolder();
    writeFile(base / "file", "");
    // In turn: a regular file as the parent, a regular file where the folder itself should be, and
    // no path at all.
    struct Case {
        fs::path folder;
        std::errc error;
    } const cases[] = {
        {base / "file/irx900", std::errc::not_a_directory},
        {base / "file", std::errc::not_a_directory},
        {fs::path(), std::errc::no_such_file_or_directory},
    };
    for (const Case& c : cases) {
        try {
            RecoveryJournal journal(c.folder);
            ADD_FAILURE() << "no error for " << c.folder;
        } catch (const std::system_error& e) {
            // Comparing with std::errc goes through the portable error condition, so the category
            // of the code need not be the generic one.
            EXPECT_TRUE(e.code() == c.error) << c.folder << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.folder.string()), std::string::npos) << e.what();
        }
    }
}

TEST(OrphanJournals, OnlyJournalsWhoseRunIsGoneAreTakenOldestFirst) {
    const fs::path folder = freshFolder();
    const fs::path newer = leaveJournal(folder, {kReadings[2]});
    const fs::path older = leaveJournal(folder, {kReadings[0], kReadings[1]});
    // The journal made second is dated an hour before the first, so the expected order can come
    // only from the modification times, not from the order of creation.
    fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
    // This journal carries the same process id as the two left behind, so the id in the name
    // cannot tell them apart; what counts is that this one is still open.
    RecoveryJournal live(folder);
    live.append(kReadings[0].view());

    const std::vector<OrphanJournal> orphans = takeOrphanJournals(folder);
    ASSERT_EQ(pathsOf(orphans), (std::vector<fs::path>{older, newer}));
    EXPECT_EQ(records(orphans[0].records()), (std::vector<Rec>{kReadings[0], kReadings[1]}));
    EXPECT_EQ(records(orphans[1].records()), std::vector<Rec>{kReadings[2]});
    EXPECT_EQ(recordsIn(live.path()), std::vector<Rec>{kReadings[0]}) << "the live one untouched";
}

TEST(OrphanJournals, OneBeingOfferedIsNotOfferedElsewhereAndStaysUntilRemoved) {
    const fs::path folder = freshFolder();
    const fs::path left = leaveJournal(folder, kReadings);
    {
        // The claim lasts as long as these objects, so the inner block decides when the journal is
        // released.
        std::vector<OrphanJournal> offering = takeOrphanJournals(folder);
        ASSERT_EQ(offering.size(), 1u);
        EXPECT_TRUE(takeOrphanJournals(folder).empty()) << "a second run starting meanwhile";
        // Moved, it is still held.
        std::vector<OrphanJournal> moved = std::move(offering);
        EXPECT_TRUE(takeOrphanJournals(folder).empty());
    }
    // Released without an answer (the program ended during the question): offered next time.
    std::vector<OrphanJournal> again = takeOrphanJournals(folder);
    ASSERT_EQ(pathsOf(again), std::vector<fs::path>{left});
    again[0].remove();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(takeOrphanJournals(folder).empty());
}

TEST(OrphanJournals, EmptyJournalsAreRemovedAndOtherFilesLeftAlone) {
    const fs::path folder = freshFolder();
    const fs::path emptyLeft = leaveJournal(folder, {});
    const fs::path noHeader = folder / "journal-1-7.xls";  // died before its first line
    writeFile(noHeader, "");
    // A header and a valid record, so only the names can rule these files out: an added suffix, a
    // letter in place of the first number, a third number, and no prefix.
    const std::string oneLine = textTableHeader() + "1\t09:00:00.000\t1\tV\tDCV\tx\r\n";
    const fs::path others[] = {folder / "journal-1-7.xls.bak", folder / "journal-x-1.xls",
                               folder / "journal-1-2-3.xls", folder / "notes.xls"};
    for (const fs::path& other : others)
        writeFile(other, oneLine);

    EXPECT_TRUE(takeOrphanJournals(folder).empty());
    // Both were deleted by the call itself although it returned nothing: one holds just a header,
    // the other not even that.
    EXPECT_FALSE(fs::exists(emptyLeft));
    EXPECT_FALSE(fs::exists(noHeader));
    for (const fs::path& other : others)
        EXPECT_EQ(readFile(other), oneLine) << other;
}

TEST(OrphanJournals, ALastLineTheCrashCutShortIsDropped) {
    const fs::path folder = freshFolder();
    const std::string header = textTableHeader();
    // A line counts only when it is complete. In the second case the cut leaves "1.2", which reads
    // like a whole value but may be the start of a longer one. In the last case no record remains,
    // so the file is expected to go as well.
    struct Case {
        std::string tail;
        std::size_t records;
    } const cases[] = {
        {"1\t09:00:00.125\t0.350\tM\tIR\tx\r\n", 1},
        {"1\t09:00:00.125\t0.350\tM\tIR\tx\r\n2\t09:00:01.999\t1.2", 1},
        {"1\t09:00:00.125\t0.350\tM\tIR\tx\r\n2\t09:00:0", 1},
        {"1\t09:00:00.1", 0},
    };
    for (const Case& c : cases) {
        // Process 1 is running on any Unix system, yet the file must be taken: a live process with
        // the id in the name does not make a journal live.
        const fs::path path = folder / "journal-1-1.xls";
        writeFile(path, header + c.tail);
        const std::vector<OrphanJournal> orphans = takeOrphanJournals(folder);
        const std::size_t taken = orphans.empty() ? 0 : orphans[0].records().size();
        EXPECT_EQ(taken, c.records) << c.tail;
        EXPECT_EQ(fs::exists(path), c.records > 0) << c.tail;
        // The same name is used again in the next round. Where the journal was already deleted,
        // fs::remove just returns false.
        fs::remove(path);
    }
}

TEST(OrphanJournals, AFolderThatIsNotThereHasNone) {
    EXPECT_TRUE(takeOrphanJournals(freshFolder() + "/missing").empty());
}

}  // namespace
}  // namespace irx::files
