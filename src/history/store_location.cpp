/*
 * Turns a store's name into a StoreLocation and opens the matching Store. chooseStoreLocation
 * picks the name and parseStoreLocation splits it by prefix, without checking that the file or
 * server exists; that shows when one of the two open functions runs. Both pass PgStore the full
 * URI along with its shown() form, which has the password masked. Reading a SQLite file that is
 * absent yields an EmptyHistory, so callers get a usable Store instead of null.
 */
#include "history/store_location.h"

#include <cstdlib>

#include "history/history_path.h"
#include "history/pg_store.h"
#include "history/sqlite_store.h"
#include "history/store_messages.h"
#include "text/translation.h"
#include "util/blank_trim.h"

namespace irx::history {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr std::string_view kPostgresSchemes[] = {"postgresql://", "postgres://"};
constexpr std::size_t kQuotedNameBytes = 80;

// A history with nothing filed: what a SQLite file that is not there yet holds.
class EmptyHistory final : public Store {
  public:
    explicit EmptyHistory(std::string shown) : shown_(std::move(shown)) {}
    std::int64_t fileTest(const FiledTest&) override {
        // Filing cannot quietly succeed here, as there is no file behind this object; the caller
        // has to open the store with openStoreForFiling.
        throw StoreError(cannotFileMessage(shown_) + ": " +
                         storeReason(IRX_TR_NOOP("irx::history", "it was opened to read")));
    }
    std::vector<StoredAsset> assets(std::string_view) override { return {}; }
    std::vector<StoredTest> testsOf(std::string_view) override { return {}; }
    std::vector<FiledReading> readingsOf(std::int64_t) override { return {}; }
    int schemaVersion() override { return 0; }

  private:
    std::string shown_;
};

// Where the user part of a URI ends: the authority runs from "//" to the next '/', '?' or '#'.
std::string_view authorityOf(std::string_view uri) {
    const std::size_t from = uri.find("//");
    if (from == std::string_view::npos)
        return {};
    const std::string_view rest = uri.substr(from + 2);
    return rest.substr(0, rest.find_first_of("/?#"));
}

std::string quoted(std::string_view name) {
    std::string text(name.substr(0, kQuotedNameBytes));
    if (name.size() > kQuotedNameBytes)
        text += "...";
    return "\"" + text + "\"";
}

}  // namespace

std::string StoreLocation::shown() const {
    if (kind == Kind::Sqlite)
        return path.string();
    std::string text = uri;
    // user:password@host -> user:***@host
    const std::string_view authority = authorityOf(text);
    // The last '@' ends the user part, so an unescaped '@' inside the password is masked too; the
    // first ':' before it ends the user name.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::size_t colon = authority.substr(0, at).find(':');
        if (colon != std::string_view::npos) {
            const std::size_t start = static_cast<std::size_t>(authority.data() - text.data());
            text.replace(start + colon + 1, at - colon - 1, "***");
        }
    }
    // ...?password=secret&... -> ...?password=***&...
    for (std::size_t at = text.find("password="); at != std::string::npos;
         at = text.find("password=", at + 1)) {
        // Counts only as a whole parameter name, so "?xpassword=" is passed over. Testing for 0
        // first keeps at - 1 in range.
        if (at == 0 || (text[at - 1] != '?' && text[at - 1] != '&'))
            continue;
        const std::size_t value = at + 9;
        // The value runs to the next '&', the '#' or the end of the text; an empty value is
        // replaced as well.
        const std::size_t end = text.find_first_of("&#", value);
        text.replace(value, (end == std::string::npos ? text.size() : end) - value, "***");
    }
    return text;
}

bool StoreLocation::hasPassword() const {
    // Relies on shown() changing the URI exactly where it masks something, so a new masking rule
    // there also changes this answer. "user:@host" counts, since its empty password becomes "***".
    return kind == Kind::Postgresql && shown() != uri;
}

StoreLocation parseStoreLocation(std::string_view name) {
    if (name.starts_with(kSqlitePrefix)) {
        const std::string_view path = name.substr(kSqlitePrefix.size());
        if (path.empty())
            throw StoreError(
                text::fillIn(text::translate("irx::history", "the history store %1 names no file"),
                             {quoted(name)}));
        return {StoreLocation::Kind::Sqlite, std::filesystem::path(path), {}};
    }
    for (const std::string_view scheme : kPostgresSchemes)
        if (name.starts_with(scheme))
            return {StoreLocation::Kind::Postgresql, {}, std::string(name)};
    throw StoreError(text::fillIn(text::translate("irx::history",
                                                  "the history store %1 is "
                                                  "neither sqlite:PATH nor a "
                                                  "postgresql:// URI"),
                                  {quoted(name)}));
}

StoreLocation chooseStoreLocation(const std::optional<std::string>& named) {
    // A name that is given but malformed throws here; it does not fall through to the environment
    // variable or the default.
    if (named && !util::trimBlanks(*named).empty())
        return parseStoreLocation(util::trimBlanks(*named));
    if (const char* variable = std::getenv("IRX900_STORE");
        variable != nullptr && !util::trimBlanks(variable).empty())
        return parseStoreLocation(util::trimBlanks(variable));
    return {StoreLocation::Kind::Sqlite, defaultHistoryPath(), {}};
}

std::unique_ptr<Store> openStoreForFiling(const StoreLocation& location) {
    if (location.kind == StoreLocation::Kind::Postgresql)
        return std::make_unique<PgStore>(
            PgStore::open(location.uri, location.shown(), PgStore::Purpose::Filing));
    return std::make_unique<SqliteStore>(SqliteStore::openForFiling(location.path));
}

std::unique_ptr<Store> openStoreToRead(const StoreLocation& location) {
    if (location.kind == StoreLocation::Kind::Postgresql)
        return std::make_unique<PgStore>(
            PgStore::open(location.uri, location.shown(), PgStore::Purpose::Reading));
    // Only nullopt, meaning no file, leads to the empty history; a file that cannot be opened
    // throws StoreError from openExisting.
    if (std::optional<SqliteStore> store = SqliteStore::openExisting(location.path))
        return std::make_unique<SqliteStore>(std::move(*store));
    return std::make_unique<EmptyHistory>(location.path.string());
}

}  // namespace irx::history
