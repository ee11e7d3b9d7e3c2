#include "history/sqlite_store.h"

#include <errno.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <utility>

#include "history/sqlite_connection.h"
#include "text/system_error_text.h"

namespace irx::history {

namespace fs = std::filesystem;

namespace {

using Connection = SqliteStore::Connection;
using sqlite::execute;
using sqlite::Statement;
using sqlite::Transaction;

// Word forms of the enumerations (see schema.cpp).
template <class E, std::size_t N>
struct Words {
    std::pair<E, std::string_view> pairs[N];

    std::string_view word(E value) const {
        for (const auto& [v, w] : pairs)
            if (v == value)
                return w;
        return {};
    }
    E value(const Connection& c, const std::string& word, std::string_view kind) const {
        for (const auto& [v, w] : pairs)
            if (w == word)
                return v;
        throw StoreError("the history store " + c.named() + " holds an unknown " +
                         std::string(kind) + " \"" + word + "\"");
    }
};

constexpr Words<results::Machine, 3> kMachines{{{results::Machine::Form, "form"},
                                                {results::Machine::Random, "random"},
                                                {results::Machine::Old, "old"}}};
constexpr Words<results::InsulationClass, 4> kClasses{{{results::InsulationClass::A, "A"},
                                                       {results::InsulationClass::B, "B"},
                                                       {results::InsulationClass::F, "F"},
                                                       {results::InsulationClass::H, "H"}}};
constexpr Words<results::Bound, 3> kBounds{{{results::Bound::Exact, "exact"},
                                            {results::Bound::Above, "above"},
                                            {results::Bound::Below, "below"}}};
constexpr Words<recording::SiUnit, 2> kSiUnits{
    {{recording::SiUnit::Ohm, "ohm"}, {recording::SiUnit::Volt, "V"}}};

// Reasons are one text each and never hold a line break.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The missing folders of the path, each 0700: the history says who tested what, for its user.
void createFolders(const fs::path& path) {
    fs::path folder;
    for (const fs::path& part : path.parent_path()) {
        folder /= part;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw StoreError("cannot create the folder " + folder.string() +
                             " of the history store " + path.string() + ": " +
                             text::systemErrorText(errno));
    }
    if (!path.parent_path().empty() && !fs::is_directory(path.parent_path()))
        throw StoreError("cannot create the folder " + path.parent_path().string() +
                         " of the history store " + path.string() + ": " +
                         text::systemErrorText(ENOTDIR));
}

int storedVersion(const Connection& c) {
    const std::string what = "cannot read the history store " + c.named();
    Statement known(c, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1",
                    what);
    known.bind(1, std::string_view("schema_version"));
    known.step();
    if (known.integer(0) == 0)
        return 0;
    Statement version(c, "SELECT version FROM schema_version", what);
    return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

void refuseNewer(const Connection& c, int version, std::span<const schema::Step> steps) {
    if (version > static_cast<int>(steps.size()))
        throw SchemaTooNewError("the history store " + c.named() + " has schema version " +
                                std::to_string(version) + "; this program knows up to " +
                                std::to_string(steps.size()));
}

// Brings the store to the last of `steps`, each step and its version in one transaction: a
// store is always at a version, never half way between.
void migrate(const Connection& c, std::span<const schema::Step> steps) {
    int version = storedVersion(c);
    refuseNewer(c, version, steps);
    while (version < static_cast<int>(steps.size())) {
        const std::string what = "cannot bring the history store " + c.named() +
                                 " to schema version " + std::to_string(version + 1);
        Transaction transaction(c, what);
        // Another program may have migrated it while this one waited for the lock.
        version = storedVersion(c);
        refuseNewer(c, version, steps);
        if (version == static_cast<int>(steps.size()))
            break;
        for (const std::string_view statement : steps[static_cast<std::size_t>(version)].statements)
            execute(c, schema::statementFor(statement, schema::Dialect::Sqlite), what);
        Statement set(c, "UPDATE schema_version SET version = ?1", what);
        set.bind(1, std::int64_t{version + 1});
        set.run();
        transaction.commit();
        ++version;
    }
}

std::unique_ptr<Connection> openConnection(const fs::path& path, bool create,
                                           std::span<const schema::Step> steps) {
    auto c = std::make_unique<Connection>();
    c->path = path;
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    c->readOnly = exists && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
    int flags = c->readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create && !exists) {
        createFolders(path);
        flags |= SQLITE_OPEN_CREATE;
    }
    const int rc = sqlite3_open_v2(path.c_str(), &c->db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc);
        throw StoreError("cannot open the history store " + c->named() + ": " + reason);
    }
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    const std::string what = "cannot open the history store " + c->named();
    execute(*c, "PRAGMA foreign_keys = ON", what);
    if (!c->readOnly) {
        // WAL lets a reader list while another program files; with synchronous=FULL every
        // commit is synced to the log before it returns.
        {
            Statement wal(*c, "PRAGMA journal_mode = WAL", what);
            if (!wal.step() || wal.text(0) != "wal")
                throw StoreError(what + ": it keeps no write-ahead log");
        }
        execute(*c, "PRAGMA synchronous = FULL", what);
        migrate(*c, steps);
    } else {
        const int version = storedVersion(*c);
        refuseNewer(*c, version, steps);
        if (version < static_cast<int>(steps.size()))
            throw StoreError("cannot bring the history store " + c->named() +
                             " to schema version " + std::to_string(steps.size()) +
                             ": it is read-only");
    }
    return c;
}

std::optional<results::Resistance> resistanceAt(const Statement& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return results::Resistance{row.real(column), row.integer(column + 1) != 0};
}

void bindResistance(Statement& insert, int column, const std::optional<results::Resistance>& r) {
    insert.bind(column, r ? std::optional(r->ohms) : std::nullopt);
    insert.bind(column + 1, r ? std::optional<std::int64_t>(r->over ? 1 : 0) : std::nullopt);
}

std::optional<results::Ratio> ratioAt(const Connection& c, const Statement& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return results::Ratio{row.real(column), kBounds.value(c, row.text(column + 1), "bound")};
}

void bindRatio(Statement& insert, int column, const std::optional<results::Ratio>& ratio) {
    insert.bind(column, ratio ? std::optional(ratio->value) : std::nullopt);
    insert.bind(column + 1, ratio ? std::optional(kBounds.word(ratio->bound)) : std::nullopt);
}

std::int64_t utcNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::string_view kInsertTest = R"sql(INSERT INTO tests (
    asset_id, filed_at_utc_ms, test_date, start_time_ms, function_text, mode, duration_ms,
    winding_celsius, ambient_celsius, relative_humidity, operator_name, instrument_serial, note,
    machine, rated_kv, insulation_class,
    r15s_ohms, r15s_over, r30s_ohms, r30s_over, r60s_ohms, r60s_over, r600s_ohms, r600s_over,
    dar_value, dar_bound, pi_value, pi_bound, meter_pi, r60s_40c_ohms, r60s_40c_over,
    verdict_outcome, verdict_reasons, rule_set, reading_count)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19,
        ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35)
