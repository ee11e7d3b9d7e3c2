/*
 * Carries statements to libpq and rows back: values are bound into a Params, run() sends them in
 * text form and hands back a Result owning the answer, and a Row reads one line of it. A failed
 * statement, or a column that does not parse, becomes a StoreError; for statements its text is the
 * caller's `what` plus the reason given by the server or libpq. The wrappers keep references, so
 * the Connection must outlive them, and a Row needs its Result alive as well. Parameters count
 * from 1, columns and rows from 0.
 */
#pragma once

// The PostgreSQL connection of the history store and the few wrappers its queries go through;
// only the store's own source includes this.

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/pg_store.h"
#include "history/store.h"
#include "history/store_messages.h"
#include "text/translation.h"

namespace irx::history {

struct PgStore::Connection {
    PGconn* conn = nullptr;
    std::string shown;
    // Set by migrate() once the store is at the last version. While it is false, the store's
    // queries answer with empty lists and a filing migrates first.
    bool hasSchema = false;

    // PQfinish accepts null, so a Connection that never got as far as connecting can be destroyed
    // too.
    ~Connection() { PQfinish(conn); }

    // libpq's reason, on one line.
    std::string reason() const { return oneLine(PQerrorMessage(conn)); }
    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError(what + ": " + reason());
    }
    // libpq's lines ("...failed: Connection refused\n\tIs the server running...?") as
    // sentences of one line.
    static std::string oneLine(const char* message) {
        // Blanks and line breaks are only remembered here and written when the next visible
        // character comes, so leading and trailing ones vanish and runs shrink to one space.
        // "refused\n\tIs it up?\n" becomes "refused. Is it up?".
        std::string text;
        bool blank = false;
        bool lineBreak = false;
        for (const char* p = message; p != nullptr && *p != '\0'; ++p) {
            if (*p == '\n' || *p == '\r') {
                lineBreak = !text.empty();
                continue;
            }
            if (*p == ' ' || *p == '\t') {
                blank = !text.empty();
                continue;
            }
            // The full stop is added only where the line before has no closing mark: after
            // "failed:" just a space follows. text.back() is valid because lineBreak is set only
            // once `text` has a character.
            if (lineBreak && std::string_view(".?!:;").find(text.back()) == std::string_view::npos)
                text += '.';
            if (blank || lineBreak)
                text += ' ';
            blank = lineBreak = false;
            text += *p;
        }
        return text;
    }
};

namespace pg {

using Connection = PgStore::Connection;

// One result, cleared when it goes.
class Result {
  public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    // The source is left with null, which PQclear ignores, so the result is cleared once.
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;

    PGresult* get() const { return result_; }
    int rows() const { return PQntuples(result_); }

  private:
    PGresult* result_;
};

// One row of a result, read with the names the SQLite statement uses.
class Row {
  public:
    Row(const Connection& c, const PGresult* result, int row) : c_(c), result_(result), row_(row) {}

    bool isNull(int i) const { return PQgetisnull(result_, row_, i) != 0; }
    // The length comes from libpq, not from a search for the terminating NUL. A NULL column reads
    // as empty text here; optText() tells the two apart.
    std::string text(int i) const {
        return std::string(PQgetvalue(result_, row_, i),
                           static_cast<std::size_t>(PQgetlength(result_, row_, i)));
    }
    std::int64_t integer(int i) const {
        const std::string_view value = raw(i);
        std::int64_t number = 0;
        // The whole column must be the number: "12x" stops early and is refused. A NULL arrives as
        // empty text and is refused as well, so columns that may be NULL go through optInt32().
        const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
        if (error != std::errc() || end != value.end())
            bad(i, IRX_TR_NOOP("irx::history", "a whole number"));
        return number;
    }
    double real(int i) const {
        const std::string_view value = raw(i);
        // The server's own spelling of the infinities, the same that Params::bind() sends.
        if (value == "Infinity")
            return HUGE_VAL;
        if (value == "-Infinity")
            return -HUGE_VAL;
        double number = 0;
        const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
        if (error != std::errc() || end != value.end())
            bad(i, IRX_TR_NOOP("irx::history", "a number"));
        return number;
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
    // The view points into the PGresult and is valid only until that is cleared.
    std::string_view raw(int i) const {
        return {PQgetvalue(result_, row_, i),
                static_cast<std::size_t>(PQgetlength(result_, row_, i))};
    }
    // `kind` is an IRX_TR_NOOP of "irx::history".
    [[noreturn]] void bad(int i, const char* kind) const {
        throw StoreError(text::fillIn(
            text::translate("irx::history", "the history store %1 gave \"%2\" where %3 belongs"),
            {c_.shown, text(i).substr(0, 40), text::translate("irx::history", kind)}));
    }

    const Connection& c_;
    const PGresult* result_;
    int row_;
};

// A statement's parameters in text form; values are only ever sent beside the SQL, never
// written into it.
class Params {
  public:
    Params(const Connection& c, const std::string& what) : c_(c), what_(what) {}

