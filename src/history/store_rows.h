#pragma once

// The SQL both stores run and the one mapping between a filed test and its columns. Statements
// are written with PostgreSQL's $N placeholders; the SQLite store turns them into its ?N
// (placeholdersFor). `Statement` and `Row` are each store's own wrapper: both bind a value by
// its placeholder's number and read a column by its index with the same names.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/filed_test.h"
#include "history/schema.h"
#include "history/store.h"
#include "history/store_messages.h"
#include "text/translation.h"

namespace irx::history::rows {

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
    // `kind` is an IRX_TR_NOOP of "irx::history".
    E value(const std::string& store, const std::string& word, const char* kind) const {
        for (const auto& [v, w] : pairs)
            if (w == word)
                return v;
        throw StoreError(unknownWordMessage(store, kind, word));
    }
};

inline constexpr Words<results::Machine, 3> kMachines{{{results::Machine::Form, "form"},
                                                       {results::Machine::Random, "random"},
                                                       {results::Machine::Old, "old"}}};
inline constexpr Words<results::InsulationClass, 4> kClasses{{{results::InsulationClass::A, "A"},
                                                              {results::InsulationClass::B, "B"},
                                                              {results::InsulationClass::F, "F"},
                                                              {results::InsulationClass::H, "H"}}};
inline constexpr Words<results::Bound, 3> kBounds{{{results::Bound::Exact, "exact"},
                                                   {results::Bound::Above, "above"},
                                                   {results::Bound::Below, "below"}}};
inline constexpr Words<recording::SiUnit, 2> kSiUnits{
    {{recording::SiUnit::Ohm, "ohm"}, {recording::SiUnit::Volt, "V"}}};

// The asset is added, or its description and location replaced by those given (a missing one
// keeps what is stored). One statement, so that two programs filing a new asset at once make
// one asset.
inline constexpr std::string_view kUpsertAsset =
    R"sql(INSERT INTO assets (asset_id, description, location)
VALUES ($1, $2, $3)
ON CONFLICT (asset_id) DO UPDATE SET
    description = COALESCE(excluded.description, assets.description),
    location = COALESCE(excluded.location, assets.location))sql";

inline constexpr std::string_view kInsertTest = R"sql(INSERT INTO tests (
    asset_id, filed_at_utc_ms, test_date, start_time_ms, function_text, mode, duration_ms,
    winding_celsius, ambient_celsius, relative_humidity, operator_name, instrument_serial, note,
    machine, rated_kv, insulation_class,
    r15s_ohms, r15s_over, r30s_ohms, r30s_over, r60s_ohms, r60s_over, r600s_ohms, r600s_over,
    dar_value, dar_bound, pi_value, pi_bound, meter_pi, r60s_40c_ohms, r60s_40c_over,
    verdict_outcome, verdict_reasons, rule_set, reading_count)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19,
        $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30, $31, $32, $33, $34, $35)
RETURNING id)sql";

// The columns of kInsertTest from column 1 on, after the id; then the asset's.
inline constexpr std::string_view kSelectTests = R"sql(SELECT t.id,
    t.asset_id, t.filed_at_utc_ms, t.test_date, t.start_time_ms, t.function_text, t.mode,
    t.duration_ms, t.winding_celsius, t.ambient_celsius, t.relative_humidity, t.operator_name,
    t.instrument_serial, t.note, t.machine, t.rated_kv, t.insulation_class,
    t.r15s_ohms, t.r15s_over, t.r30s_ohms, t.r30s_over, t.r60s_ohms, t.r60s_over,
    t.r600s_ohms, t.r600s_over, t.dar_value, t.dar_bound, t.pi_value, t.pi_bound, t.meter_pi,
    t.r60s_40c_ohms, t.r60s_40c_over, t.verdict_outcome, t.verdict_reasons, t.rule_set,
    t.reading_count, a.description, a.location
FROM tests t JOIN assets a ON a.asset_id = t.asset_id
WHERE t.asset_id = $1
ORDER BY t.test_date IS NULL, t.test_date, t.start_time_ms IS NULL, t.start_time_ms, t.id)sql";

