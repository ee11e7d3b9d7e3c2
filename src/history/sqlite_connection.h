#pragma once

// The SQLite connection of the history store and the few wrappers its queries go through; only
// the store's own sources include this.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "history/sqlite_store.h"
#include "history/store.h"

namespace irx::history {

// Long enough for another program's commit of a long test; short enough that a store held by a
// hung program is reported rather than waited on for ever.
inline constexpr int kBusyTimeoutMs = 10'000;

struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool readOnly = false;

    ~Connection() { sqlite3_close_v2(db); }

    std::string named() const { return path.string(); }
    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError(what + ": " + sqlite3_errmsg(db));
    }
};

namespace sqlite {

using Connection = SqliteStore::Connection;

// One prepared statement; values are only ever bound, never written into the SQL.
class Statement {
  public:
    Statement(const Connection& c, std::string_view sql, const std::string& what)
        : c_(c), what_(what) {
        if (sqlite3_prepare_v2(c.db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
            SQLITE_OK)
            c.fail(what_);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int i, std::int64_t value) { check(sqlite3_bind_int64(stmt_, i, value)); }
    void bind(int i, double value) { check(sqlite3_bind_double(stmt_, i, value)); }
    // The text must outlive the next step.
    void bind(int i, std::string_view text) {
        check(sqlite3_bind_text64(stmt_, i, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    void bindNull(int i) { check(sqlite3_bind_null(stmt_, i)); }
    template <class T>
    void bind(int i, const std::optional<T>& value) {
        if (value)
            bind(i, *value);
        else
            bindNull(i);
    }
    void bind(int i, std::int32_t value) { bind(i, std::int64_t{value}); }

    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            c_.fail(what_);
        return false;
    }
    void run() {
        while (step()) {
        }
    }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    bool isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    std::int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    std::string text(int i) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
                     : std::string();
    }
    std::optional<std::int64_t> optInteger(int i) const {
        return isNull(i) ? std::nullopt : std::optional(integer(i));
    }
    std::optional<std::int32_t> optInt32(int i) const {
        return isNull(i) ? std::nullopt : std::optional(static_cast<std::int32_t>(integer(i)));
    }
    std::optional<double> optReal(int i) const {
        return isNull(i) ? std::nullopt : std::optional(real(i));
    }
    std::optional<std::string> optText(int i) const {
        return isNull(i) ? std::nullopt : std::optional(text(i));
    }

  private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            c_.fail(what_);
    }

    const Connection& c_;
    std::string what_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline void execute(const Connection& c, std::string_view sql, const std::string& what) {
    Statement(c, sql, what).run();
}

// A write transaction, rolled back unless committed. IMMEDIATE takes the write lock at once, so
// that a busy store waits at the start rather than failing half way.
class Transaction {
  public:
    Transaction(const Connection& c, const std::string& what) : c_(c), what_(what) {
        execute(c_, "BEGIN IMMEDIATE", what_);
    }
    ~Transaction() {
        if (sqlite3_get_autocommit(c_.db) == 0)
            sqlite3_exec(c_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() { execute(c_, "COMMIT", what_); }

  private:
    const Connection& c_;
    std::string what_;
};

}  // namespace sqlite
}  // namespace irx::history