RETURNING id)sql";

// The same columns as kInsertTest from column 1 on, after the id; then the asset's.
constexpr std::string_view kSelectTests = R"sql(SELECT t.id,
    t.asset_id, t.filed_at_utc_ms, t.test_date, t.start_time_ms, t.function_text, t.mode,
    t.duration_ms, t.winding_celsius, t.ambient_celsius, t.relative_humidity, t.operator_name,
    t.instrument_serial, t.note, t.machine, t.rated_kv, t.insulation_class,
    t.r15s_ohms, t.r15s_over, t.r30s_ohms, t.r30s_over, t.r60s_ohms, t.r60s_over,
    t.r600s_ohms, t.r600s_over, t.dar_value, t.dar_bound, t.pi_value, t.pi_bound, t.meter_pi,
    t.r60s_40c_ohms, t.r60s_40c_over, t.verdict_outcome, t.verdict_reasons, t.rule_set,
    t.reading_count, a.description, a.location
FROM tests t JOIN assets a ON a.asset_id = t.asset_id
WHERE t.asset_id = ?1
ORDER BY t.test_date IS NULL, t.test_date, t.start_time_ms IS NULL, t.start_time_ms, t.id)sql";

}  // namespace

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
    const std::string what = "cannot file the test into the history store " + c.named();
    if (test.asset.id.empty())
        throw StoreError(what + ": the asset has no ID");
    Transaction transaction(c, what);

    Statement asset(c, R"sql(INSERT INTO assets (asset_id, description, location)
VALUES (?1, ?2, ?3)
ON CONFLICT (asset_id) DO UPDATE SET
    description = COALESCE(excluded.description, assets.description),
    location = COALESCE(excluded.location, assets.location))sql",
                    what);
    asset.bind(1, std::string_view(test.asset.id));
    asset.bind(2, test.asset.description);
    asset.bind(3, test.asset.location);
    asset.run();

    const TestConditions& k = test.conditions;
    const FiledFigures& f = test.figures;
    const std::string reasons = test.verdict ? joinLines(test.verdict->reasons) : std::string();
    Statement insert(c, kInsertTest, what);
    insert.bind(1, std::string_view(test.asset.id));
    insert.bind(2, test.filedAtUtcMs.value_or(utcNowMs()));
    insert.bind(3, test.date);
    insert.bind(4, test.startTimeMs);
    insert.bind(5, std::string_view(test.function));
    insert.bind(6, std::string_view(test.mode));
    insert.bind(7, test.durationMs);
    insert.bind(8, k.windingCelsius);
    insert.bind(9, k.ambientCelsius);
    insert.bind(10, k.relativeHumidity);
    insert.bind(11, k.operatorName);
    insert.bind(12, k.instrumentSerial);
    insert.bind(13, k.note);
    insert.bind(14, k.machine ? std::optional(kMachines.word(*k.machine)) : std::nullopt);
    insert.bind(15, k.ratedKv);
    insert.bind(
        16, k.insulationClass ? std::optional(kClasses.word(*k.insulationClass)) : std::nullopt);
    bindResistance(insert, 17, f.r15s);
    bindResistance(insert, 19, f.r30s);
    bindResistance(insert, 21, f.r60s);
    bindResistance(insert, 23, f.r600s);
    bindRatio(insert, 25, f.dar);
    bindRatio(insert, 27, f.pi);
    insert.bind(29, f.meterPi);
    bindResistance(insert, 30, f.r60sAt40C);
    if (test.verdict) {
        insert.bind(32, std::string_view(test.verdict->outcome));
        insert.bind(33, std::string_view(reasons));
        insert.bind(34, std::string_view(test.verdict->ruleSet));
    } else {
        insert.bindNull(32);
        insert.bindNull(33);
        insert.bindNull(34);
    }
    insert.bind(35, static_cast<std::int64_t>(test.readings.size()));
    if (!insert.step())
        c.fail(what);
    const std::int64_t id = insert.integer(0);
    insert.run();

    Statement reading(c, R"sql(INSERT INTO readings (test_id, row_in_test, record_no, time_ms,
    value_text, unit_text, function_text, remark_text, si_value, si_unit)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10))sql",
                      what);
    std::int64_t row = 0;
    for (const FiledReading& r : test.readings) {
        reading.bind(1, id);
        reading.bind(2, row++);
        reading.bind(3, r.no);
        reading.bind(4, r.timeMs);
        reading.bind(5, std::string_view(r.value));
        reading.bind(6, std::string_view(r.unit));
        reading.bind(7, std::string_view(r.function));
        reading.bind(8, std::string_view(r.remark));
        reading.bind(9, r.si ? std::optional(r.si->value) : std::nullopt);
        reading.bind(10, r.si ? std::optional(kSiUnits.word(r.si->unit)) : std::nullopt);
        reading.run();
        reading.reset();
    }
    transaction.commit();
    return id;
}

