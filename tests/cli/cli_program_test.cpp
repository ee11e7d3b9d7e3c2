// irx900-cli as a user meets it: --version, help for the program and each command, the exit
// status that tells bad usage (2) from a failure at run time (1), and `-` for standard input.
// The window's program likewise, as far as it answers without a window.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/gbk.h"
#include "two_tests_table.h"

namespace {

// Starts the built command line and window programs as child processes and checks their exit
// status and what they print. One helper feeds the child a file as standard input and collects
// both outputs through pipes; the other hands it a given descriptor as standard output, so that a
// terminal or a pipe without a reader can stand there. Both read the pipes to their end and only
// then wait for the child. A status of -1 means that the pipes could not be set up or the child
// did not exit normally, and 127 is what the child returns when exec fails.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Takes over `fd` and closes it. The end of a pipe comes only when every copy of its write end is
// closed, so the caller must close its own copy first or this never returns. A read error ends the
// text just as the end of the file does.
std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

const std::string kCli = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
const std::string kWindowProgram = std::string(IRX_BINARY_DIR) + "/src/app/irx900";

struct Run {
    std::string program;
    std::vector<std::string> args;
    std::string standardInput = "/dev/null";  // a file
    std::vector<std::string> unset = {};      // environment variables the program goes without
    // "NAME=value" for the program, over the test's own; the messages are checked in English
    // unless a case asks for another language.
    std::vector<std::string> set = {"LANGUAGE=en"};
};

Outcome run(Run r) {
    r.args.insert(r.args.begin(), r.program);
    std::vector<char*> argv;
    for (std::string& a : r.args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Made before the fork: the child may only call what is safe after one.
    std::vector<char*> envp;
    for (const std::string& entry : r.set)
        r.unset.push_back(entry.substr(0, entry.find('=')));
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        const bool dropped = std::any_of(r.unset.begin(), r.unset.end(), [&](const auto& name) {
            return entry.starts_with(name + "=");
        });
        if (!dropped)
            envp.push_back(*e);
    }
    for (std::string& entry : r.set)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int in = ::open(r.standardInput.c_str(), O_RDONLY | O_CLOEXEC);
    int out[2];
    int err[2];
    if (in < 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execve(r.program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in);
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

// Standard input stays /dev/null here, so a command that reads it meets the end at once and cannot
// wait for a terminal.
Outcome runCli(std::vector<std::string> args) {
    return run({kCli, std::move(args)});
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
    // `missing` lies in a fresh temporary folder, so those rows are well-formed commands that fail
    // only when they run: they end with 1, where a wrong option or operand ends with 2.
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
        // The run without arguments is left out because it answers with the usage text rather than
        // a one-line error.
        if (c.status == 2 && !c.args.empty()) {
            EXPECT_LE(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2)
                << joined << ": a usage error is one line and a pointer to the help\n"
                << outcome.err;
        }
    }
}

// `-` reads standard input wherever a capture is read; a bad line there is named like a file's.
TEST(CliProgram, ReplayPlaysStandardInput) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string good = dir.filePath("good.capture").toStdString();
    // Holds a comment, a CR LF line end, lower-case digits and a blank line, which the reader must
    // all accept. The stream is a temporary that closes at the end of the statement, so the file
    // is complete before the program opens it.
    std::ofstream(good) << "# piped in\r\n00 f7 ff 00 00 00 7d 7a e0\n\n00 F0 00\n";
    const Outcome played = run({kCli, {"capture", "--replay", "-"}, good});
    EXPECT_EQ(played.status, 0) << played.err;
    // The leading newline ties the first report to the start of a line. The two reports come out
    // in upper case with the blank line gone.
    EXPECT_NE(played.out.find("\n00 F7 FF 00 00 00 7D 7A E0\n00 F0 00\n"), std::string::npos)
        << played.out;
    EXPECT_NE(played.err.find("2 reports captured"), std::string::npos) << played.err;

    const std::string bad = dir.filePath("bad.capture").toStdString();
    std::ofstream(bad) << "00 F0\n00 ZZ\n";
    const std::string table = dir.filePath("out.xls").toStdString();
    const Outcome refused = run({kCli, {"record", "--replay=-", "--out", table}, bad});
    EXPECT_EQ(refused.status, 1);
    // The whole of standard error is compared, so the refusal may print nothing besides this line.
    EXPECT_EQ(refused.err, "irx900-cli record: standard input, line 2: 'ZZ' is not a hex byte\n");
}

// Runs irx900-cli with `outFd` as its standard output (closed here once the program has it);
// the exit status and standard error.
Outcome runWithStandardOutput(std::vector<std::string> args, int outFd) {
    args.insert(args.begin(), kCli);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Only standard error comes back through a pipe; `out` in the result stays empty, since the
    // caller holds the other end of `outFd`.
    int err[2];
    if (::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(kCli.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(err[1]);
    Outcome outcome;
    outcome.err = drain(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A table file of three records, in `dir`.
std::string writeTable(const QTemporaryDir& dir) {
    // The file goes when `dir` does, so the folder must outlive each run that reads the table.
    const std::string table = dir.filePath("in.xls").toStdString();
    std::ofstream(table, std::ios::binary)
        << "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"
           "1\t14:05:09\t1.234\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed\r\n"
           "2\t14:05:10\t1.240\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed\r\n"
           "3\t14:05:11\t0.35\tV\tDCV  600V\tContinuous\r\n";
    return table;
}

// Binary bytes are refused for a terminal, before anything is written to it.
TEST(CliProgram, RefusesToWriteBinaryToATerminal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string table = writeTable(dir);
    // The format must stay the last argument of each row, as the expected message is built from
    // it: "will not write xlsx to a terminal".
    const std::vector<std::vector<std::string>> cases = {
        {"convert", table, "-", "--format", "xlsx"},
        {"report", table, "-", "--format", "pdf"},
        {"chart", table, "-", "--format", "png"},
        {"chart", table, "-", "--format", "bmp"},
        {"record", "--demo", "--out", "-", "--format", "xlsx"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        int master = -1;
        int slave = -1;
        // A pseudo-terminal: the program gets the slave end as standard output and sees a terminal
        // there, while whatever it writes can be read from the master end.
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        const Outcome outcome = runWithStandardOutput(args, slave);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_NE(outcome.err.find("will not write " + args.back() + " to a terminal"),
                  std::string::npos)
            << outcome.err;
        // Poll alone proves nothing, since it also reports that the slave end was closed. Only a
        // byte actually read shows that something was written, and the zero timeout keeps a silent
        // terminal from blocking the test.
        pollfd ready{master, POLLIN, 0};
        char byte = 0;
        EXPECT_FALSE(::poll(&ready, 1, 0) == 1 && ::read(master, &byte, 1) == 1)
            << "wrote to the terminal";
        ::close(master);
    }
}

// Standard output whose reader is gone is a failure at run time that says so, whatever the
// command writes there.
TEST(CliProgram, AStandardOutputNobodyReadsIsAFailureThatSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string table = writeTable(dir);
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"convert", table, "-", "--format", "text"}, "cannot write standard output"},
        {{"report", table, "-", "--format", "csv"}, "cannot write standard output"},
        {{"chart", table, "-", "--format", "svg"}, "cannot write standard output"},
        {{"record", "--demo", "--out", "-", "--format", "text"}, "cannot write standard output"},
        {{"tests", table}, "could not write the output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        int pipeEnds[2];
        // The read end is closed before the program starts, so its very first write to the pipe
        // already finds no reader.
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
        const Outcome outcome = runWithStandardOutput(c.args, pipeEnds[1]);
        // A program killed by SIGPIPE would show as -1, so 1 proves that it outlived the failed
        // write and reported it itself.
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
    }
}

// The messages follow the user's language as gettext's programs do, in the terminal's code set;
// the data on standard output and in files is the English run's, byte for byte. Each language
// is compared with English under the same locale, which alone sets the numbers and times.
TEST(CliProgram, MessagesInTheUsersLanguageDataAsInEnglish) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string table = dir.filePath("tests.xls").toStdString();
    std::ofstream(table, std::ios::binary) << irx::test::twoTestsTable();
    const std::string missing = dir.filePath("missing.xls").toStdString();
    struct Language {
        const char* description;
        std::vector<std::string> set;      // the environment that asks for the language
        std::vector<std::string> english;  // the same locale, English asked for
        std::string converted;             // what the summary of convert starts with
        std::string cannotLoad;            // a load's failure, FILE for the file's name
        std::string tryHelp;               // the pointer to the help after a usage error
        std::string helpUsage;             // what the help of convert starts with
    };
    const std::string gbk = "LC_ALL=zh_CN.GBK";
    const Language languages[] = {
        {"German by the locale",
         {"LC_ALL=de_DE.UTF-8", "LANGUAGE="},
         {"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"},
         "49 Datens\u00E4tze von ",
         "irx900-cli convert: FILE kann nicht geladen werden: ",
         "Siehe 'irx900-cli convert --help'.",
         "L\u00E4dt eine Tabellendatei"},
        {"German by LANGUAGE",
         {"LC_ALL=en_US.UTF-8", "LANGUAGE=fr:de"},
         {"LC_ALL=en_US.UTF-8", "LANGUAGE=en"},
         "49 Datens\u00E4tze von ",
         "irx900-cli convert: FILE kann nicht geladen werden: ",
         "Siehe 'irx900-cli convert --help'.",
         "L\u00E4dt eine Tabellendatei"},
        {"Chinese by LANGUAGE, in UTF-8",
         {"LC_ALL=en_US.UTF-8", "LANGUAGE=zh_CN"},
         {"LC_ALL=en_US.UTF-8", "LANGUAGE=en"},
         "\u5DF2\u5C06 49 \u6761\u8BB0\u5F55\u4ECE ",
         "irx900-cli convert: \u65E0\u6CD5\u52A0\u8F7D FILE\uFF1A",
         "\u8BF7\u5C1D\u8BD5 'irx900-cli convert --help'\u3002",
         "\u52A0\u8F7D\u8868\u683C\u6587\u4EF6"},
        // A GBK terminal gets GBK bytes.
        {"Chinese by a GBK locale",
         {gbk, "LANGUAGE="},
         {gbk, "LANGUAGE=en"},
         irx::text::utf8ToGbk("\u5DF2\u5C06 49 \u6761\u8BB0\u5F55\u4ECE "),
         irx::text::utf8ToGbk("irx900-cli convert: \u65E0\u6CD5\u52A0\u8F7D FILE\uFF1A"),
         irx::text::utf8ToGbk("\u8BF7\u5C1D\u8BD5 'irx900-cli convert --help'\u3002"),
         irx::text::utf8ToGbk("\u52A0\u8F7D\u8868\u683C\u6587\u4EF6")},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.description);
        const auto cli = [&](const std::vector<std::string>& env, std::vector<std::string> args) {
            return run({kCli, std::move(args), "/dev/null", {}, env});
        };
        // The data: a table on standard output, a file, the tests' table.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"convert", table, "-", "--format", "csv"},
              std::vector<std::string>{"tests", table, "--machine", "form", "--temperature", "30"},
              std::vector<std::string>{"tests", table, "--format", "json"},
              std::vector<std::string>{"history", "list", "--store",
                                       "sqlite:" + dir.filePath("none.sqlite").toStdString()}}) {
            const Outcome english = cli(language.english, args);
            const Outcome translated = cli(language.set, args);
            ASSERT_EQ(english.status, 0) << args[0] << "\n" << english.err;
            EXPECT_EQ(translated.status, 0) << args[0];
            EXPECT_FALSE(english.out.empty()) << args[0];
            EXPECT_EQ(translated.out, english.out) << args[0];
        }
        for (const char* extension : {".xls", ".xml", ".csv", ".xlsx"}) {
            const std::string englishFile = dir.filePath("english").toStdString() + extension;
            const std::string translatedFile = dir.filePath("other").toStdString() + extension;
            const Outcome english = cli(language.english, {"convert", table, englishFile});
            const Outcome translated = cli(language.set, {"convert", table, translatedFile});
            ASSERT_EQ(english.status, 0) << english.err;
            ASSERT_EQ(translated.status, 0) << translated.err;
            EXPECT_EQ(english.err,
                      "converted 49 records from " + table + " to " + englishFile + "\n");
            EXPECT_TRUE(translated.err.starts_with(language.converted)) << translated.err;
            std::ifstream a(englishFile, std::ios::binary);
            std::ifstream b(translatedFile, std::ios::binary);
            const std::string englishBytes{std::istreambuf_iterator<char>(a), {}};
            const std::string translatedBytes{std::istreambuf_iterator<char>(b), {}};
            ASSERT_FALSE(englishBytes.empty()) << extension;
            // The workbook holds the time it was written.
            if (std::string_view(extension) != ".xlsx") {
                EXPECT_EQ(translatedBytes, englishBytes) << extension;
            }
        }
        // The messages.
        const Outcome failed =
            cli(language.set, {"convert", missing, dir.filePath("x.csv").toStdString()});
        EXPECT_EQ(failed.status, 1);
        std::string cannotLoad = language.cannotLoad;
        cannotLoad.replace(cannotLoad.find("FILE"), 4, missing);
        EXPECT_TRUE(failed.err.starts_with(cannotLoad)) << failed.err;
        const Outcome usage = cli(language.set, {"convert", "only-one"});
        EXPECT_EQ(usage.status, 2);
        EXPECT_NE(usage.err.find(language.tryHelp), std::string::npos) << usage.err;
        const Outcome help = cli(language.set, {"convert", "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with(language.helpUsage)) << help.out;
        // The option names and the formats to type stay as they are typed.
        EXPECT_NE(help.out.find("--format text|xml|csv|xlsx"), std::string::npos) << help.out;
    }
}

// The window's program prints its help and version where no display can be reached; the help
// with the window system's options too.
TEST(WindowProgram, HelpAndVersionNeedNoDisplay) {
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // The number is taken from the command line program, which ties the two versions together:
    // "irx900-cli 1.00" becomes "irx900 1.00" for the comparison.
    std::string version = runCli({"--version"}).out;
    ASSERT_TRUE(version.starts_with("irx900-cli "));
    version.replace(0, std::string_view("irx900-cli").size(), "irx900");
    struct Case {
        std::vector<std::string> args;
        std::string out;  // what stdout starts with
        const char* holds;
        bool quiet = true;  // nothing on stderr (the window system may warn of its folders)
    };
    // The usage lines are expected to name the program by the full path it was started with.
    const Case cases[] = {
        {{"--version"}, version, ""},
        {{"-v"}, version, ""},
        {{"--replay=x", "--version"}, version, ""},
        {{"--help"},
         "Usage: " + kWindowProgram + " [options] [FILE...]\nLinks the IRX900",
         "--replay <FILE>"},
        {{"-h", "--demo"}, "Usage: " + kWindowProgram + " [options] [FILE...]\n", "--demo"},
        {{"--help-all"}, "Usage: " + kWindowProgram + " [options] [FILE...]\n", "-platform", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = run({kWindowProgram, c.args, "/dev/null", noDisplay});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        if (c.quiet) {
            EXPECT_EQ(outcome.err, "");
        }
        EXPECT_TRUE(outcome.out.starts_with(c.out)) << outcome.out;
        EXPECT_NE(outcome.out.find(c.holds), std::string::npos) << outcome.out;
        // For a version row the start is not enough: nothing may follow the version line.
        if (c.out == version) {
            EXPECT_EQ(outcome.out, version);
        }
    }
}

}  // namespace
