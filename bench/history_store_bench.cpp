// The history store in both backends, a real SQLite file and a real PostgreSQL server of the
// bench's own (on a Unix socket, syncing every commit as a production server does): filing a
// long test, and what the History window asks when an asset is chosen, its list of tests, its
// trend and one test's readings. The backend is the benchmark's argument: 0 SQLite, 1 PostgreSQL.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "history/store_location.h"
#include "history/trend.h"
#include "pg_test_server.h"

namespace {

using irx::history::FiledReading;
using irx::history::FiledTest;
using irx::history::Store;
namespace pg = irx::test::pg;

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

// The bench's PostgreSQL server, started on first use and stopped at the end.
class BenchServer {
  public:
    BenchServer() : folder_(pg::startServer(pg::Durability::Full)) {}
    ~BenchServer() { pg::stopServer(folder_); }
    std::string freshSchemaUri() {
        const std::string schema = "bench_" + std::to_string(++schemas_);
        pg::execute(folder_, "CREATE SCHEMA " + schema);
        return pg::serverUri(folder_, "options=-c%20search_path%3D" + schema);
    }

  private:
    std::filesystem::path folder_;
    int schemas_ = 0;
};

BenchServer& benchServer() {
    static BenchServer server;
    return server;
}

// A new, empty store of the backend.
std::unique_ptr<Store> freshStore(BenchFolder& folder, std::int64_t backend) {
    const std::string name = backend == 0 ? "sqlite:" + folder.file("history.sqlite").string()
                                          : benchServer().freshSchemaUri();
    return irx::history::openStoreForFiling(irx::history::parseStoreLocation(name));
}

void BM_FileOneTestOf1200Readings(benchmark::State& state) {
    BenchFolder folder;
    const std::unique_ptr<Store> store = freshStore(folder, state.range(0));
    const FiledTest test = longTest("M-1", 20'000, 1'200);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->fileTest(test));
    state.SetItemsProcessed(state.iterations() * 1'200);
}
BENCHMARK(BM_FileOneTestOf1200Readings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An asset with 1,000 tests of 600 readings among others' tests, in each backend.
class ThousandTests {
  public:
    explicit ThousandTests(std::int64_t backend) : store_(freshStore(folder_, backend)) {
        for (int n = 0; n < 1'000; ++n) {
            lastId_ = store_->fileTest(longTest("M-1", 20'000 + (n * 7919) % 3000, 600));
            store_->fileTest(longTest("M-" + std::to_string(2 + n % 50), 20'000 + n, 10));
        }
    }
    Store& store() { return *store_; }
    std::int64_t lastId() const { return lastId_; }

  private:
    BenchFolder folder_;
    std::unique_ptr<Store> store_;
    std::int64_t lastId_ = 0;
};

ThousandTests& thousandTests(std::int64_t backend) {
    static ThousandTests sqlite(0);
    if (backend == 0)
        return sqlite;
    static ThousandTests postgresql(1);
    return postgresql;
}

void BM_ListTheTestsOfAnAssetWith1000Tests(benchmark::State& state) {
    Store& store = thousandTests(state.range(0)).store();
    for (auto _ : state) {
        const auto tests = store.testsOf("M-1");
        if (tests.size() != 1'000)
            state.SkipWithError("not 1,000 tests");
        benchmark::DoNotOptimize(tests.data());
    }
}
BENCHMARK(BM_ListTheTestsOfAnAssetWith1000Tests)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the History window does when an asset is chosen: its tests, then their trend.
void BM_ListAndTrendAnAssetWith1000Tests(benchmark::State& state) {
    Store& store = thousandTests(state.range(0)).store();
    for (auto _ : state) {
        const irx::history::Trend trend = irx::history::trendOf(store.testsOf("M-1"));
        if (trend.points.size() != 1'000)
            state.SkipWithError("not 1,000 points");
        benchmark::DoNotOptimize(trend.points.data());
    }
}
BENCHMARK(BM_ListAndTrendAnAssetWith1000Tests)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadOneTestsReadings(benchmark::State& state) {
    ThousandTests& thousand = thousandTests(state.range(0));
    for (auto _ : state) {
        const auto readings = thousand.store().readingsOf(thousand.lastId());
        if (readings.size() != 600)
            state.SkipWithError("not 600 readings");
        benchmark::DoNotOptimize(readings.data());
    }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_ReadOneTestsReadings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
