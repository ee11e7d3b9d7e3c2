// Finding the insulation tests of the largest table the record limit allows: the time it takes
// and the memory it needs on top of the table's own.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "meter_texts.h"
#include "process_figures.h"
#include "recording/measurement_table.h"
#include "results/test_finder.h"

namespace {

using irx::recording::MeasurementTable;
using irx::recording::RecordView;

constexpr std::size_t kLimitlessRecords = 10'000'000;
constexpr std::size_t kTestReadings = 600;  // a 10-min PI test, a reading a second
constexpr std::size_t kVoltsBetween = 5;    // the user checks the winding is dead between tests
constexpr std::int32_t kRecordMs = 1000;

// A winding's resistance rising over a test, in GΩ: "1.000" to "3.995".
std::vector<std::string> risingValues() {
    std::vector<std::string> values;
    char text[16];
    for (std::size_t t = 0; t < kTestReadings; ++t) {
        std::snprintf(text, sizeof text, "%d.%03d", static_cast<int>(1 + t / 200),
                      static_cast<int>(t * 5 % 1000));
        values.emplace_back(text);
    }
    return values;
}

// Tests of 600 readings on the four insulation ranges, mostly PI tests that end with the meter's
// PI, some timed; every seventh runs over its range near the end. Volts between the tests.
MeasurementTable limitlessTable() {
    using irx::bench::kFunctions;
    const std::vector<std::string> values = risingValues();
    MeasurementTable table;
    std::size_t test = 0;
    std::size_t inCycle = 0;
    const std::size_t cycle = kTestReadings + 1 + kVoltsBetween;
    for (std::size_t i = 0; i < kLimitlessRecords; ++i) {
        const long long ms = 8LL * 3'600'000 + static_cast<long long>(i) * kRecordMs;
        RecordView record{
            .no = static_cast<std::int32_t>(i + 1),
            .timeMs = static_cast<std::int32_t>(ms % irx::recording::kMillisecondsPerDay),
            .value = std::string_view(),
            .unit = std::string_view(),
            .vRange = kFunctions[2 + test % 4],
            .iRange = test % 3 == 2 ? "Timed" : "PI",
            .date = 20'801 + static_cast<std::int32_t>(ms / irx::recording::kMillisecondsPerDay),
        };
        if (inCycle < kTestReadings) {
            const bool over = test % 7 == 0 && inCycle >= kTestReadings - 10;
            record.value = over ? std::string_view("0L") : std::string_view(values[inCycle]);
            record.unit = irx::bench::kUnits[3];  // GΩ
        } else if (inCycle == kTestReadings) {
            record.value = "2.85";  // the meter's PI, without a unit
        } else {
            record.value = "0.35";
            record.unit = "V";
            record.vRange = kFunctions[0];
            record.iRange = "Continuous";
        }
        table.append(record);
        if (++inCycle == cycle) {
            inCycle = 0;
            ++test;
        }
    }
    return table;
}

// Must run first in the process, before anything else has raised the peak.
void BM_FindTestsOfLimitlessTable(benchmark::State& state) {
    const double before = irx::bench::statusMB("VmRSS:");
    const MeasurementTable table = limitlessTable();
    const double tableMB = irx::bench::statusMB("VmRSS:") - before;
    for (auto _ : state) {
        const double held = irx::bench::statusMB("VmRSS:");
        irx::bench::resetPeak();
        const double cpuStart = irx::bench::cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const std::vector<irx::results::TestFigures> tests = irx::results::findTests(table, ".");
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        const double cpu = irx::bench::cpuSeconds() - cpuStart;
        const double peakMB = irx::bench::statusMB("VmHWM:");
        benchmark::DoNotOptimize(tests.data());

        state.counters["records"] = static_cast<double>(table.size());
        state.counters["tests"] = static_cast<double>(tests.size());
        state.counters["find_wall_s"] = wall.count();
        state.counters["find_cpu_s"] = cpu;
        state.counters["table_MB"] = tableMB;
        state.counters["find_peak_extra_MB"] = peakMB - held;
        state.counters["tests_result_MB"] =
            static_cast<double>(tests.capacity() * sizeof(irx::results::TestFigures)) / 1e6;
    }
}
BENCHMARK(BM_FindTestsOfLimitlessTable)->Iterations(1)->Unit(benchmark::kMillisecond);

// A live session: one record added and the running test's figures read, as at each reading.
void BM_AddOneLiveRecord(benchmark::State& state) {
    const std::vector<std::string> values = risingValues();
    irx::results::TestFinder finder(".");
    std::size_t row = 0;
    for (auto _ : state) {
        const std::size_t t = row % kTestReadings;
        finder.add({.no = static_cast<std::int32_t>(row + 1),
                    .timeMs = static_cast<std::int32_t>(row % 86'400 * 1000),
                    .value = values[t],
                    .unit = irx::bench::kUnits[3],
                    .vRange = irx::bench::kFunctions[3],
                    .iRange = "PI",
                    .date = std::nullopt},
                   row, static_cast<int>(t));
        benchmark::DoNotOptimize(finder.tests().back().r60s);
        ++row;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddOneLiveRecord);

}  // namespace

BENCHMARK_MAIN();