std::vector<StoredAsset> SqliteStore::assets(std::string_view search) {
    const Connection& c = *db_;
    const std::string what = "cannot read the history store " + c.named();
    // LIKE ignores the case of ASCII letters in SQLite and of none in PostgreSQL: lower() on
    // both sides works in both. The search's own % and _ are matched as themselves.
    std::string pattern = "%";
    for (const char ch : search) {
        if (ch == '%' || ch == '_' || ch == '\\')
            pattern += '\\';
        pattern += ch;
    }
    pattern += '%';
    Statement select(c, R"sql(SELECT a.asset_id, a.description, a.location,
    (SELECT count(*) FROM tests t WHERE t.asset_id = a.asset_id)
FROM assets a
WHERE lower(a.asset_id) LIKE lower(?1) ESCAPE '\'
   OR lower(COALESCE(a.description, '')) LIKE lower(?1) ESCAPE '\'
ORDER BY a.asset_id)sql",
                     what);
    select.bind(1, std::string_view(pattern));
    std::vector<StoredAsset> found;
    while (select.step())
        found.push_back(
            {{select.text(0), select.optText(1), select.optText(2)}, select.integer(3)});
    return found;
}

std::vector<StoredTest> SqliteStore::testsOf(std::string_view assetId) {
    const Connection& c = *db_;
    const std::string what = "cannot read the history store " + c.named();
    Statement select(c, kSelectTests, what);
    select.bind(1, assetId);
    std::vector<StoredTest> tests;
    while (select.step()) {
        StoredTest stored;
        stored.id = select.integer(0);
        FiledTest& t = stored.test;
        t.asset = {select.text(1), select.optText(36), select.optText(37)};
        t.filedAtUtcMs = select.integer(2);
        t.date = select.optInt32(3);
        t.startTimeMs = select.optInt32(4);
        t.function = select.text(5);
        t.mode = select.text(6);
        t.durationMs = select.integer(7);
        TestConditions& k = t.conditions;
        k.windingCelsius = select.optReal(8);
        k.ambientCelsius = select.optReal(9);
        k.relativeHumidity = select.optReal(10);
        k.operatorName = select.optText(11);
        k.instrumentSerial = select.optText(12);
        k.note = select.optText(13);
        if (!select.isNull(14))
            k.machine = kMachines.value(c, select.text(14), "machine");
        k.ratedKv = select.optReal(15);
        if (!select.isNull(16))
            k.insulationClass = kClasses.value(c, select.text(16), "insulation class");
        FiledFigures& f = t.figures;
        f.r15s = resistanceAt(select, 17);
        f.r30s = resistanceAt(select, 19);
        f.r60s = resistanceAt(select, 21);
        f.r600s = resistanceAt(select, 23);
        f.dar = ratioAt(c, select, 25);
        f.pi = ratioAt(c, select, 27);
        f.meterPi = select.optReal(29);
        f.r60sAt40C = resistanceAt(select, 30);
        if (!select.isNull(32))
            t.verdict = FiledVerdict{select.text(32), splitLines(select.text(33)), select.text(34)};
        stored.readingCount = select.integer(35);
        tests.push_back(std::move(stored));
    }
    return tests;
}

std::vector<FiledReading> SqliteStore::readingsOf(std::int64_t testId) {
    const Connection& c = *db_;
    const std::string what = "cannot read the history store " + c.named();
    Statement select(c, R"sql(SELECT record_no, time_ms, value_text, unit_text, function_text,
    remark_text, si_value, si_unit
FROM readings WHERE test_id = ?1 ORDER BY row_in_test)sql",
                     what);
    select.bind(1, testId);
    std::vector<FiledReading> readings;
    while (select.step()) {
        FiledReading& r = readings.emplace_back();
        r.no = select.optInt32(0);
        r.timeMs = select.optInt32(1);
        r.value = select.text(2);
        r.unit = select.text(3);
        r.function = select.text(4);
        r.remark = select.text(5);
        if (!select.isNull(6))
            r.si = recording::SiReading{select.real(6), kSiUnits.value(c, select.text(7), "unit")};
    }
    return readings;
}

}  // namespace irx::history
