// Drawing an asset's history: the trend of 1,000 tests painted as the History window and the
// PDF record paint it, and the whole record of those tests written as a one-page PDF. With the
// store's figures (history_store_bench), the time from choosing an asset to seeing its history.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "history/trend.h"
#include "report/history_record.h"
#include "report/history_trend_painter.h"

namespace {

using irx::history::StoredTest;

// 1,000 yearly-ish tests of one motor, R(1 min) at 40 °C drifting down over three decades.
std::vector<StoredTest> thousandTests() {
    std::vector<StoredTest> tests;
    for (int n = 0; n < 1'000; ++n) {
        StoredTest& stored = tests.emplace_back();
        stored.id = n + 1;
        irx::history::FiledTest& t = stored.test;
        t.asset = {"M-1", "feed pump motor", "hall B"};
        t.date = 20'000 + n * 3;
        t.startTimeMs = 8 * 3'600'000;
        t.function = "IR:1000V 40GΩ";
        t.mode = "PI";
        t.conditions.windingCelsius = 22;
        t.conditions.machine = irx::results::Machine::Form;
        t.conditions.insulationClass = irx::results::InsulationClass::F;
        t.figures.r60s = irx::results::Resistance::measured(5e9 / (1 + n / 50.0));
        t.figures.r60sAt40C = irx::results::Resistance::measured(1.4e9 / (1 + n / 50.0));
        t.figures.pi = irx::results::Ratio{1.5 + (n % 17) / 10.0, irx::results::Bound::Exact};
        t.verdict = irx::history::FiledVerdict{"pass", {}, "IEEE Std 43-2013"};
        stored.readingCount = 600;
    }
    return tests;
}

void BM_PaintTheTrendOf1000Tests(benchmark::State& state) {
    const irx::history::Trend trend = irx::history::trendOf(thousandTests());
    QImage image(900, 420, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        irx::report::paintHistoryTrend(painter, QRectF(image.rect()), trend);
    }
}
BENCHMARK(BM_PaintTheTrendOf1000Tests)->Unit(benchmark::kMillisecond);

void BM_WriteTheRecordOf1000TestsAsPdf(benchmark::State& state) {
    const std::vector<StoredTest> tests = thousandTests();
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("irx-history-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : state)
        irx::report::writeHistoryRecordPdf(tests.front().test.asset, tests, out);
    std::filesystem::remove(out);
}
BENCHMARK(BM_WriteTheRecordOf1000TestsAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
