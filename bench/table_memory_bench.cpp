// Memory and speed of the measurement table at the largest size the record limit allows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "meter_texts.h"
#include "recording/measurement_table.h"

namespace {

using irx::bench::kFunctions;
using irx::bench::kRemarks;
using irx::bench::kUnits;

using irx::recording::MeasurementTable;
using irx::recording::RecordView;

constexpr std::size_t kLimitlessRecords = 10'000'000;
constexpr std::int32_t kFrameMs = 500;  // the meter's pace: one reading about every half second

// A few thousand value texts of the meter's shapes, made before the measurement starts.
std::vector<std::string> meterValues() {
    std::vector<std::string> values;
    char text[16];
    for (int i = 0; i < 4000; ++i) {
        switch (i % 4) {
            case 0:
                std::snprintf(text, sizeof text, "%d.%03d", i % 10, i % 1000);
                break;
            case 1:
                std::snprintf(text, sizeof text, "-0.%02d", i % 100);
                break;
            case 2:
                std::snprintf(text, sizeof text, "%d.%02d", 10 + i % 90, i % 100);
                break;
            default:
                std::snprintf(text, sizeof text, "%dL", i % 10);
                break;
        }
        values.emplace_back(text);
    }
    return values;
}

// Records come in runs: the user keeps one function for a while, the remark follows the test.
// Ten million of them at the meter's pace span some two months of dates from 2026-12-14.
RecordView recordAt(std::size_t i, const std::vector<std::string>& values) {
    const auto run = i / 2000;
    const long long ms = 8LL * 3'600'000 + static_cast<long long>(i) * kFrameMs;
    return RecordView{
        .no = static_cast<std::int32_t>(i + 1),
        .timeMs = static_cast<std::int32_t>(ms % irx::recording::kMillisecondsPerDay),
        .value = values[(i * 7919) % values.size()],
        .unit = kUnits[run % kUnits.size()],
        .vRange = kFunctions[(run / 3) % kFunctions.size()],
        .iRange = kRemarks[(run / 5) % kRemarks.size()],
        .date = 20'801 + static_cast<std::int32_t>(ms / irx::recording::kMillisecondsPerDay),
    };
}

long residentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;  // kilobytes on Linux
}

// Must run first in the process: the peak resident size covers the whole process life.
void BM_FillLimitlessTable(benchmark::State& state) {
    const std::vector<std::string> values = meterValues();
    for (auto _ : state) {
        const long before = residentBytes();
        const auto start = std::chrono::steady_clock::now();
        MeasurementTable table;
        for (std::size_t i = 0; i < kLimitlessRecords; ++i) {
            table.append(recordAt(i, values));
        }
        const std::chrono::duration<double> fill = std::chrono::steady_clock::now() - start;
        const long peak = peakResidentBytes();
        benchmark::DoNotOptimize(table.size());

        state.counters["bytes_per_record"] =
            static_cast<double>(peak - before) / static_cast<double>(kLimitlessRecords);
        state.counters["fill_seconds"] = fill.count();
        state.counters["appends_per_second"] =
            static_cast<double>(kLimitlessRecords) / fill.count();
    }
}
BENCHMARK(BM_FillLimitlessTable)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading rows back, as the grid, the files and the report walk the table.
void BM_ReadRows(benchmark::State& state) {
    constexpr std::size_t kRecords = 1'000'000;
    const std::vector<std::string> values = meterValues();
    MeasurementTable table;
    for (std::size_t i = 0; i < kRecords; ++i) {
        table.append(recordAt(i, values));
    }
    std::size_t row = 0;
    for (auto _ : state) {
        const RecordView view = table.at(row);
        benchmark::DoNotOptimize(view.value->size() + view.unit->size() + view.iRange->size() +
                                 static_cast<std::size_t>(*view.date));
        row = (row + 7919) % kRecords;  // strided, so that rows do not come from the cache
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRows);

}  // namespace

BENCHMARK_MAIN();
