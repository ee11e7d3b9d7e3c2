// The trend chart's figures: the longest stall of the event loop while records are appended with
// the chart shown, and while a loaded table of a million records is plotted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/frm_test.h"
#include "app/measurement_grid.h"
#include "chart/chart_panel.h"
#include "chart/chart_tools.h"
#include "private_state_folder.h"
#include "recording/measurement_model.h"

namespace {

using irx::app::TFrmTest;
using irx::chart::ChartPanel;

// The window with its chart in place, scrolled down to it and shown.
struct ShownChart {
    ShownChart() {
        chart = window.Chtshow();
        window.show();
        QScrollBar* bar = window.scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    // A value text as the window records it: its own decimal separator, whatever the process
    // locale (std::to_string would take the separator from that).
    std::string readingText(double reading) const {
        char text[32];
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, reading, std::chars_format::fixed, 6);
        std::string value(text, written.ptr);
        value.replace(value.find('.'), 1, window.DecimalSep());
        return value;
    }
    irx::recording::MeasurementModel& model() {
        return *static_cast<irx::recording::MeasurementModel*>(window.DBGrid1()->model());
    }
    void append(std::int32_t no) {
        // An insulation reading creeping up, with an overload now and then.
        const std::string value =
            no % 97 == 0 ? "0L" : readingText(0.3 + 6.7 * (1 - std::exp(-no / 3000.0)));
        irx::recording::RecordView record;
        record.no = no;
        record.timeMs = (no * 500) % irx::recording::kMillisecondsPerDay;
        record.value = value;
        record.unit = "G\xA6\xB8";
        record.vRange = "IR:1000V 40G\xA6\xB8";
        record.iRange = "Continuous";
        window.session().table().append(record);
    }

    TFrmTest window;
    ChartPanel* chart = nullptr;
};

// Runs the event loop until `done`, timing a 1 ms timer: any work that holds the loop shows up
// as a late tick. Returns the longest gap between ticks in milliseconds.
double longestStallWhile(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    probe.start(1);
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // A few more turns, so that the last paint is counted too.
    const qint64 end = clock.elapsed() + 50;
    while (clock.elapsed() < end)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return static_cast<double>(worst) / 1e6;
}

// 10 000 records, one for each turn of the event loop (frames as fast as they can come), each
// told to the chart and, with grid:1, to the grid as the window does; grid:0 shows the chart's
// part alone.
void BM_AppendOneRecordPerTurn(benchmark::State& state) {
    const bool toGrid = state.range(1) != 0;
    for (auto _ : state) {
        ShownChart shown;
        if (state.range(0) != 100) {
            shown.chart->tools().Maxrecord->setText(QString::number(state.range(0)));
        }
        std::int32_t next = 1;
        QTimer feeder;
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            shown.append(next++);
            if (toGrid)
                shown.model().recordsAppended();
            shown.chart->recordsAppended();
            if (next > 10'000)
                feeder.stop();
        });
        feeder.start(0);
        QElapsedTimer clock;
        clock.start();
        state.counters["longest_stall_ms"] =
            longestStallWhile([&] { return !feeder.isActive() && !shown.chart->catchingUp(); });
        state.counters["total_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.counters["page"] = static_cast<double>(shown.chart->pager().page());
    }
}
BENCHMARK(BM_AppendOneRecordPerTurn)
    ->ArgNames({"per_page", "grid"})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 10 000 records appended in one go (one notice), then plotted by the chart in batches.
void BM_AppendBurstOf10000(benchmark::State& state) {
    for (auto _ : state) {
        ShownChart shown;
        for (std::int32_t no = 1; no <= 10'000; ++no)
            shown.append(no);
        shown.chart->recordsAppended();
        state.counters["longest_stall_ms"] =
            longestStallWhile([&] { return !shown.chart->catchingUp(); });
    }
}
BENCHMARK(BM_AppendBurstOf10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A million records replace the table, as a loaded file does; the chart is told of the reset and
// plots them. The grid's own reset is left out: it is measured with the grid.
void BM_LoadAMillionRecords(benchmark::State& state) {
    for (auto _ : state) {
        ShownChart shown;
        if (state.range(0) != 100) {
            shown.chart->tools().Maxrecord->setText(QString::number(state.range(0)));
        }
        for (std::int32_t no = 1; no <= 1'000'000; ++no)
            shown.append(no);
        QElapsedTimer clock;
        clock.start();
        shown.chart->tableReset();
        state.counters["reset_call_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.counters["longest_stall_ms"] =
            longestStallWhile([&] { return !shown.chart->catchingUp(); });
        state.counters["all_plotted_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.counters["page"] = static_cast<double>(shown.chart->pager().page());
    }
}
BENCHMARK(BM_LoadAMillionRecords)
    ->ArgName("per_page")
    ->Arg(100)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const PrivateStateFolder stateFolder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
