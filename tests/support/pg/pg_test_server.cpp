/*
 * Runs initdb and pg_ctl as child processes to bring up a PostgreSQL server in a folder under
 * /tmp, and talks to it through libpq. The folder is the server's only handle: data, log and
 * socket lie in it, so stopping, URIs and SQL calls are worked out from its path. TestServer holds
 * one such folder for the process, either read from a file the environment names or started here,
 * and its destructor stops only a server it started itself.
 */
#include "pg_test_server.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace irx::test::pg {
namespace {

namespace fs = std::filesystem;

// The server's superuser, made by initdb; the socket's peers are trusted (only the folder's
// owner and root can reach the socket).
constexpr const char* kSuperuser = "irx";

// A file that cannot be opened gives an empty string, which TestServer's constructor turns into
// its own error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The account the server runs as: initdb and postgres refuse to run as root.
const passwd* serverAccount() {
    // Null means that the child keeps the current user.
    if (::geteuid() != 0)
        return nullptr;
    const passwd* account = ::getpwnam("postgres");
    if (account == nullptr)
        throw std::runtime_error(
            "the tests run as root and there is no postgres account to run PostgreSQL as");
    return account;
}

// Runs a server program with `args`, as the server's account, its output to `log`; returns
// its exit status.
int runServerProgram(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& log) {
    const std::string path = std::string(IRX_PG_BINDIR) + "/" + program;
    if (::access(path.c_str(), X_OK) != 0)
        throw std::runtime_error(path + " is missing: install the postgresql package");
    // Looked up before the fork, so that a missing account throws in the parent and not in the
    // child.
    const passwd* account = serverAccount();
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + program);
    if (child == 0) {
        // Appending keeps the output of initdb and pg_ctl together in one log, which startServer
        // quotes when either fails.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (account != nullptr) {
            if (out >= 0 && ::fchown(out, account->pw_uid, account->pw_gid) != 0)
                ::_exit(126);
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(account->pw_gid) != 0 ||
                ::setuid(account->pw_uid) != 0)
                ::_exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the arguments by this null. It returns only on failure, and _exit
        // then ends the child without running the parent's exit handlers or flushing its copied
        // buffers.
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (::waitpid(child, &status, 0) < 0) {
    }
    // 128 stands for a child that did not exit by itself, so that callers comparing with 0 see a
    // failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

std::string serverUri(const fs::path& folder, const std::string& query) {
    // libpq takes a host that begins with a slash as a socket's folder. The query is added as it
    // is, so callers must have encoded it: "a=b" ends the URI in "&user=irx&a=b".
    std::string uri = "postgresql:///postgres?host=" + folder.string() + "&user=" + kSuperuser;
    if (!query.empty())
        uri += "&" + query;
    return uri;
}

fs::path startServer(Durability durability) {
    std::string pattern = "/tmp/irx-pg-XXXXXX";
    // mkdtemp writes the folder's real name over the X's in place and lets only its owner in.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the PostgreSQL server");
    const fs::path folder = pattern;
    // As root, the folder must change hands, or the server's account could not enter it.
    if (const passwd* account = serverAccount()) {
        if (::chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0)
            throw std::runtime_error("cannot give " + folder.string() + " to postgres");
    }
    const fs::path log = folder / "server.log";
    const fs::path data = folder / "data";
    if (runServerProgram("initdb",
                         {"-D", data.string(), "-U", kSuperuser, "-A", "trust", "-E", "UTF8",
                          "--locale=C.UTF-8", "--no-sync"},
                         log) != 0)
        throw std::runtime_error("initdb failed:\n" + readFile(log));
    // This is one argument of pg_ctl, which hands it to a shell; the quotes there become an empty
    // address list, which turns TCP off.
    std::string options =
        "-k " + folder.string() + " -c listen_addresses='' -c max_connections=200";
    // Without these settings a crash of the machine can ruin the data, which is acceptable for a
    // folder thrown away after the run.
    if (durability == Durability::None)
        options += " -c fsync=off -c full_page_writes=off -c synchronous_commit=off";
    // With -w, pg_ctl returns once the server accepts connections or 60 seconds have passed, so
    // callers can connect at once.
    if (runServerProgram("pg_ctl",
                         {"-D", data.string(), "-l", log.string(), "-w", "-t", "60", "-s", "-o",
                          options, "start"},
                         log) != 0)
        throw std::runtime_error("the PostgreSQL server did not start:\n" + readFile(log));
    return folder;
}

void stopServer(const fs::path& folder) {
    // Immediate mode skips the final checkpoint, as the data is deleted next. The exit status is
    // not looked at, so the folder goes even if no server was running.
    runServerProgram("pg_ctl", {"-D", (folder / "data").string(), "-m", "immediate", "-s", "stop"},
                     "/dev/null");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TestServer& TestServer::shared() {
    static TestServer server;
    return server;
}

TestServer::TestServer() {
    // An empty variable counts as unset.
    if (const char* file = std::getenv("IRX900_TEST_PG_FILE"); file != nullptr && *file != '\0') {
        std::string folder = readFile(file);
        // The file ends in a newline, which would otherwise become part of the path.
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == ' '))
            folder.pop_back();
        if (folder.empty())
            throw std::runtime_error(std::string("no PostgreSQL server is named in ") + file);
        folder_ = folder;
    } else {
        folder_ = startServer();
        owned_ = true;
    }
}

TestServer::~TestServer() {
    if (owned_)
        stopServer(folder_);
}

std::string TestServer::uri(const std::string& query) const {
    return serverUri(folder_, query);
}

std::string TestServer::freshSchema() {
    // The process id keeps apart programs that share the server, the counter the tests within one:
    // the second call in process 4321 gives test_4321_2.
    const std::string schema =
        "test_" + std::to_string(::getpid()) + "_" + std::to_string(++schemas_);
    execute("CREATE SCHEMA " + schema);
    return schema;
}

std::string TestServer::schemaUri(const std::string& schema, const std::string& moreOptions) const {
    // libpq decodes %20 to a space and %3D to "=", so schema test_4321_1 reaches the session as
    // "-c search_path=test_4321_1".
    return uri("options=-c%20search_path%3D" + schema +
               (moreOptions.empty() ? "" : "%20" + moreOptions));
}

void TestServer::execute(const std::string& sql) const {
    // Qualified because the member of the same name hides the free function here.
    pg::execute(folder_, sql);
}

void execute(const fs::path& folder, const std::string& sql) {
    PGconn* conn = PQconnectdb(serverUri(folder).c_str());
    // Kept as a copy, since libpq's message dies with its result or connection; the throw waits
    // until both are released.
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* result = PQexec(conn, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            error = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(conn);
    if (!error.empty())
        throw std::runtime_error("PostgreSQL: " + sql + ": " + error);
}

}  // namespace irx::test::pg
