// The history store on a real file: filing a long test, and what the Tests window asks when an
// asset is chosen, its list of tests and one test's readings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "history/sqlite_store.h"

namespace {

using irx::history::FiledReading;
using irx::history::FiledTest;
using irx::history::SqliteStore;

// A 20-minute test, a reading a second: 1,200 readings.
FiledTest longTest(const std::string& assetId, std::int32_t date, std::size_t readings) {
    FiledTest test;
    test.asset = {assetId, "feed pump motor", "hall B"};
    test.conditions.windingCelsius = 22;
    test.conditions.machine = irx::results::Machine::Form;
    test.date = date;
    test.startTimeMs = 8 * 3'600'000;
    test.function = "IR:1000V 40GΩ";
    test.mode = "Timed";
    test.durationMs = static_cast<std::int64_t>(readings) * 1000;
    test.figures.r60s = irx::results::Resistance::measured(1.06e9);
    test.figures.r600s = irx::results::Resistance::measured(2.2e9);
    test.figures.pi = irx::results::Ratio{2.2 / 1.06, irx::results::Bound::Exact};
    test.verdict = irx::history::FiledVerdict{"pass", {}, "IEEE Std 43-2013"};
    for (std::size_t i = 0; i < readings; ++i) {
        FiledReading& r = test.readings.emplace_back();
        r.no = static_cast<std::int32_t>(i + 1);
        r.timeMs = static_cast<std::int32_t>(8 * 3'600'000 + i * 1000);
        r.value = std::to_string(1.0 + static_cast<double>(i) / 1000).substr(0, 5);
        r.unit = "GΩ";
        r.function = test.function;
        r.remark = "Timed";
        r.si = irx::recording::SiReading{1e9 + static_cast<double>(i) * 1e6,
                                         irx::recording::SiUnit::Ohm};
    }
    return test;
}

// A folder of the run's own in the temporary folder, removed afterwards.
class BenchFolder {
  public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("irx-history-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path file(const char* name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

void BM_FileOneTestOf1200Readings(benchmark::State& state) {
    BenchFolder folder;
    SqliteStore store = SqliteStore::openForFiling(folder.file("history.sqlite"));
    const FiledTest test = longTest("M-1", 20'000, 1'200);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.fileTest(test));
    state.SetItemsProcessed(state.iterations() * 1'200);
}
BENCHMARK(BM_FileOneTestOf1200Readings)->Unit(benchmark::kMillisecond);

// An asset with 1,000 tests of 600 readings among others' tests.
class ThousandTests {
  public:
    ThousandTests() : store_(SqliteStore::openForFiling(folder_.file("history.sqlite"))) {
        for (int n = 0; n < 1'000; ++n) {
            lastId_ = store_.fileTest(longTest("M-1", 20'000 + (n * 7919) % 3000, 600));
            store_.fileTest(longTest("M-" + std::to_string(2 + n % 50), 20'000 + n, 10));
        }
    }
    SqliteStore& store() { return store_; }
    std::int64_t lastId() const { return lastId_; }

  private:
    BenchFolder folder_;
    SqliteStore store_;
    std::int64_t lastId_ = 0;
};

ThousandTests& thousandTests() {
    static ThousandTests store;
    return store;
}

void BM_ListTheTestsOfAnAssetWith1000Tests(benchmark::State& state) {
    SqliteStore& store = thousandTests().store();
    for (auto _ : state) {
        const auto tests = store.testsOf("M-1");
        if (tests.size() != 1'000)
            state.SkipWithError("not 1,000 tests");
        benchmark::DoNotOptimize(tests.data());
    }
}
BENCHMARK(BM_ListTheTestsOfAnAssetWith1000Tests)->Unit(benchmark::kMillisecond);

void BM_ReadOneTestsReadings(benchmark::State& state) {
    SqliteStore& store = thousandTests().store();
    const std::int64_t id = thousandTests().lastId();
    for (auto _ : state) {
        const auto readings = store.readingsOf(id);
        if (readings.size() != 600)
            state.SkipWithError("not 600 readings");
        benchmark::DoNotOptimize(readings.data());
    }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_ReadOneTestsReadings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
