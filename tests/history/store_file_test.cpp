#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "filed_tests.h"
#include "history/sqlite_store.h"
#include "temp_folder.h"

namespace irx::history {
namespace {

namespace fs = std::filesystem;
using test::piTest;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Runs SQL on a store file behind the library's back, as another program (or an older or newer
// one) would.
void rawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Nothing is created until a test is filed: without a file the history is empty.
TEST(HistoryFile, IsCreatedOnlyForFilingInPrivateFolders) {
    irx::test::TempFolder folder;
    const fs::path path = folder.path() / "data" / "irx900" / "history.sqlite";
    EXPECT_FALSE(SqliteStore::openExisting(path).has_value());
    EXPECT_FALSE(fs::exists(folder.path() / "data"));

    SqliteStore::openForFiling(path).fileTest(piTest("M-1"));
    EXPECT_EQ(modeOf(folder.path() / "data"), 0700u);
    EXPECT_EQ(modeOf(folder.path() / "data" / "irx900"), 0700u);

    std::optional<SqliteStore> store = SqliteStore::openExisting(path);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->schemaVersion(), schema::currentVersion());
    EXPECT_EQ(store->testsOf("M-1").size(), 1u);
}

// An empty database is version 0 and gets the whole schema; a store of the current version
// opens as it is.
TEST(HistoryFile, AnEmptyDatabaseIsBroughtToTheCurrentSchema) {
    irx::test::TempFolder folder;
    const std::string path = folder.file("history.sqlite");
    rawSql(path, "PRAGMA user_version = 0");
    ASSERT_TRUE(fs::exists(path));
    std::optional<SqliteStore> store = SqliteStore::openExisting(path);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->schemaVersion(), 1);
    const std::int64_t id = store->fileTest(piTest("M-1"));
    store.reset();
    store = SqliteStore::openExisting(path);
    EXPECT_EQ(store->schemaVersion(), 1);
    EXPECT_EQ(store->readingsOf(id).size(), 3u);
}

// The way a later layout comes: one more step. A store of version 1 with tests is brought to
// version 2 and keeps them; the program that knows only version 1 then refuses it.
TEST(HistoryFile, ALaterStepMigratesAStoreAndKeepsItsTests) {
    irx::test::TempFolder folder;
    const std::string path = folder.file("history.sqlite");
    const std::int64_t id = SqliteStore::openForFiling(path).fileTest(piTest("M-1"));

    constexpr std::array<std::string_view, 2> kVersion2 = {
        "ALTER TABLE assets ADD COLUMN site TEXT",
        "CREATE INDEX readings_by_value ON readings (value_text)",
    };
    std::vector<schema::Step> steps(schema::steps().begin(), schema::steps().end());
    steps.push_back({kVersion2});
    {
        SqliteStore store = SqliteStore::openForFiling(path, steps);
        EXPECT_EQ(store.schemaVersion(), 2);
        EXPECT_EQ(store.readingsOf(id).size(), 3u);
        EXPECT_EQ(store.testsOf("M-1").at(0).test, test::listed(piTest("M-1")));
    }
    rawSql(path, "UPDATE assets SET site = 'north'");  // the new column is there

    EXPECT_THAT([&] { SqliteStore::openExisting(path); },
                ThrowsMessage<SchemaTooNewError>(
                    HasSubstr("has schema version 2; this program knows up to 1")));
}

// A store written by a later program is left alone, for reading as for filing.
TEST(HistoryFile, AStoreOfANewerSchemaIsRefused) {
    irx::test::TempFolder folder;
    const std::string path = folder.file("history.sqlite");
    SqliteStore::openForFiling(path).fileTest(piTest("M-1"));
    rawSql(path, "UPDATE schema_version SET version = 7");
    const std::string message =
        "the history store " + path + " has schema version 7; this program knows up to 1";
    EXPECT_THAT([&] { SqliteStore::openExisting(path); },
                ThrowsMessage<SchemaTooNewError>(message));
    EXPECT_THAT([&] { SqliteStore::openForFiling(path); },
                ThrowsMessage<SchemaTooNewError>(message));
    rawSql(path, "UPDATE schema_version SET version = 1");
    EXPECT_EQ(SqliteStore::openExisting(path)->testsOf("M-1").size(), 1u);
}

