// The trend chart on a table whose record numbers repeat (a file opened twice: 1 to N/2, then 1
// to N/2 again) against one of unique numbers (1 to N), at a million records: the points built,
// the page drawn and written as `irx900-cli chart` does, and the window's chart plotting a loaded
// table. Arg "repeats": 0 unique numbers, 1 every number twice.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "chart/chart_panel.h"
#include "chart/chart_questions.h"
#include "chart/chart_renderer.h"
#include "chart/table_points.h"
#include "meter_texts.h"
#include "recording/measurement_table.h"

namespace {

constexpr std::size_t kRecords = 1'000'000;

// Insulation readings creeping up, an overload now and then, in runs of one test.
irx::recording::MeasurementTable tableOf(bool repeats) {
    irx::recording::MeasurementTable table;
    const std::size_t perFile = repeats ? kRecords / 2 : kRecords;
    std::string value;
    for (std::size_t row = 0; row < kRecords; ++row) {
        const auto no = static_cast<std::int32_t>(row % perFile + 1);
        value = no % 97 == 0 ? "0L" : std::to_string(1 + no % 1000) + ".5";
        irx::recording::RecordView record;
        record.no = no;
        record.timeMs = (no * 500) % irx::recording::kMillisecondsPerDay;
        record.value = value;
        record.unit = irx::bench::kUnits[3];
        record.vRange = irx::bench::kFunctions[2 + (no / 5000) % 4];
        record.iRange = irx::bench::kRemarks[0];
        table.append(record);
    }
    return table;
}

const irx::recording::MeasurementTable& table(bool repeats) {
    static const irx::recording::MeasurementTable unique = tableOf(false);
    static const irx::recording::MeasurementTable twice = tableOf(true);
    return repeats ? twice : unique;
}

// The points of every record, put in number order and summarized, as each chart path reads
// them first.
void BM_PlotPoints(benchmark::State& state) {
    const auto& records = table(state.range(0) != 0);
    for (auto _ : state) {
        irx::chart::TablePoints points(records, ".");
        points.readRows(records.size());
        points.order();
        points.summarize(points.size());
        benchmark::DoNotOptimize(points.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_PlotPoints)->ArgName("repeats")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What `irx900-cli chart` does once the table is loaded: the points, the last page of 100 drawn
// at 800 x 450, the PNG written.
void BM_ChartCommandPage(benchmark::State& state) {
    const auto& records = table(state.range(0) != 0);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    for (auto _ : state) {
        const irx::chart::RenderedChart chart =
            irx::chart::renderChart(records, ".", 1'000'000, 100, QSize(800, 450));
        irx::chart::writeChartImage(*chart.view, png, irx::chart::ChartImageFormat::Png);
    }
}
BENCHMARK(BM_ChartCommandPage)->ArgName("repeats")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's chart told that the table was replaced by a loaded file, until it has plotted
// every row and drawn the newest page: the time, and the longest the event loop was held.
void BM_WindowChartLoad(benchmark::State& state) {
    const auto& records = table(state.range(0) != 0);
    irx::notice::NoNotices quiet;
    struct NoBoxes final : irx::chart::ChartQuestions {
        QString saveChartFileName() override { return {}; }
        std::optional<QSize> chartPictureSize(QSize) override { return std::nullopt; }
    } boxes;
    for (auto _ : state) {
        QScrollArea window;
        window.resize(619, 526);
        auto* canvas = new QWidget;
        canvas->setFixedSize(757, 821);
        window.setWidget(canvas);
        irx::chart::ChartPanel::Options options;
        options.questions = &boxes;
        options.notices = &quiet;
        auto* panel = new irx::chart::ChartPanel(&window, records, ".", options);
        window.show();
        QApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        qint64 longest = 0;
        panel->tableReset();
        do {
            const qint64 turn = clock.nsecsElapsed();
            QApplication::processEvents();
            longest = std::max(longest, clock.nsecsElapsed() - turn);
        } while (panel->catchingUp());
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["longest_turn_ms"] = static_cast<double>(longest) / 1e6;
        state.counters["page"] = static_cast<double>(panel->pager().page());
    }
}
BENCHMARK(BM_WindowChartLoad)
    ->ArgName("repeats")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
