// irx900-cli record keeps every reading it printed: the output is checked before recording,
// written as the records come, and saved on every signal that ends a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/record_output.h"
#include "files/table_file.h"
#include "link/capture_file.h"
#include "link/clock_timer.h"
#include "link/simulated_meter.h"
#include "scoped_variable.h"
#include "virtual_clock.h"

namespace irx::cli {
namespace {

using namespace std::chrono_literals;

// The programs these cases start check their messages in English under every test locale:
// LANGUAGE=en asks for them so, while LC_ALL still sets the numbers and times.
const bool kEnglishMessages = ::setenv("LANGUAGE", "en", 1) == 0;
using irx::test::VirtualClock;

std::vector<char*> argv(std::vector<std::string>& args) {
    std::vector<char*> pointers;
    for (std::string& s : args)
        pointers.push_back(s.data());
    return pointers;
}

// The records a table file holds, or nullopt when it does not load.
std::optional<std::size_t> recordsIn(const std::string& file) {
    recording::MeasurementTable table;
    notice::NoNotices reporter;
    if (!files::LoadTableFile(file, table, true, text::TimeTextFormat::regional(), reporter))
        return std::nullopt;
    return table.size();
}

std::size_t progressLines(const std::string& err) {
    std::size_t count = 0;
    for (std::size_t at = err.find("record\t"); at != std::string::npos;
         at = err.find("record\t", at + 1)) {
        ++count;
    }
    return count;
}

std::string readText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A capture of `frames` frames of the simulated meter.
std::string writeCapture(const QTemporaryDir& dir, int frames) {
    const std::string capture = dir.filePath("meter.capture").toStdString();
    std::ofstream out(capture);
    const link::SimulatedMeter meter;
    for (int n = 0; n < frames; ++n) {
        for (const link::InputReport& r : meter.reportsForFrame(n))
            link::writeCaptureLine(out, r);
    }
    return capture;
}

TEST(RecordProgress, AnOutputThatCannotBeWrittenIsRefusedBeforeRecording) {
    VirtualClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missingFolder = dir.filePath("no/such/folder").toStdString();
    struct Case {
        const char* what;
        std::string out;
    };
    const Case cases[] = {
        {"text in a missing folder", missingFolder + "/run.xls"},
        {"XML in a missing folder", missingFolder + "/run.xml"},
        {"a folder as text", dir.filePath("folder.xls").toStdString()},
        {"a folder as XML", dir.filePath("folder.xml").toStdString()},
    };
    QDir(dir.path()).mkdir(QStringLiteral("folder.xls"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.xml"));
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--demo", "--out", c.out, "--seconds", "30"};
        std::ostringstream err;
        EXPECT_EQ(runRecord(argv(args), err, nullptr, &clock), 1) << c.what << ": " << err.str();
        EXPECT_EQ(progressLines(err.str()), 0u) << c.what << ": recorded " << err.str();
        EXPECT_NE(err.str().find(c.out), std::string::npos) << c.what << ": " << err.str();
    }
}

// While the run goes on, the output already holds every record whose line was printed.
TEST(RecordProgress, TheOutputHoldsEveryPrintedRecordWhileTheRunGoesOn) {
    VirtualClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string capture = writeCapture(dir, 6);
    for (const char* name : {"run.xls", "run.xml"}) {
        const std::string out = dir.filePath(name).toStdString();
        const std::string partial = RecordOutput::partialFileName(out);
        const bool xml = std::string(name).ends_with(".xml");
        std::vector<std::string> args = {"--replay", capture, "--out", out};
        std::ostringstream err;
        std::vector<std::pair<std::size_t, std::optional<std::size_t>>> seen;
        link::ClockTimer peek(clock);
        QObject::connect(&peek, &link::ClockTimer::timeout, [&] {
            const std::size_t printed = progressLines(err.str());
            seen.emplace_back(printed, recordsIn(xml ? partial : out));
        });
        peek.start(200ms);
        ASSERT_EQ(runRecord(argv(args), err, nullptr, &clock), 0) << name << ": " << err.str();
        ASSERT_FALSE(seen.empty());
        bool sawRecords = false;
        for (const auto& [printed, inFile] : seen) {
            ASSERT_TRUE(inFile.has_value()) << name << ": the progress file does not load";
            EXPECT_GE(*inFile, printed) << name;
            sawRecords = sawRecords || printed > 0;
        }
        EXPECT_TRUE(sawRecords) << name;
        EXPECT_EQ(recordsIn(out), 6u) << name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(partial)))
            << name << ": the partial file stays after the save";
    }
}

// The box's value does not hold back the first reading: it is recorded at once, the next ones
// wait for the interval.
TEST(RecordProgress, AnIntervalRecordsTheFirstReadingAtOnce) {
    VirtualClock clock;
    QTemporaryDir dir;
    const std::string capture = writeCapture(dir, 5);
    const std::string out = dir.filePath("interval.xls").toStdString();
    std::vector<std::string> args = {"--replay", capture, "--out", out, "--interval", "60"};
    std::ostringstream err;
    ASSERT_EQ(runRecord(argv(args), err, nullptr, &clock), 0) << err.str();
    EXPECT_EQ(recordsIn(out), 1u) << err.str();
}

// The program itself, ended by each signal a user or a session sends: the file is saved.
TEST(RecordProgress, EverySignalThatEndsARunSavesTheFile) {
    const std::string program = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
    ASSERT_EQ(::access(program.c_str(), X_OK), 0) << program;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        for (const char* extension : {".xls", ".xml"}) {
            const std::string out =
                dir.filePath(QStringLiteral("signal-%1%2").arg(signal).arg(extension))
                    .toStdString();
            const std::string log = out + ".log";
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(fd, STDERR_FILENO);
                ::execl(program.c_str(), program.c_str(), "record", "--demo", "--out", out.c_str(),
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            // Signalled once it has recorded, however slow the machine is to start it.
            const auto giveUp = std::chrono::steady_clock::now() + 30s;
            while (progressLines(readText(log)) == 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(50ms);
            ::kill(child, signal);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const std::string printed = readText(log);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << strsignal(signal) << extension << ": " << printed;
            const std::optional<std::size_t> records = recordsIn(out);
            ASSERT_TRUE(records.has_value()) << strsignal(signal) << extension << ": " << printed;
            EXPECT_GE(*records, 1u) << strsignal(signal) << extension;
            EXPECT_EQ(*records, progressLines(printed)) << strsignal(signal) << extension;
        }
    }
}

// A replay streams its capture: a long one costs no more memory than a short one.
TEST(RecordProgress, AReplayOfALongCaptureStaysSmall) {
    const std::string program = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string capture = dir.filePath("long.capture").toStdString();
    {
        // About 50 MB: the frames of the simulated meter, over and over.
        std::ofstream out(capture);
        const link::SimulatedMeter meter;
        std::string frames;
        for (int n = 0; n < 200; ++n) {
            for (const link::InputReport& r : meter.reportsForFrame(n))
                frames += link::formatCaptureLine(r) + "\n";
        }
        for (std::size_t written = 0; written < 50'000'000; written += frames.size())
            out << frames;
        ASSERT_TRUE(out.good());
    }
    const std::string out = dir.filePath("long.xls").toStdString();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "record", "--replay", capture.c_str(), "--out",
                out.c_str(), "--seconds", "2", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 40 * 1024) << "peak KiB of a child";
    EXPECT_GE(recordsIn(out).value_or(0), 1u);
}

// Runs record with `fd` as its standard error, as a process of its own would have it, and closes
// `fd`; returns the exit status.
int recordWithStandardError(int fd, std::vector<std::string> args) {
    VirtualClock clock;
    std::cerr.flush();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    const int status = runRecord(argv(args), std::cerr, nullptr, &clock);
    std::cerr.flush();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    return status;
}

// On a terminal the run keeps one status line (records, elapsed time, last reading) in place of
// a line per record; into a pipe or a file the lines per record stay, with no terminal codes.
// A terminal that does not take the codes (TERM=dumb) gets the lines as a pipe does.
TEST(RecordProgress, ATerminalGetsOneStatusLineAndAPipeALinePerRecord) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string capture = writeCapture(dir, 6);
    struct Case {
        const char* name;
        bool pty;
        const char* term;
        bool statusLine;
    };
    const Case cases[] = {
        {"tty", true, "xterm", true},
        {"pipe", false, "xterm", false},
        {"dumb", true, "dumb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScopedVariable term("TERM", std::string(c.term));
        const std::string out = dir.filePath(QStringLiteral("%1.xls").arg(c.name)).toStdString();
        int reader = -1;
        int writer = -1;
        if (c.pty) {
            ASSERT_EQ(::openpty(&reader, &writer, nullptr, nullptr, nullptr), 0);
        } else {
            int pipeEnds[2];
            ASSERT_EQ(::pipe(pipeEnds), 0);
            reader = pipeEnds[0];
            writer = pipeEnds[1];
        }
        const int status = recordWithStandardError(writer, {"--replay", capture, "--out", out});
        std::string printed;
        char buffer[4096];
        ssize_t got = 0;
        // A pty reports EIO once its other end is closed.
        while ((got = ::read(reader, buffer, sizeof buffer)) > 0)
            printed.append(buffer, static_cast<std::size_t>(got));
        ::close(reader);
        ASSERT_EQ(status, 0) << printed;
        const std::size_t records = recordsIn(out).value_or(0);
        ASSERT_GE(records, 2u);
        const std::string last = std::to_string(records) + " records, 0:0";
        if (c.statusLine) {
            EXPECT_EQ(progressLines(printed), 0u) << printed;
            EXPECT_NE(printed.find("\r\x1b[K1 record, 0:00, last "), std::string::npos) << printed;
            EXPECT_NE(printed.find("\r\x1b[K" + last), std::string::npos) << printed;
        } else {
            EXPECT_EQ(progressLines(printed), records) << printed;
            EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
        }
    }
}

// Reads `fd` until it has given `lines` lines, its writer is gone, or long after any machine would
// have written them; what came, without the CRs a terminal adds.
std::string readLines(int fd, std::size_t lines) {
    std::string text;
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines &&
           std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;  // a pty says EIO once its other end is closed
        text.append(buffer, static_cast<std::size_t>(got));
    }
    std::erase(text, '\r');
    return text;
}

