#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "history/filed_test.h"

namespace irx::history {

// What a store cannot do, in words a user can read, with the database's own reason quoted.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The store was written by a later program; this one must not touch it.
class SchemaTooNewError : public StoreError {
  public:
    using StoreError::StoreError;
};

// The history of filed tests. One interface for every backend (the SQLite file now, a server
// database later), so that the window and the command line never know which holds the history.
class Store {
  public:
    virtual ~Store() = default;

    // Files a test: the asset is added or its description and location updated (a missing one
    // keeps what is stored), then the test and all its readings, as one transaction. Returns the
    // test's id. Throws StoreError and leaves the store as it was.
    virtual std::int64_t fileTest(const FiledTest& test) = 0;

    // The assets whose ID or description holds `search`, ignoring case (an empty search lists
    // all), by ID.
    virtual std::vector<StoredAsset> assets(std::string_view search) = 0;

    // The tests of an asset (its ID exactly), by date and start time, tests without a date (or
    // a start) after those with one; ties in filing order.
    virtual std::vector<StoredTest> testsOf(std::string_view assetId) = 0;

    // A test's readings in the table's order; empty for an unknown id.
    virtual std::vector<FiledReading> readingsOf(std::int64_t testId) = 0;

    virtual int schemaVersion() = 0;
};

}  // namespace irx::history
