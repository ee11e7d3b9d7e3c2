#include "history/sqlite_store.h"

#include <errno.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "history/sqlite_connection.h"
#include "history/store_messages.h"
#include "history/store_rows.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::history {

namespace fs = std::filesystem;

namespace {

using Connection = SqliteStore::Connection;
using sqlite::execute;
using sqlite::Statement;
using sqlite::Transaction;

std::string sql(std::string_view statement) {
    return rows::sqlFor(statement, schema::Dialect::Sqlite);
}

std::string cannotCreateFolderMessage(const fs::path& folder, const fs::path& store, int error) {
    const std::string reason = text::systemErrorText(error);
    return text::fillIn(
        text::translate("irx::history", "cannot create the folder %1 of the history store %2: %3"),
        {folder.string(), store.string(), reason});
}

// The missing folders of the path, each 0700: the history says who tested what, for its user.
void createFolders(const fs::path& path) {
    // Grows the path one part at a time: for /data/irx/h.sqlite it tries /, /data and /data/irx. A
    // part that is already there answers EEXIST and keeps its permissions.
    fs::path folder;
    for (const fs::path& part : path.parent_path()) {
        folder /= part;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw StoreError(cannotCreateFolderMessage(folder, path, errno));
    }
    // EEXIST is also the answer when a plain file has the folder's name, so the last part is
    // checked to be a directory. A bare file name has no parent and needs no folder.
    if (!path.parent_path().empty() && !fs::is_directory(path.parent_path()))
        throw StoreError(cannotCreateFolderMessage(path.parent_path(), path, ENOTDIR));
}

// Version 0 stands for a file without the schema_version table, and also for a table without a
// row. Looking in sqlite_master first keeps a new file from failing on the missing table.
int storedVersion(const Connection& c) {
    const std::string what = cannotReadMessage(c.named());
    Statement known(c, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1",
                    what);
    known.bind(1, std::string_view("schema_version"));
    // A count gives one row even when nothing matches, so the result of step() needs no test.
    known.step();
    if (known.integer(0) == 0)
        return 0;
    Statement version(c, "SELECT version FROM schema_version", what);
    return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

// The number of steps is the newest version known here: with three steps, a store at version 4 is
// refused and one at 3 is current.
void refuseNewer(const Connection& c, int version, std::span<const schema::Step> steps) {
    if (version > static_cast<int>(steps.size()))
        throw SchemaTooNewError(schemaTooNewMessage(c.named(), version, steps.size()));
}

// Brings the store to the last of `steps`, each step and its version in one transaction: a
// store is always at a version, never half way between.
void migrate(const Connection& c, std::span<const schema::Step> steps) {
    // This first look is taken without the write lock, so a store that is already current is
    // opened without waiting for writers.
    int version = storedVersion(c);
    refuseNewer(c, version, steps);
    while (version < static_cast<int>(steps.size())) {
        const std::string what = cannotMigrateMessage(c.named(), version + 1);
        Transaction transaction(c, what);
        // Another program may have migrated it while this one waited for the lock.
        version = storedVersion(c);
        refuseNewer(c, version, steps);
        // Leaving here rolls back a transaction that has changed nothing.
        if (version == static_cast<int>(steps.size()))
            break;
        // steps[version] leads from `version` to the next: at version 1, steps[1] makes version 2.
        for (const std::string_view statement : steps[static_cast<std::size_t>(version)].statements)
            execute(c, schema::statementFor(statement, schema::Dialect::Sqlite), what);
        // UPDATE changes an existing row only, so the first step has to put one into
        // schema_version.
        Statement set(c, "UPDATE schema_version SET version = ?1", what);
        set.bind(1, std::int64_t{version + 1});
        set.run();
        transaction.commit();
        ++version;
    }
}

// Switching a new file to WAL needs it to itself, and SQLite answers a program that creates
// the store at the same moment as another with "locked" at once, without waiting: wait here,
// as long as for any other lock.
void useWriteAheadLog(const Connection& c, const std::string& what) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        // Prepared by hand because Statement::step() throws on every error, and here the result
        // code must be seen to decide on another try.
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(c.db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr) != SQLITE_OK)
            c.fail(what);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> wal(raw, sqlite3_finalize);
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            // SQLite does not report a refused switch as an error: the row names the mode in
            // force, such as "delete", so the text has to be compared.
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            if (mode == nullptr || std::string_view(mode) != "wal")
                throw StoreError(
                    what + ": " +
                    storeReason(IRX_TR_NOOP("irx::history", "it keeps no write-ahead log")));
            return;
        }
        // Extended codes are on, and their low byte is the primary code: SQLITE_BUSY_RECOVERY is
        // 261, and 261 & 0xff is 5, SQLITE_BUSY. Errors other than busy fail at once.
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
            c.fail(what);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::unique_ptr<Connection> openConnection(const fs::path& path, bool create,
                                           std::span<const schema::Step> steps) {
    auto c = std::make_unique<Connection>();
    c->path = path;
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    // The owner's write bit alone decides: a regular file with mode 0444 is opened read-only, one
    // with 0644 for writing.
    c->readOnly = exists && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
    int flags = c->readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create && !exists) {
        createFolders(path);
        flags |= SQLITE_OPEN_CREATE;
    }
    // Without SQLITE_OPEN_CREATE a missing file is an error. NOFOLLOW makes SQLite refuse a path
    // that is a symbolic link.
    const int rc = sqlite3_open_v2(path.c_str(), &c->db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it holds the fuller
        // message; the handle is null when there was no memory for it. `c` closes it during the
        // throw.
        const std::string reason = c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc);
        throw StoreError(cannotOpenMessage(c->named()) + ": " + reason);
    }
    sqlite3_extended_result_codes(c->db, 1);
    // Has to come before the statements below, which may meet another program's lock.
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    const std::string what = cannotOpenMessage(c->named());
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // made here, before migrate() begins one.
    execute(*c, "PRAGMA foreign_keys = ON", what);
    if (!c->readOnly) {
        // WAL lets a reader list while another program files; with synchronous=FULL every
        // commit is synced to the log before it returns.
        useWriteAheadLog(*c, what);
        execute(*c, "PRAGMA synchronous = FULL", what);
        migrate(*c, steps);
    } else {
        // A read-only file cannot be migrated, so only the exact current version will do: a newer
        // one is refused first, then an older one.
        const int version = storedVersion(*c);
        refuseNewer(*c, version, steps);
        if (version < static_cast<int>(steps.size()))
            throw StoreError(cannotMigrateMessage(c->named(), static_cast<int>(steps.size())) +
                             ": " + storeReason(IRX_TR_NOOP("irx::history", "it is read-only")));
    }
    return c;
}

}  // namespace

