// The two backends the history's tests run against, each store fresh for one test: a SQLite
// file in a folder of its own, or a schema of its own on the test run's PostgreSQL server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "history/store_location.h"
#include "pg_test_server.h"
#include "temp_folder.h"

namespace irx::history::test {

enum class Backend { Sqlite, Postgresql };

inline std::ostream& operator<<(std::ostream& out, Backend backend) {
    return out << (backend == Backend::Sqlite ? "Sqlite" : "Postgresql");
}

// A location of its own for a test, on `backend`.
class FreshStore {
  public:
    explicit FreshStore(Backend backend) {
        if (backend == Backend::Sqlite)
            location_ = parseStoreLocation("sqlite:" + folder_.file("history.sqlite"));
        else
            location_ = parseStoreLocation(irx::test::pg::TestServer::shared().freshSchemaUri());
    }

    const StoreLocation& location() const { return location_; }
    std::unique_ptr<Store> open() const { return openStoreForFiling(location_); }

  private:
    irx::test::TempFolder folder_;
    StoreLocation location_;
};

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

}  // namespace irx::history::test
