#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "recording/measurement_table.h"

namespace irx::files::test {

// "Ω" as the table holds it (GBK).
inline const std::string kOhm = "\xA6\xB8";

// A record that owns its texts, so that what a table gives back can be compared and printed.
struct Rec {
    std::optional<std::int32_t> no;
    std::optional<std::int32_t> timeMs;
    std::optional<std::string> value, unit, vRange, iRange;

    recording::RecordView view() const {
        auto text = [](const std::optional<std::string>& s) -> std::optional<std::string_view> {
            if (!s)
                return std::nullopt;
            return std::string_view(*s);
        };
        return {no, timeMs, text(value), text(unit), text(vRange), text(iRange)};
    }

    bool operator==(const Rec&) const = default;
};

inline void PrintTo(const Rec& r, std::ostream* os) {
    auto number = [os](const std::optional<std::int32_t>& n) {
        if (n) {
            *os << *n;
        } else {
            *os << "null";
        }
    };
    auto text = [os](const std::optional<std::string>& s) {
        if (!s) {
            *os << "null";
            return;
        }
        *os << '"';
        for (unsigned char c : *s) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
                *os << c;
            } else {
                static const char* kHex = "0123456789ABCDEF";
                *os << "\\x" << kHex[c >> 4] << kHex[c & 15];
            }
        }
        *os << '"';
    };
    *os << "{";
    number(r.no);
    *os << ", ";
    number(r.timeMs);
    for (const auto* s : {&r.value, &r.unit, &r.vRange, &r.iRange}) {
        *os << ", ";
        text(*s);
    }
    *os << "}";
}

inline constexpr std::int32_t hms(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

inline recording::MeasurementTable makeTable(const std::vector<Rec>& records) {
    recording::MeasurementTable table;
    for (const Rec& r : records)
        table.append(r.view());
    return table;
}

inline std::vector<Rec> records(const recording::MeasurementTable& table) {
    std::vector<Rec> out;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const recording::RecordView v = table.at(row);
        auto text = [](const std::optional<std::string_view>& s) -> std::optional<std::string> {
            if (!s)
                return std::nullopt;
            return std::string(*s);
        };
        out.push_back(
            {v.no, v.timeMs, text(v.value), text(v.unit), text(v.vRange), text(v.iRange)});
    }
    return out;
}

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files and folders in `folder`: what a save left beside its target.
inline std::size_t entriesIn(const std::string& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// Compares `actual` with the whole golden file, byte for byte; a missing file fails. With
// IRX_UPDATE_GOLDEN=1 in the environment the file is written instead, for review.
inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(IRX_SOURCE_DIR) + "/tests/files/golden/" + name;
    const char* update = std::getenv("IRX_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        writeFile(path, actual);
        return;
    }
    const std::optional<std::string> expected = readFile(path);
    ASSERT_TRUE(expected.has_value()) << "missing golden file " << path;
    EXPECT_EQ(actual.size(), expected->size()) << path;
    EXPECT_TRUE(actual == *expected) << "differs from " << path << ":\n" << actual;
}

// A folder of the current test's own under $TMPDIR, emptied first. Each process has its own,
// removed when it ends: the locale runs of this program go on side by side.
inline std::string freshFolder() {
    struct ProcessFolder {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("irx-files-test-" + std::to_string(::getpid())))
                               .string();
        ~ProcessFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const ProcessFolder process;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    const std::string path = process.path + "/" + name;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path);
    return path;
}

// Records that the writers must get right: nulls, Ω, texts at and past the 20-byte limit,
// characters that need escapes, a GBK character whose second byte is a backslash, and times
// around midnight and noon.
inline std::vector<Rec> sampleRecords() {
    return {
        {1, hms(0, 0, 0), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
        {2, hms(23, 59, 59, 999), "-0.56", "M" + kOhm, "IR:500V 20G" + kOhm, "COMP:GOOD"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {-7, hms(12, 0, 0, 500), "  1.5 ", "V", "DCV  600V", "Continuous"},
        {2147483647, hms(9, 0, 3, 7), "<&>\"'\\", "a\tb", "x\r\ny", "123456789012345678" + kOhm},
        {0, hms(0, 0, 59, 1), "\x95\\", "1234567890123456789\xA6", std::nullopt, "0L"},
    };
}

// Runs `work` in a child of a child and gives the largest resident set it reached, in KiB, as
// the middle process's getrusage(RUSAGE_CHILDREN) tells: that process has no other children.
inline long peakKibOfChild(const std::function<bool()>& work) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(out[0]);
        const pid_t worker = ::fork();
        if (worker == 0)
            ::_exit(work() ? 0 : 1);
        int status = 0;
        rusage usage{};
        const bool done = ::waitpid(worker, &status, 0) == worker && WIFEXITED(status) &&
                          WEXITSTATUS(status) == 0 && ::getrusage(RUSAGE_CHILDREN, &usage) == 0;
        const long peak = done ? usage.ru_maxrss : -1;
        const bool written = ::write(out[1], &peak, sizeof peak) == sizeof peak;
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    long peak = -1;
    if (middle < 0 || ::read(out[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    ::close(out[0]);
    if (middle > 0)
        ::waitpid(middle, nullptr, 0);
    return peak;
}

}  // namespace irx::files::test
