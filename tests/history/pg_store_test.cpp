#include "history/pg_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "filed_tests.h"
#include "history/store_location.h"
#include "pg_test_server.h"

namespace irx::history {
namespace {

using irx::test::pg::TestServer;
using test::piTest;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

PgStore open(const std::string& uri, PgStore::Purpose purpose,
             std::span<const schema::Step> steps = schema::steps()) {
    return PgStore::open(uri, "the team's store", purpose, steps);
}

bool tableExists(const std::string& schema, const std::string& table) {
    try {
        TestServer::shared().execute("SELECT 1 FROM " + schema + "." + table);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Looking at a database is not filing into it: a reader finds an empty history and leaves no
// table behind; the first filing makes the schema, and later openings find it there.
TEST(PgHistory, OnlyFilingMakesTheSchema) {
    TestServer& server = TestServer::shared();
    const std::string schema = server.freshSchema();
    const std::string uri = server.schemaUri(schema);
    {
        PgStore reader = open(uri, PgStore::Purpose::Reading);
        EXPECT_TRUE(reader.assets("").empty());
        EXPECT_TRUE(reader.testsOf("M-1").empty());
        EXPECT_EQ(reader.schemaVersion(), 0);
    }
    EXPECT_FALSE(tableExists(schema, "schema_version"));

    const std::int64_t id = open(uri, PgStore::Purpose::Filing).fileTest(piTest("M-1"));
    PgStore reader = open(uri, PgStore::Purpose::Reading);
    EXPECT_EQ(reader.schemaVersion(), 1);
    EXPECT_EQ(reader.readingsOf(id).size(), 3u);
}

// A later layout is one more step, run on the server as on the file: the store keeps its tests,
// and the program that knows only version 1 then refuses it, to read as to file.
TEST(PgHistory, ALaterStepMigratesAndANewerSchemaIsRefused) {
    TestServer& server = TestServer::shared();
    const std::string schema = server.freshSchema();
    const std::string uri = server.schemaUri(schema);
    const std::int64_t id = open(uri, PgStore::Purpose::Filing).fileTest(piTest("M-1"));

    constexpr std::array<std::string_view, 2> kVersion2 = {
        "ALTER TABLE assets ADD COLUMN site TEXT",
        "CREATE INDEX readings_by_value ON readings (value_text)",
    };
    std::vector<schema::Step> steps(schema::steps().begin(), schema::steps().end());
    steps.push_back({kVersion2});
    {
        PgStore store = open(uri, PgStore::Purpose::Reading, steps);
        EXPECT_EQ(store.schemaVersion(), 2);
        EXPECT_EQ(store.readingsOf(id).size(), 3u);
        EXPECT_EQ(store.testsOf("M-1").at(0).test, test::listed(piTest("M-1")));
    }
    server.execute("UPDATE " + schema + ".assets SET site = 'north'");

    const auto refusal = ThrowsMessage<SchemaTooNewError>(
        "the history store the team's store has schema version 2; this program knows up to 1");
    EXPECT_THAT([&] { open(uri, PgStore::Purpose::Reading); }, refusal);
    EXPECT_THAT([&] { open(uri, PgStore::Purpose::Filing); }, refusal);
}

// A server that is not there, and a database that takes no writes, say so with the server's
// reason; what was filed before stays.
TEST(PgHistory, AnUnreachableOrReadOnlyStoreSaysWhy) {
    EXPECT_THAT(
        [] { open("postgresql:///postgres?host=/nonexistent/folder", PgStore::Purpose::Reading); },
        ThrowsMessage<StoreError>(AllOf(
            HasSubstr("cannot open the history store the team's store: connection to server on "
                      "socket \"/nonexistent/folder/.s.PGSQL.5432\" failed"),
            ::testing::Not(HasSubstr("\n")))));

    TestServer& server = TestServer::shared();
    const std::string schema = server.freshSchema();
    open(server.schemaUri(schema), PgStore::Purpose::Filing).fileTest(piTest("M-1"));
    PgStore readOnly = open(server.schemaUri(schema, "-c%20default_transaction_read_only%3Don"),
                            PgStore::Purpose::Filing);
    EXPECT_THAT([&] { readOnly.fileTest(piTest("M-2")); },
                ThrowsMessage<StoreError>(
                    AllOf(HasSubstr("cannot file the test into the history store the team's store"),
                          HasSubstr("read-only transaction"))));
    EXPECT_EQ(readOnly.assets("").size(), 1u);
    EXPECT_EQ(readOnly.testsOf("M-1").size(), 1u);
}

// The server's own text is always UTF-8 to the store, whatever the URI asks for: a GBK client
// encoding would turn the history's UTF-8 into other characters.
TEST(PgHistory, TextsStayUtf8WhateverTheUriAsks) {
    TestServer& server = TestServer::shared();
    const std::string uri = server.schemaUri(server.freshSchema()) + "&client_encoding=GBK";
    PgStore store = open(uri, PgStore::Purpose::Filing);
    FiledTest test = piTest("电机-1");
    test.asset.description = "定子绕组 Ω";
    store.fileTest(test);
    EXPECT_EQ(store.assets("绕组").at(0).asset, test.asset);
}

}  // namespace
}  // namespace irx::history
