// The exports for spreadsheets of a million records: CSV and XLSX, each a whole safe save to the
// disk. Run each in a process of its own so that its peak memory is its own:
//   spreadsheet_export_bench --benchmark_filter=BM_SaveCsv   (BM_SaveXlsx)
// The files go to $IRX_BENCH_DIR, or a folder under the system's temporary folder.
//
// The XLSX export is held against its reference in the same run: the same workbook unpacked
// and zipped again by `zip -1`, the fastest a general zip tool makes it. zip_ratio and
// zip_cpu_ratio are the export's wall and CPU time over zip's (the goal: at most 2).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/table_file.h"
#include "meter_texts.h"
#include "process_figures.h"
#include "recording/measurement_table.h"
#include "recording/record_date.h"
#include "timed_command.h"

namespace {

using irx::bench::benchFolder;
using irx::bench::cpuSeconds;
using irx::bench::resetPeak;
using irx::bench::runTimed;
using irx::bench::statusMB;

using irx::bench::kFunctions;
using irx::bench::kRemarks;
using irx::bench::kUnits;

namespace fs = std::filesystem;
using irx::recording::MeasurementTable;
using irx::recording::RecordView;

constexpr std::size_t kRecords = 1'000'000;
constexpr double kMB = 1024.0 * 1024.0;

// A recording as the meter makes one, a reading every half second for some six days from
// 08:00: values of its shapes (overloads among them), units, functions and remarks in runs.
MeasurementTable meterTable() {
    std::vector<std::string> values;
    char text[16];
    for (int i = 0; i < 4000; ++i) {
        if (i % 50 == 0) {
            std::snprintf(text, sizeof text, "%dL", i % 10);
        } else {
            std::snprintf(text, sizeof text, i % 2 ? "%d.%03d" : "-0.%02d", i % 10, i % 1000);
        }
        values.emplace_back(text);
    }
    const std::int32_t firstDay = *irx::recording::recordDay(2026, 12, 14);
    MeasurementTable table;
    for (std::size_t i = 0; i < kRecords; ++i) {
        const auto run = i / 2000;
        const long long ms = 8LL * 3'600'000 + static_cast<long long>(i) * 500;
        table.append(RecordView{
            .no = static_cast<std::int32_t>(i + 1),
            .timeMs = static_cast<std::int32_t>(ms % irx::recording::kMillisecondsPerDay),
            .value = values[(i * 7919) % values.size()],
            .unit = kUnits[run % kUnits.size()],
            .vRange = kFunctions[(run / 3) % kFunctions.size()],
            .iRange = kRemarks[(run / 5) % kRemarks.size()],
            .date = firstDay + static_cast<std::int32_t>(ms / irx::recording::kMillisecondsPerDay),
        });
    }
    return table;
}

using SilentReporter = irx::notice::NoNotices;

// Unpacks `workbook` and times `zip -1` making an archive of the same files again.
void zipReference(benchmark::State& state, const fs::path& workbook) {
    const fs::path folder = workbook.parent_path() / "unpacked";
    const fs::path archive = workbook.parent_path() / "reference.zip";
    fs::remove_all(folder);
    fs::remove(archive);
    fs::create_directories(folder);
    if (runTimed({"unzip", "-q", workbook.string()}, folder).exitCode != 0) {
        state.SkipWithError("cannot unpack the workbook with unzip");
        return;
    }
    const auto zip = runTimed({"zip", "-q", "-1", "-r", "-X", archive.string(), "."}, folder);
    fs::remove_all(folder);
    if (zip.exitCode != 0) {
        state.SkipWithError("cannot zip the workbook with zip -1");
        return;
    }
    state.counters["zip_seconds"] = zip.seconds;
    state.counters["zip_cpu_seconds"] = zip.cpuSeconds;
    state.counters["zip_file_MB"] = static_cast<double>(fs::file_size(archive)) / kMB;
    state.counters["zip_ratio"] = state.counters["seconds"] / zip.seconds;
    state.counters["zip_cpu_ratio"] = state.counters["cpu_seconds"] / zip.cpuSeconds;
    fs::remove(archive);
}

void save(benchmark::State& state, const char* name) {
    const MeasurementTable table = meterTable();
    const double tableMB = statusMB("VmRSS:");
    const fs::path file = benchFolder("irx-spreadsheet-export-bench") / name;
    SilentReporter reporter;
    for (auto _ : state) {
        resetPeak();
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!irx::files::SaveTableFile(table, file.string(), irx::text::TimeTextFormat::portable(),
                                       reporter, ".")) {
            state.SkipWithError("save failed");
            return;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["seconds"] = elapsed;
        state.counters["cpu_seconds"] = cpuSeconds() - cpuStart;
        state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / kMB;
        state.counters["peak_over_table_MB"] = statusMB("VmHWM:") - tableMB;
        state.counters["records_per_s"] = static_cast<double>(kRecords) / elapsed;
    }
}

void BM_SaveCsv(benchmark::State& state) {
    save(state, "records.csv");
}
void BM_SaveXlsx(benchmark::State& state) {
    save(state, "records.xlsx");
    if (!state.error_occurred())
        zipReference(state, benchFolder("irx-spreadsheet-export-bench") / "records.xlsx");
}

BENCHMARK(BM_SaveCsv)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXlsx)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