// The stream reaches its reader record by record while the run goes on, through a pipe as on a
// terminal: no record waits for a buffer to fill or for the end of the run.
TEST(RecordProgress, TheStreamReachesItsReaderWhileTheRunGoesOn) {
    const std::string program = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "terminal" : "pipe");
        int reader = -1;
        int writer = -1;
        if (terminal) {
            ASSERT_EQ(::openpty(&reader, &writer, nullptr, nullptr, nullptr), 0);
        } else {
            int pipeEnds[2];
            ASSERT_EQ(::pipe(pipeEnds), 0);
            reader = pipeEnds[0];
            writer = pipeEnds[1];
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(writer, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(reader);
            ::execl(program.c_str(), program.c_str(), "record", "--demo", "--stream", "csv",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(writer);
        const std::string first = readLines(reader, 2);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the run ended before: " << first;
        ::kill(child, SIGINT);
        const std::string rest = readLines(reader, 1'000'000);
        ::close(reader);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first << rest;
        EXPECT_TRUE(first.starts_with("no,date,time,value,unit,function,remark,si_value\n1,"))
            << first;
    }
}

// A reader of the stream that goes away ends the run with everything saved, and exit status 1.
TEST(RecordProgress, AStreamWhoseReaderIsGoneEndsTheRunAndSaves) {
    const std::string program = std::string(IRX_BINARY_DIR) + "/src/cli/irx900-cli";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string out = dir.filePath("kept.xls").toStdString();
    const std::string log = out + ".log";
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::execl(program.c_str(), program.c_str(), "record", "--demo", "--stream", "jsonl", "--out",
                out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    const std::string first = readLines(pipeEnds[0], 1);
    ASSERT_TRUE(first.starts_with("{\"no\":1,")) << first;
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string printed = readText(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << printed;
    EXPECT_NE(printed.find("cannot write standard output"), std::string::npos) << printed;
    const std::optional<std::size_t> records = recordsIn(out);
    ASSERT_TRUE(records.has_value()) << printed;
    EXPECT_EQ(*records, progressLines(printed));
}

}  // namespace
}  // namespace irx::cli
