#include "history/pg_store.h"

#include <algorithm>
#include <utility>

#include "history/pg_connection.h"
#include "history/store_messages.h"
#include "history/store_rows.h"
#include "text/translation.h"

namespace irx::history {

namespace {

using Connection = PgStore::Connection;
using pg::execute;
using pg::Params;
using pg::Row;
using pg::Transaction;

// A filing's readings go in statements of this many rows: a few round trips for a long test,
// far below the protocol's 65,535 parameters.
constexpr std::size_t kReadingsPerStatement = 500;

// Any number, as long as every program of this kind takes the same one: it serialises the
// schema's creation and migration between programs that open a new store at once.
constexpr std::int64_t kSchemaLockKey = 0x49'52'58'39'30'30;  // "IRX900"

// Seconds to wait for a server that does not answer, unless the URI says otherwise: without
// it, libpq waits on an unreachable host for as long as the system's TCP does.
constexpr const char* kConnectTimeoutSeconds = "10";

std::string sql(std::string_view statement) {
    return rows::sqlFor(statement, schema::Dialect::Postgresql);
}

int storedVersion(const Connection& c, const std::string& what) {
    // to_regclass looks the table up along the search path, as every query of the store does.
    const pg::Result known = execute(c, "SELECT to_regclass('schema_version') IS NOT NULL", what);
    if (Row(c, known.get(), 0).text(0) != "t")
        return 0;
    const pg::Result version = execute(c, "SELECT version FROM schema_version", what);
    return version.rows() > 0 ? static_cast<int>(Row(c, version.get(), 0).integer(0)) : 0;
}

void refuseNewer(const Connection& c, int version, std::span<const schema::Step> steps) {
    if (version > static_cast<int>(steps.size()))
        throw SchemaTooNewError(schemaTooNewMessage(c.shown, version, steps.size()));
}

// Holds the schema's advisory lock for the session. Taken outside any transaction, so that
// the transaction after it starts with the catalog as the program before it left it: a lock
// taken inside one would leave that transaction looking up tables in a catalog read before.
class SchemaLock {
  public:
    SchemaLock(const Connection& c, const std::string& what) : c_(c) {
        execute(c_, "SELECT pg_advisory_lock(" + std::to_string(kSchemaLockKey) + ")", what);
    }
    ~SchemaLock() {
        PQclear(
            PQexec(c_.conn,
                   ("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLockKey) + ")").c_str()));
    }
    SchemaLock(const SchemaLock&) = delete;
    SchemaLock& operator=(const SchemaLock&) = delete;

  private:
    const Connection& c_;
};

// Brings the store to the last of `steps`, each step and its version in one transaction: a
// store is always at a version, never half way between. The lock makes a second program wait
// until the first has made the tables, then find them there.
void migrate(Connection& c, std::span<const schema::Step> steps) {
    const std::string what = text::fillIn(
        text::translate("irx::history", "cannot bring the history store %1 up to date"), {c.shown});
    const SchemaLock lock(c, what);
    for (;;) {
        Transaction transaction(c, what);
        const int version = storedVersion(c, what);
        refuseNewer(c, version, steps);
        if (version == static_cast<int>(steps.size())) {
            c.hasSchema = true;
            return;
        }
        const std::string step = cannotMigrateMessage(c.shown, version + 1);
        for (const std::string_view statement : steps[static_cast<std::size_t>(version)].statements)
            execute(c, schema::statementFor(statement, schema::Dialect::Postgresql), step);
        Params set(c, step);
        set.bind(1, std::int64_t{version + 1});
        set.run("UPDATE schema_version SET version = $1");
        transaction.commit();
    }
}

// Notices (a table that already exists, ...) are the server talking to an administrator;
// libpq would print them on standard error.
void ignoreNotice(void*, const char*) {}

std::unique_ptr<Connection> connect(const std::string& uri, const std::string& shown) {
    auto c = std::make_unique<Connection>();
    c->shown = shown;
    // The URI is expanded in place of dbname: what it says wins over the keywords before it,
    // and client_encoding after it is always UTF-8, the history's own.
    const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname",
                              "client_encoding", nullptr};
    const char* values[] = {kConnectTimeoutSeconds, "irx900", uri.c_str(), "UTF8", nullptr};
    c->conn = PQconnectdbParams(keywords, values, 1);
    if (c->conn == nullptr)
        throw StoreError(cannotOpenMessage(shown) + ": " +
                         storeReason(IRX_TR_NOOP("irx::history", "out of memory")));
    if (PQstatus(c->conn) != CONNECTION_OK)
        c->fail(cannotOpenMessage(shown));
    PQsetNoticeProcessor(c->conn, ignoreNotice, nullptr);
    return c;
}

}  // namespace

PgStore::PgStore(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}
PgStore::PgStore(PgStore&&) noexcept = default;
PgStore& PgStore::operator=(PgStore&&) noexcept = default;
PgStore::~PgStore() = default;

PgStore PgStore::open(const std::string& uri, const std::string& shown, Purpose purpose,
                      std::span<const schema::Step> steps) {
    std::unique_ptr<Connection> c = connect(uri, shown);
    const std::string what = cannotReadMessage(shown);
    const int version = storedVersion(*c, what);
    refuseNewer(*c, version, steps);
    // A database without the history is an empty one to a reader, and stays untouched.
    if (purpose == Purpose::Filing || version > 0)
        migrate(*c, steps);
    return PgStore(std::move(c));
}

int PgStore::schemaVersion() {
    return storedVersion(*db_, cannotReadMessage(db_->shown));
}

std::int64_t PgStore::fileTest(const FiledTest& test) {
    Connection& c = *db_;
    const std::string what = cannotFileMessage(c.shown);
    if (test.asset.id.empty())
        throw StoreError(what + ": " +
                         storeReason(IRX_TR_NOOP("irx::history", "the asset has no ID")));
    if (!c.hasSchema)
        migrate(c, schema::steps());
    Transaction transaction(c, what);

    Params asset(c, what);
    rows::bindAsset(asset, test.asset);
    asset.run(sql(rows::kUpsertAsset));

    const std::string reasons = test.verdict ? rows::joinLines(test.verdict->reasons) : "";
    Params insert(c, what);
    rows::bindTest(insert, test, reasons);
    const pg::Result inserted = insert.run(sql(rows::kInsertTest));
    const std::int64_t id = Row(c, inserted.get(), 0).integer(0);

    std::string fullStatement;
    for (std::size_t first = 0; first < test.readings.size(); first += kReadingsPerStatement) {
        const std::size_t count = std::min(kReadingsPerStatement, test.readings.size() - first);
        if (count == kReadingsPerStatement && fullStatement.empty())
            fullStatement = rows::insertReadings(count);
        Params readings(c, what);
        for (std::size_t i = 0; i < count; ++i)
            rows::bindReading(readings, static_cast<int>(i) * rows::kReadingColumns + 1, id,
                              static_cast<std::int64_t>(first + i), test.readings[first + i]);
        readings.run(count == kReadingsPerStatement ? fullStatement : rows::insertReadings(count));
    }
    transaction.commit();
    return id;
}

std::vector<StoredAsset> PgStore::assets(std::string_view search) {
    const Connection& c = *db_;
    if (!c.hasSchema)
        return {};
    Params select(c, cannotReadMessage(c.shown));
    select.bind(1, std::string_view(rows::containsPattern(search)));
    const pg::Result result = select.run(sql(rows::kSelectAssets));
    std::vector<StoredAsset> found;
    for (int row = 0; row < result.rows(); ++row)
        found.push_back(rows::storedAssetAt(Row(c, result.get(), row)));
    return found;
}

std::vector<StoredTest> PgStore::testsOf(std::string_view assetId) {
    const Connection& c = *db_;
    if (!c.hasSchema)
        return {};
    Params select(c, cannotReadMessage(c.shown));
    select.bind(1, assetId);
    const pg::Result result = select.run(sql(rows::kSelectTests));
    std::vector<StoredTest> tests;
    tests.reserve(static_cast<std::size_t>(result.rows()));
    for (int row = 0; row < result.rows(); ++row)
        tests.push_back(rows::storedTestAt(c.shown, Row(c, result.get(), row)));
    return tests;
}

std::vector<FiledReading> PgStore::readingsOf(std::int64_t testId) {
    const Connection& c = *db_;
    if (!c.hasSchema)
        return {};
    Params select(c, cannotReadMessage(c.shown));
    select.bind(1, testId);
    const pg::Result result = select.run(sql(rows::kSelectReadings));
    std::vector<FiledReading> readings;
    readings.reserve(static_cast<std::size_t>(result.rows()));
    for (int row = 0; row < result.rows(); ++row)
        readings.push_back(rows::readingAt(c.shown, Row(c, result.get(), row)));
    return readings;
}

}  // namespace irx::history
