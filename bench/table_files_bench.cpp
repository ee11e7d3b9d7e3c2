// Save and load of a million records in both table file formats, each set beside a plain `cp`
// of the same file. Every benchmark measures one operation once; run each in a process of its
// own so that its peak memory is its own:
//   table_files_bench --benchmark_filter=BM_SaveText   (BM_SaveXml, BM_LoadText, BM_LoadXml)
// The files go to $IRX_BENCH_DIR, or a folder under the system's temporary folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/table_file.h"
#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"
#include "meter_table.h"
#include "process_figures.h"
#include "recording/measurement_table.h"

namespace {

using irx::bench::benchFolder;
using irx::bench::cpuSeconds;
using irx::bench::resetPeak;
using irx::bench::statusMB;

namespace fs = std::filesystem;
using irx::recording::MeasurementTable;
using irx::text::TimeTextFormat;

constexpr std::size_t kRecords = 1'000'000;
constexpr double kMB = 1024.0 * 1024.0;

MeasurementTable meterTable() {
    return irx::bench::meterTable(kRecords);
}

// Only a failed load is worth a line: the figure after it would mean nothing.
class SilentReporter final : public irx::notice::Notices {
  public:
    void tell(irx::notice::Kind kind, std::string_view text) override {
        if (kind == irx::notice::Kind::SystemError)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
};

const TimeTextFormat& timeFormat() {
    static const TimeTextFormat format = TimeTextFormat::fixed("%H:%M:%S");
    return format;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Takes the bytes and forgets them, to time the writers without the disk.
class DiscardingSink final : public irx::files::ByteSink {
  public:
    void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

// The time of a plain `cp` of the file, as the user would copy it.
double copySeconds(const fs::path& file) {
    const fs::path copy = file.string() + ".copy";
    const std::string from = file.string(), to = copy.string();
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>(from.c_str()),
                    const_cast<char*>(to.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0)
        return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double elapsed = seconds(start);
    fs::remove(copy);
    return elapsed;
}

// Writes the file a load benchmark reads in a child process, so that building the table leaves
// no trace in this one.
fs::path prepared(const std::string& name) {
    const fs::path file = benchFolder("irx-table-files-bench") / name;
    if (fs::exists(file))
        return file;
    const pid_t child = fork();
    if (child == 0) {
        SilentReporter reporter;
        const bool ok =
            irx::files::SaveTableFile(meterTable(), file.string(), timeFormat(), reporter).ok;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot prepare");
    return file;
}

void report(benchmark::State& state, double elapsed, double cpu, const fs::path& file,
            double baseMB, double tableMB) {
    const double fileMB = static_cast<double>(fs::file_size(file)) / kMB;
    const double copy = copySeconds(file);
    state.counters["seconds"] = elapsed;
    state.counters["cpu_seconds"] = cpu;
    state.counters["MB_per_s"] = fileMB / elapsed;
    state.counters["file_MB"] = fileMB;
    state.counters["table_MB"] = tableMB;
    state.counters["peak_MB"] = statusMB("VmHWM:") - baseMB;
    state.counters["cp_seconds"] = copy;
    state.counters["x_cp"] = elapsed / copy;
}

void save(benchmark::State& state, const char* name) {
    const double baseMB = statusMB("VmRSS:");
    const MeasurementTable table = meterTable();
    const double tableMB = statusMB("VmRSS:") - baseMB;
    const fs::path file = benchFolder("irx-table-files-bench") / name;
    SilentReporter reporter;
    for (auto _ : state) {
        // The writer alone first, into nothing; then the whole save, safely, to the disk.
        const double encodeCpuStart = cpuSeconds();
        DiscardingSink nothing;
        if (irx::files::tableFileFormat(name) == irx::files::TableFileFormat::Xml) {
            irx::files::writeXmlTable(table, nothing);
        } else {
            irx::files::writeTextTable(table, timeFormat(), nothing);
        }
        state.counters["encode_cpu_seconds"] = cpuSeconds() - encodeCpuStart;

        resetPeak();
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!irx::files::SaveTableFile(table, file.string(), timeFormat(), reporter)) {
            state.SkipWithError("save failed");
            return;
        }
        const double elapsed = seconds(start);
        report(state, elapsed, cpuSeconds() - cpuStart, file, baseMB, tableMB);
    }
}

void load(benchmark::State& state, const char* name) {
    const fs::path file = prepared(name);
    SilentReporter reporter;
    for (auto _ : state) {
        const double baseMB = statusMB("VmRSS:");
        resetPeak();
        MeasurementTable table;
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!irx::files::LoadTableFile(file.string(), table, false, timeFormat(), reporter) ||
            table.size() != kRecords) {
            state.SkipWithError("load failed");
            return;
        }
        const double elapsed = seconds(start);
        report(state, elapsed, cpuSeconds() - cpuStart, file, baseMB, statusMB("VmRSS:") - baseMB);
    }
}

void BM_SaveText(benchmark::State& state) {
    save(state, "records.xls");
}
void BM_SaveXml(benchmark::State& state) {
    save(state, "records.xml");
}
void BM_LoadText(benchmark::State& state) {
    load(state, "records.xls");
}
void BM_LoadXml(benchmark::State& state) {
    load(state, "records.xml");
}

BENCHMARK(BM_SaveText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXml)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXml)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