// LIKE ignores the case of ASCII letters in SQLite and of none in PostgreSQL: lower() on both
// sides works in both. Assets come in the order of their IDs' bytes in both (COLLATE "C" on
// the server, whatever the database's own collation; SQLite compares bytes).
inline constexpr std::string_view kSelectAssets =
    R"sql(SELECT a.asset_id, a.description, a.location,
    (SELECT count(*) FROM tests t WHERE t.asset_id = a.asset_id)
FROM assets a
WHERE lower(a.asset_id) LIKE lower($1) ESCAPE '\'
   OR lower(COALESCE(a.description, '')) LIKE lower($1) ESCAPE '\'
ORDER BY a.asset_id {byte_order})sql";

inline constexpr int kReadingColumns = 10;
inline constexpr std::string_view kInsertReadingsHead =
    "INSERT INTO readings (test_id, row_in_test, record_no, time_ms, value_text, unit_text, "
    "function_text, remark_text, si_value, si_unit) VALUES ";

inline constexpr std::string_view kSelectReadings =
    R"sql(SELECT record_no, time_ms, value_text, unit_text, function_text,
    remark_text, si_value, si_unit
FROM readings WHERE test_id = $1 ORDER BY row_in_test)sql";

// `sql` as `dialect` takes it: SQLite's placeholders are ?N, and it compares bytes without being
// told.
std::string sqlFor(std::string_view sql, schema::Dialect dialect);

// INSERT of `rowCount` readings in one statement: ($1, ..., $10), ($11, ..., $20), ...
std::string insertReadings(std::size_t rowCount);

// The LIKE pattern that finds `search` anywhere, its own %, _ and \ matched as themselves.
std::string containsPattern(std::string_view search);

// Reasons are one text each and never hold a line break.
std::string joinLines(const std::vector<std::string>& lines);
std::vector<std::string> splitLines(const std::string& text);

inline std::int64_t utcNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

template <class Statement>
void bindAsset(Statement& s, const Asset& asset) {
    s.bind(1, std::string_view(asset.id));
    s.bind(2, asset.description);
    s.bind(3, asset.location);
}

template <class Statement>
void bindResistance(Statement& s, int column, const std::optional<results::Resistance>& r) {
    s.bind(column, r ? std::optional(r->ohms) : std::nullopt);
    s.bind(column + 1, r ? std::optional<std::int64_t>(r->over ? 1 : 0) : std::nullopt);
}

template <class Statement>
void bindRatio(Statement& s, int column, const std::optional<results::Ratio>& ratio) {
    s.bind(column, ratio ? std::optional(ratio->value) : std::nullopt);
    s.bind(column + 1, ratio ? std::optional(kBounds.word(ratio->bound)) : std::nullopt);
}

// Binds kInsertTest. `reasons` is joinLines of the verdict's and must outlive the statement's
// run.
template <class Statement>
void bindTest(Statement& s, const FiledTest& test, const std::string& reasons) {
    const TestConditions& k = test.conditions;
    const FiledFigures& f = test.figures;
    s.bind(1, std::string_view(test.asset.id));
    s.bind(2, test.filedAtUtcMs.value_or(utcNowMs()));
    s.bind(3, test.date);
    s.bind(4, test.startTimeMs);
    s.bind(5, std::string_view(test.function));
    s.bind(6, std::string_view(test.mode));
    s.bind(7, test.durationMs);
    s.bind(8, k.windingCelsius);
    s.bind(9, k.ambientCelsius);
    s.bind(10, k.relativeHumidity);
    s.bind(11, k.operatorName);
    s.bind(12, k.instrumentSerial);
    s.bind(13, k.note);
    s.bind(14, k.machine ? std::optional(kMachines.word(*k.machine)) : std::nullopt);
    s.bind(15, k.ratedKv);
    s.bind(16, k.insulationClass ? std::optional(kClasses.word(*k.insulationClass)) : std::nullopt);
    bindResistance(s, 17, f.r15s);
    bindResistance(s, 19, f.r30s);
    bindResistance(s, 21, f.r60s);
    bindResistance(s, 23, f.r600s);
    bindRatio(s, 25, f.dar);
    bindRatio(s, 27, f.pi);
    s.bind(29, f.meterPi);
    bindResistance(s, 30, f.r60sAt40C);
    const auto verdictText = [&](const std::string& text) {
        return test.verdict ? std::optional(std::string_view(text)) : std::nullopt;
    };
    s.bind(32, test.verdict ? verdictText(test.verdict->outcome) : std::nullopt);
    s.bind(33, verdictText(reasons));
    s.bind(34, test.verdict ? verdictText(test.verdict->ruleSet) : std::nullopt);
    s.bind(35, static_cast<std::int64_t>(test.readings.size()));
}