// The special members are defined here because unique_ptr needs the complete Connection to delete
// it.
SqliteStore::SqliteStore(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}
SqliteStore::SqliteStore(SqliteStore&&) noexcept = default;
SqliteStore& SqliteStore::operator=(SqliteStore&&) noexcept = default;
SqliteStore::~SqliteStore() = default;

SqliteStore SqliteStore::openForFiling(const fs::path& path, std::span<const schema::Step> steps) {
    return SqliteStore(openConnection(path, true, steps));
}

std::optional<SqliteStore> SqliteStore::openExisting(const fs::path& path,
                                                     std::span<const schema::Step> steps) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as existing and is
    // refused on opening rather than taken for a missing history.
    if (!fs::exists(fs::symlink_status(path, error)))
        return std::nullopt;
    return SqliteStore(openConnection(path, false, steps));
}

const fs::path& SqliteStore::path() const {
    return db_->path;
}

bool SqliteStore::readOnly() const {
    return db_->readOnly;
}

int SqliteStore::schemaVersion() {
    return storedVersion(*db_);
}

std::int64_t SqliteStore::fileTest(const FiledTest& test) {
    const Connection& c = *db_;
    const std::string what = cannotFileMessage(c.named());
    if (test.asset.id.empty())
        throw StoreError(what + ": " +
                         storeReason(IRX_TR_NOOP("irx::history", "the asset has no ID")));
    // Asset, test and readings stand or fall together: if a reading fails, the changes to the
    // asset are undone too.
    Transaction transaction(c, what);

    Statement asset(c, sql(rows::kUpsertAsset), what);
    rows::bindAsset(asset, test.asset);
    asset.run();

    // Statement binds text without copying it, so this string needs a name and must live until
    // `insert` has run.
    const std::string reasons = test.verdict ? rows::joinLines(test.verdict->reasons) : "";
    Statement insert(c, sql(rows::kInsertTest), what);
    rows::bindTest(insert, test, reasons);
    if (!insert.step())
        c.fail(what);
    // The column can be read only while the statement stands on its row, so the new ID is taken
    // before run() steps on to the end. Finishing the statement keeps it from being still pending
    // at the commit.
    const std::int64_t id = insert.integer(0);
    insert.run();

    // Prepared once and reused for each reading. A test without readings is filed all the same.
    Statement reading(c, sql(rows::insertReadings(1)), what);
    std::int64_t row = 0;
    for (const FiledReading& r : test.readings) {
        rows::bindReading(reading, 1, id, row++, r);
        reading.run();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        reading.reset();
    }
    transaction.commit();
    return id;
}

std::vector<StoredAsset> SqliteStore::assets(std::string_view search) {
    const Connection& c = *db_;
    Statement select(c, sql(rows::kSelectAssets), cannotReadMessage(c.named()));
    // Kept in a variable because the bound text is read again while the rows are stepped through.
    const std::string pattern = rows::containsPattern(search);
    select.bind(1, std::string_view(pattern));
    std::vector<StoredAsset> found;
    while (select.step())
        found.push_back(rows::storedAssetAt(select));
    return found;
}

std::vector<StoredTest> SqliteStore::testsOf(std::string_view assetId) {
    const Connection& c = *db_;
    Statement select(c, sql(rows::kSelectTests), cannotReadMessage(c.named()));
    select.bind(1, assetId);
    std::vector<StoredTest> tests;
    while (select.step())
        tests.push_back(rows::storedTestAt(c.named(), select));
    return tests;
}

std::vector<FiledReading> SqliteStore::readingsOf(std::int64_t testId) {
    const Connection& c = *db_;
    Statement select(c, sql(rows::kSelectReadings), cannotReadMessage(c.named()));
    // An ID without rows gives an empty list, not an error.
    select.bind(1, testId);
    std::vector<FiledReading> readings;
    while (select.step())
        readings.push_back(rows::readingAt(c.named(), select));
    return readings;
}

}  // namespace irx::history
