// irx900-cli as a user meets it: --version, help for the program and each command, and the exit
// status that tells bad usage (2) from a failure at run time (1).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

Outcome runCli(std::vector<std::string> args) {
    const std::string program = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    // The outputs here are small enough for the pipes' buffers.
    outcome.err = drain(err[0]);
    outcome.out = drain(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CliProgram, ExitStatusAndWordsFollowTheUsualConventions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.filePath("missing.xls").toStdString();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // a text stdout holds; "" for none
        const char* err;  // a text stderr holds; "" for none
    };
    const Case cases[] = {
        {{"--version"}, 0, "irx900-cli 1.00", ""},
        {{"--help"}, 0, "'irx900-cli COMMAND --help'", ""},
        {{}, 2, "", "Usage: irx900-cli COMMAND"},
        {{"nope"}, 2, "", "irx900-cli: 'nope' is no command\nTry 'irx900-cli --help'.\n"},
        {{"--nope"}, 2, "", "unknown option '--nope'"},
        {{"record", "--help"}, 0, "The record limit is 10000", ""},
        {{"decode", "--help"}, 0, "Usage: irx900-cli decode", ""},
        {{"record", "--seconds=x", "--out", "x.xls"},
         2,
         "",
         "irx900-cli record: --seconds: wants a whole number from 1 to 31536000, not 'x'\n"
         "Try 'irx900-cli record --help'.\n"},
        {{"convert", "only-one"}, 2, "", "Try 'irx900-cli convert --help'."},
        {{"convert", missing, dir.filePath("out.xml").toStdString()}, 1, "", "cannot load"},
        {{"decode", missing}, 1, "", "No such file or directory"},
        {{"simulate", "--seconds=1"}, 0, "# Simulated meter session", ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += " " + a;
        const Outcome outcome = runCli(c.args);
        EXPECT_EQ(outcome.status, c.status) << joined << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << joined << "\n" << outcome.out;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << joined << "\n" << outcome.err;
        if (c.status == 2 && !c.args.empty()) {
            EXPECT_LE(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2)
                << joined << ": a usage error is one line and a pointer to the help\n"
                << outcome.err;
        }
    }
}

}  // namespace
