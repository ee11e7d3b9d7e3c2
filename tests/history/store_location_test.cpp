/*
 * Checks how the text naming a history store becomes a StoreLocation, and which text is used when
 * several could apply. Parsing cases compare the kind, the displayed form and the refusal
 * messages. Choosing cases change IRX900_STORE for the whole process, so their order matters and
 * the old value is put back at the end. The last case opens a parsed location for reading and
 * looks at the disk afterwards.
 */
#include "history/store_location.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "history/history_path.h"
#include "temp_folder.h"

namespace irx::history {
namespace {

using Kind = StoreLocation::Kind;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// What a user may name a store with, and what the program shows of it: never the password.
TEST(StoreLocation, NamesAreReadAndShownWithoutTheirPassword) {
    struct Case {
        const char* name;
        Kind kind;
        const char* shown;
        bool hasPassword;
    };
    // The password in tech:p@ss@db runs to the last @, so its own @ is masked too. In a query only
    // a parameter named password is masked: in options=-c%20x%3Dpassword=1 the word belongs to the
    // value of options, so the text stays whole.
    const Case cases[] = {
        {"sqlite:/data/history.sqlite", Kind::Sqlite, "/data/history.sqlite", false},
        {"sqlite:relative/h.sqlite", Kind::Sqlite, "relative/h.sqlite", false},
        {"postgresql://db.plant.example/irx", Kind::Postgresql, "postgresql://db.plant.example/irx",
         false},
        {"postgres://tech@db/irx?sslmode=verify-full", Kind::Postgresql,
         "postgres://tech@db/irx?sslmode=verify-full", false},
        {"postgresql://tech:s3cret@db:5433/irx", Kind::Postgresql,
         "postgresql://tech:***@db:5433/irx", true},
        {"postgresql://tech:p@ss@db/irx", Kind::Postgresql, "postgresql://tech:***@db/irx", true},
        {"postgresql:///irx?host=/run/pg&password=s3cret&sslmode=disable", Kind::Postgresql,
         "postgresql:///irx?host=/run/pg&password=***&sslmode=disable", true},
        {"postgresql:///irx?options=-c%20x%3Dpassword=1", Kind::Postgresql,
         "postgresql:///irx?options=-c%20x%3Dpassword=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreLocation location = parseStoreLocation(c.name);
        EXPECT_EQ(location.kind, c.kind);
        EXPECT_EQ(location.shown(), c.shown);
        EXPECT_EQ(location.hasPassword(), c.hasPassword);
        // Only the shown form is masked; uri must keep the password, as it is what a connection
        // needs.
        if (c.kind == Kind::Postgresql) {
            EXPECT_EQ(location.uri, c.name);
        }
    }
}

// A name with no path and one with an unknown scheme get different messages, each quoting the
// name.
TEST(StoreLocation, OtherNamesAreRefusedQuotingThemShortly) {
    EXPECT_THAT([] { parseStoreLocation("sqlite:"); },
                ThrowsMessage<StoreError>("the history store \"sqlite:\" names no file"));
    EXPECT_THAT([] { parseStoreLocation("mysql://db/irx"); },
                ThrowsMessage<StoreError>("the history store \"mysql://db/irx\" is neither "
                                          "sqlite:PATH nor a postgresql:// URI"));
    // Of these 5000 characters the message quotes the first 80, then three dots inside the closing
    // quote.
    const std::string longName(5000, 'x');
    EXPECT_THAT([&] { parseStoreLocation(longName); },
                ThrowsMessage<StoreError>(HasSubstr("\"" + std::string(80, 'x') + "...\"")));
}

// --store (or the window's setting) first, then IRX900_STORE, then the file of the user's
// data folder; a blank one counts as not given.
TEST(StoreLocation, TheOptionWinsOverTheEnvironmentOverTheDefault) {
    const char* saved = std::getenv("IRX900_STORE");
    // Copied because later setenv and unsetenv calls may invalidate the pointer from getenv;
    // nullopt keeps unset apart from empty.
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    const StoreLocation fallback{Kind::Sqlite, defaultHistoryPath(), {}};

    ::unsetenv("IRX900_STORE");
    EXPECT_EQ(chooseStoreLocation(std::nullopt), fallback);
    EXPECT_EQ(chooseStoreLocation("  "), fallback);
    // Blanks around a name are trimmed before it is parsed.
    EXPECT_EQ(chooseStoreLocation(" sqlite:/a.sqlite ").path, "/a.sqlite");

    ::setenv("IRX900_STORE", "postgresql:///irx", 1);
    EXPECT_EQ(chooseStoreLocation(std::nullopt).uri, "postgresql:///irx");
    // The variable still names a PostgreSQL store here, so getting this path shows that the option
    // wins.
    EXPECT_EQ(chooseStoreLocation("sqlite:/a.sqlite").path, "/a.sqlite");
    ::setenv("IRX900_STORE", " ", 1);
    EXPECT_EQ(chooseStoreLocation(std::nullopt), fallback);
    ::setenv("IRX900_STORE", "nonsense", 1);
    // A malformed variable is an error and does not fall back to the default file.
    EXPECT_THROW(chooseStoreLocation(std::nullopt), StoreError);

    if (before)
        ::setenv("IRX900_STORE", before->c_str(), 1);
    else
        ::unsetenv("IRX900_STORE");
}

// Reading a history that was never filed into is an empty history, and makes no file.
TEST(StoreLocation, ReadingAMissingFileCreatesNothing) {
    irx::test::TempFolder folder;
    const StoreLocation location = parseStoreLocation("sqlite:" + folder.file("a/history.sqlite"));
    const std::unique_ptr<Store> store = openStoreToRead(location);
    EXPECT_TRUE(store->assets("").empty());
    EXPECT_TRUE(store->testsOf("M-1").empty());
    // The refusal concerns how the store was opened, although this empty test has no asset ID
    // either.
    EXPECT_THAT([&] { store->fileTest(FiledTest{}); },
                ThrowsMessage<StoreError>(HasSubstr("it was opened to read")));
    // Checks the parent folder, so a folder made without its file would fail too.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "a"));
}

}  // namespace
}  // namespace irx::history
