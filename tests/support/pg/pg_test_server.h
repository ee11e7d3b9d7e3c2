// A real PostgreSQL server for the tests: initdb into a temporary folder, run by an unprivileged
// user (the current one, or the postgres account when the tests run as root, which initdb
// refuses), listening on a Unix socket in that folder only.
#pragma once

#include <filesystem>
#include <string>

namespace irx::test::pg {

// How the server keeps its data: the tests' server never syncs (its data lives as long as the
// run); a bench's syncs every commit as a production server does, to be measured fairly.
enum class Durability { None, Full };

// Starts a server in a new folder under /tmp (short: a socket's path has a length limit) and
// returns the folder, which is also the socket's. Throws std::runtime_error with the server's
// log when it does not come up.
std::filesystem::path startServer(Durability durability = Durability::None);
// Stops the server of `folder` at once and removes the folder.
void stopServer(const std::filesystem::path& folder);

// A URI of the postgres database of the server in `folder`, with `query` ("a=b&c=d") added.
std::string serverUri(const std::filesystem::path& folder, const std::string& query = "");

// Runs `sql` as the superuser of the server in `folder`; throws std::runtime_error with the
// server's reason.
void execute(const std::filesystem::path& folder, const std::string& sql);

// The server the tests of this process use: the one whose folder is written in the file that
// IRX900_TEST_PG_FILE names (the test run's, started once for all its programs), else one of
// the process's own, started on first use and stopped when the process ends.
class TestServer {
  public:
    static TestServer& shared();

    // A URI of the server's postgres database, with `query` ("a=b&c=d") added.
    std::string uri(const std::string& query = "") const;
    // A new, empty schema of its own for one test; its name.
    std::string freshSchema();
    // A URI whose tables all land in `schema`, the session's other settings `moreOptions`
    // ("-c%20name%3Dvalue", encoded for the URI): tests share the server, never each other's
    // tables.
    std::string schemaUri(const std::string& schema, const std::string& moreOptions = "") const;
    std::string freshSchemaUri() { return schemaUri(freshSchema()); }
    // Runs `sql` as the server's superuser; throws std::runtime_error with the server's reason.
    void execute(const std::string& sql) const;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    TestServer();
    ~TestServer();

    std::filesystem::path folder_;
    bool owned_ = false;
    int schemas_ = 0;
};

}  // namespace irx::test::pg
