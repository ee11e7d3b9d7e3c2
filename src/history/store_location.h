#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "history/store.h"

namespace irx::history {

// Which history store to use: a SQLite file, or a PostgreSQL database named by a libpq
// connection URI. Credentials are never part of what the program writes or shows: shown() leaves
// out a password the URI may carry, and settings refuse to keep one (hasPassword()).
struct StoreLocation {
    enum class Kind { Sqlite, Postgresql };
    Kind kind = Kind::Sqlite;
    std::filesystem::path path;  // Sqlite
    std::string uri;             // Postgresql, as given

    // For messages and the window: the file's path, or the URI with any password replaced.
    std::string shown() const;
    // Whether the URI carries a password (in its user part or as a password= parameter).
    bool hasPassword() const;

    bool operator==(const StoreLocation&) const = default;
};

// Reads a store's name: "sqlite:PATH", or a URI beginning "postgresql://" or "postgres://".
// Throws StoreError for anything else, quoting at most the name's first 80 bytes.
StoreLocation parseStoreLocation(std::string_view name);

// The store to use: `named` (--store, or the window's setting) when given and not blank, else
// the IRX900_STORE environment variable when set and not blank, else the default SQLite file
// (defaultHistoryPath()). Throws StoreError for a name parseStoreLocation refuses.
StoreLocation chooseStoreLocation(const std::optional<std::string>& named);

// Opens the store to file tests into: a missing SQLite file is created, a schema brought up to
// date. Throws StoreError with the database's reason when the store cannot be reached or used.
std::unique_ptr<Store> openStoreForFiling(const StoreLocation& location);

// Opens the store to read: a missing SQLite file is an empty history and nothing is created.
// Throws StoreError as openStoreForFiling.
std::unique_ptr<Store> openStoreToRead(const StoreLocation& location);

}  // namespace irx::history