    void bind(int i, std::int64_t value) { set(i, std::to_string(value)); }
    void bind(int i, std::int32_t value) { bind(i, std::int64_t{value}); }
    void bind(int i, double value) {
        // The shortest text that reads back as the same double, whatever the locale.
        char buffer[32];
        // The longest finite double takes 24 characters, as in -2.2250738585072014e-308, so the
        // buffer has room to spare.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, error == std::errc() ? end : buffer);
        if (std::isinf(value))
            text = value > 0 ? "Infinity" : "-Infinity";
        else if (std::isnan(value))
            text = "NaN";
        set(i, std::move(text));
    }
    void bind(int i, std::string_view text) {
        // libpq sends a parameter up to its first NUL; a text holding one would arrive cut.
        if (text.find('\0') != std::string_view::npos)
            throw StoreError(
                what_ + ": " +
                storeReason(IRX_TR_NOOP("irx::history", "a text holds a NUL character")));
        set(i, std::string(text));
    }
    // An empty slot goes to libpq as a null pointer, which is SQL NULL; an empty string stays an
    // empty text.
    void bindNull(int i) { slot(i) = std::nullopt; }
    template <class T>
    void bind(int i, const std::optional<T>& value) {
        if (value)
            bind(i, *value);
        else
            bindNull(i);
    }

    // Runs `sql` with the parameters; throws StoreError unless it succeeded.
    Result run(const std::string& sql) const {
        // These pointers borrow from values_, which must not change until PQexecParams returns.
        std::vector<const char*> values;
        values.reserve(values_.size());
        for (const auto& value : values_)
            values.push_back(value ? value->c_str() : nullptr);
        // Without a list of types the server infers each parameter's type from the SQL. The final
        // 0 asks for results in text form, which is what Row parses.
        Result result(PQexecParams(c_.conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0));
        check(c_, result, what_);
        return result;
    }

    // Accepts both a command without rows and a query with them. libpq may return a null result,
    // for instance when memory runs out; PQresultStatus reports that as a fatal error, and the
    // reason is then taken from the connection.
    static void check(const Connection& c, const Result& result, const std::string& what) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* message = result.get() ? PQresultErrorMessage(result.get()) : "";
            throw StoreError(what + ": " +
                             (message != nullptr && *message != '\0' ? Connection::oneLine(message)
                                                                     : c.reason()));
        }
    }

  private:
    std::optional<std::string>& slot(int i) {
        // Parameter 1 lives at index 0. Binding 3 first makes three slots, and 1 and 2 go out as
        // NULL unless they are bound later.
        const auto index = static_cast<std::size_t>(i - 1);
        if (values_.size() <= index)
            values_.resize(index + 1);
        return values_[index];
    }
    void set(int i, std::string text) { slot(i) = std::move(text); }

    const Connection& c_;
    std::string what_;
    std::vector<std::optional<std::string>> values_;
};

// SQL without parameters (transaction control, the schema's steps).
inline Result execute(const Connection& c, const std::string& sql, const std::string& what) {
    // Nothing is bound here, so `sql` must be complete as it stands.
    Result result(PQexec(c.conn, sql.c_str()));
    Params::check(c, result, what);
    return result;
}

// A transaction, rolled back unless committed.
class Transaction {
  public:
    Transaction(const Connection& c, const std::string& what) : c_(c), what_(what) {
        // If BEGIN fails the constructor throws, and the destructor does not run.
        execute(c_, "BEGIN", what_);
    }
    ~Transaction() {
        // After a successful commit the connection is idle and nothing is sent. Otherwise an
        // exception or an early return has left the transaction open; the outcome of the rollback
        // is dropped, because throwing from a destructor during unwinding would end the program.
        if (PQtransactionStatus(c_.conn) != PQTRANS_IDLE)
            PQclear(PQexec(c_.conn, "ROLLBACK"));
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() { execute(c_, "COMMIT", what_); }

  private:
    const Connection& c_;
    std::string what_;
};

}  // namespace pg
}  // namespace irx::history