// A file its owner made read-only lists its tests but takes no new one, even for root.
TEST(HistoryFile, AReadOnlyFileRefusesFilingAndKeepsItsTests) {
    irx::test::TempFolder folder;
    const std::string path = folder.file("history.sqlite");
    SqliteStore::openForFiling(path).fileTest(piTest("M-1"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    {
        SqliteStore store = SqliteStore::openForFiling(path);
        EXPECT_TRUE(store.readOnly());
        EXPECT_THAT([&] { store.fileTest(piTest("M-2")); },
                    ThrowsMessage<StoreError>("cannot file the test into the history store " +
                                              path + ": attempt to write a readonly database"));
        EXPECT_EQ(store.testsOf("M-1").size(), 1u);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    std::optional<SqliteStore> store = SqliteStore::openExisting(path);
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(store->assets("").size(), 1u);
}

// A store that cannot be where it is asked to be says why, in the system's or SQLite's words.
TEST(HistoryFile, AStoreThatCannotBeOpenedSaysWhy) {
    irx::test::TempFolder folder;
    {
        std::ofstream(folder.file("plain")) << "not a folder";
        std::ofstream(folder.file("notes.txt")) << std::string(4096, 'x');
    }
    fs::create_directory(folder.file("a-folder"));
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {folder.file("plain") + "/irx900/history.sqlite",
         "cannot create the folder " + folder.file("plain") + "/irx900 of the history store " +
             folder.file("plain") + "/irx900/history.sqlite: Not a directory"},
        {folder.file("a-folder"), "cannot open the history store " + folder.file("a-folder") +
                                      ": unable to open database file"},
        {folder.file("notes.txt"),
         "cannot open the history store " + folder.file("notes.txt") + ": file is not a database"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT([&] { SqliteStore::openForFiling(c.path); },
                    ThrowsMessage<StoreError>(c.message));
    }
    EXPECT_EQ(irx::test::readFile(folder.file("notes.txt")), std::string(4096, 'x'));
}

// A filing killed at any moment leaves a store that opens, with every test reported filed whole
// and no test in part. The child reports a test only after its commit returned.
TEST(HistoryFile, AKilledFilingLosesNoTestReportedFiled) {
    constexpr std::size_t kReadings = 400;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 6; ++round) {
        irx::test::TempFolder folder;
        const std::string path = folder.file("store/history.sqlite");
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            try {
                SqliteStore store = SqliteStore::openForFiling(path);
                for (int n = 0;; ++n) {
                    const std::int64_t id =
                        store.fileTest(piTest("M-" + std::to_string(n % 3), 20'000 + n, kReadings));
                    if (::write(pipeEnds[1], &id, sizeof id) != sizeof id)
                        ::_exit(2);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(pipeEnds[1]);
        std::set<std::int64_t> reported;
        std::int64_t id = 0;
        while (static_cast<int>(reported.size()) < reportsBeforeKill &&
               ::read(pipeEnds[0], &id, sizeof id) == sizeof id)
            reported.insert(id);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        while (::read(pipeEnds[0], &id, sizeof id) == sizeof id)
            reported.insert(id);
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

        std::optional<SqliteStore> store = SqliteStore::openExisting(path);
        if (!store) {
            EXPECT_TRUE(reported.empty());
            continue;
        }
        std::set<std::int64_t> stored;
        for (const StoredAsset& asset : store->assets("")) {
            for (const StoredTest& test : store->testsOf(asset.asset.id)) {
                stored.insert(test.id);
                EXPECT_EQ(test.readingCount, static_cast<std::int64_t>(kReadings));
                EXPECT_EQ(store->readingsOf(test.id).size(), kReadings) << "test " << test.id;
            }
        }
        for (const std::int64_t filed : reported)
            EXPECT_TRUE(stored.contains(filed)) << "test " << filed << " was lost";
        EXPECT_LE(stored.size(), reported.size() + 1) << "round " << round;
    }
}

}  // namespace
}  // namespace irx::history
