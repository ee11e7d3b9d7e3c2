#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/schema.h"
#include "history/store.h"

namespace irx::history {

// The history in a PostgreSQL database, shared by the benches of a team. The program never
// holds credentials: libpq finds them in the user's password file, service file or environment,
// and TLS is whatever the URI's sslmode asks for. Each filing is one transaction, so two programs
// filing at once both keep all their tests, and an asset both create at once is one asset.
class PgStore final : public Store {
  public:
    enum class Purpose {
        Filing,   // the schema is created or brought up to date
        Reading,  // a database without the schema is an empty history, left untouched
    };

    // Connects to the database `uri` names; `shown` names it in messages (without a password).
    // Throws StoreError with libpq's reason. `steps` as for SqliteStore.
    static PgStore open(const std::string& uri, const std::string& shown, Purpose purpose,
                        std::span<const schema::Step> steps = schema::steps());

    PgStore(PgStore&&) noexcept;
    PgStore& operator=(PgStore&&) noexcept;
    ~PgStore() override;

    std::int64_t fileTest(const FiledTest& test) override;
    std::vector<StoredAsset> assets(std::string_view search) override;
    std::vector<StoredTest> testsOf(std::string_view assetId) override;
    std::vector<FiledReading> readingsOf(std::int64_t testId) override;
    int schemaVersion() override;

    // The open connection; opaque outside the store's own files.
    struct Connection;

  private:
    explicit PgStore(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> db_;
};

}  // namespace irx::history
