#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "history/schema.h"
#include "history/store.h"

namespace irx::history {

// The history in one SQLite file. Every commit is on the disk before fileTest returns (WAL,
// synchronous=FULL), so a program killed after filing loses nothing it reported filed.
// A file whose owner took away the write permission is opened read-only, whoever runs the
// program: filing into it fails and its tests stay as they are.
class SqliteStore final : public Store {
  public:
    // Opens the store to file into, creating the file (and its missing folders, 0700) when
    // there is none, and bringing an older schema to the current one. Throws StoreError.
    // `steps` is the schema to bring the store to; tests give another to try the migration.
    static SqliteStore openForFiling(const std::filesystem::path& path,
                                     std::span<const schema::Step> steps = schema::steps());
    // Opens a store that exists, to read or to file into; nullopt when there is no file, which
    // is an empty history: nothing is created until the first test is filed. Throws StoreError.
    static std::optional<SqliteStore> openExisting(
        const std::filesystem::path& path, std::span<const schema::Step> steps = schema::steps());

    SqliteStore(SqliteStore&&) noexcept;
    SqliteStore& operator=(SqliteStore&&) noexcept;
    ~SqliteStore() override;

    const std::filesystem::path& path() const;
    bool readOnly() const;

    std::int64_t fileTest(const FiledTest& test) override;
    std::vector<StoredAsset> assets(std::string_view search) override;
    std::vector<StoredTest> testsOf(std::string_view assetId) override;
    std::vector<FiledReading> readingsOf(std::int64_t testId) override;
    int schemaVersion() override;

    // The open database; opaque outside the store's own file.
    struct Connection;

  private:
    explicit SqliteStore(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> db_;
};

}  // namespace irx::history