// Binds one reading of insertReadings, its columns from `first` on.
template <class Statement>
void bindReading(Statement& s, int first, std::int64_t testId, std::int64_t rowInTest,
                 const FiledReading& r) {
    s.bind(first, testId);
    s.bind(first + 1, rowInTest);
    s.bind(first + 2, r.no);
    s.bind(first + 3, r.timeMs);
    s.bind(first + 4, std::string_view(r.value));
    s.bind(first + 5, std::string_view(r.unit));
    s.bind(first + 6, std::string_view(r.function));
    s.bind(first + 7, std::string_view(r.remark));
    s.bind(first + 8, r.si ? std::optional(r.si->value) : std::nullopt);
    s.bind(first + 9, r.si ? std::optional(kSiUnits.word(r.si->unit)) : std::nullopt);
}

template <class Row>
std::optional<results::Resistance> resistanceAt(const Row& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return results::Resistance{row.real(column), row.integer(column + 1) != 0};
}

template <class Row>
std::optional<results::Ratio> ratioAt(const std::string& store, const Row& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return results::Ratio{row.real(column), kBounds.value(store, row.text(column + 1),
                                                          IRX_TR_NOOP("irx::history", "bound"))};
}

// One row of kSelectTests.
template <class Row>
StoredTest storedTestAt(const std::string& store, const Row& row) {
    StoredTest stored;
    stored.id = row.integer(0);
    FiledTest& t = stored.test;
    t.asset = {row.text(1), row.optText(36), row.optText(37)};
    t.filedAtUtcMs = row.integer(2);
    t.date = row.optInt32(3);
    t.startTimeMs = row.optInt32(4);
    t.function = row.text(5);
    t.mode = row.text(6);
    t.durationMs = row.integer(7);
    TestConditions& k = t.conditions;
    k.windingCelsius = row.optReal(8);
    k.ambientCelsius = row.optReal(9);
    k.relativeHumidity = row.optReal(10);
    k.operatorName = row.optText(11);
    k.instrumentSerial = row.optText(12);
    k.note = row.optText(13);
    if (!row.isNull(14))
        k.machine = kMachines.value(store, row.text(14), IRX_TR_NOOP("irx::history", "machine"));
    k.ratedKv = row.optReal(15);
    if (!row.isNull(16))
        k.insulationClass =
            kClasses.value(store, row.text(16), IRX_TR_NOOP("irx::history", "insulation class"));
    FiledFigures& f = t.figures;
    f.r15s = resistanceAt(row, 17);
    f.r30s = resistanceAt(row, 19);
    f.r60s = resistanceAt(row, 21);
    f.r600s = resistanceAt(row, 23);
    f.dar = ratioAt(store, row, 25);
    f.pi = ratioAt(store, row, 27);
    f.meterPi = row.optReal(29);
    f.r60sAt40C = resistanceAt(row, 30);
    if (!row.isNull(32))
        t.verdict = FiledVerdict{row.text(32), splitLines(row.text(33)), row.text(34)};
    stored.readingCount = row.integer(35);
    return stored;
}

// One row of kSelectAssets.
template <class Row>
StoredAsset storedAssetAt(const Row& row) {
    return {{row.text(0), row.optText(1), row.optText(2)}, row.integer(3)};
}

// One row of kSelectReadings.
template <class Row>
FiledReading readingAt(const std::string& store, const Row& row) {
    FiledReading r;
    r.no = row.optInt32(0);
    r.timeMs = row.optInt32(1);
    r.value = row.text(2);
    r.unit = row.text(3);
    r.function = row.text(4);
    r.remark = row.text(5);
    if (!row.isNull(6))
        r.si = recording::SiReading{
            row.real(6), kSiUnits.value(store, row.text(7), IRX_TR_NOOP("irx::history", "unit"))};
    return r;
}

}  // namespace irx::history::rows
