// The trend chart's figures: the longest stall of the event loop while records are appended with
// the chart shown (with and without the grid), while a capture replays at the cable's pace, and
// while a loaded table of a million records is plotted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "chart/chart_panel.h"
#include "chart/chart_tools.h"
#include "link/bridge_feed.h"
#include "link/simulated_bridge.h"
#include "private_state_folder.h"
#include "recording/measurement_model.h"

namespace {

using irx::app::TFrmTest;
using irx::chart::ChartPanel;

// The window with its chart in place, scrolled down to it and shown.
struct ShownChart {
    explicit ShownChart(TFrmTest::Options options = {}) : window(std::move(options)) {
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

// A 1 ms timer that notes the longest gap between its ticks: any work that holds the event loop
// shows up as a late tick.
class StallProbe {
  public:
    StallProbe() {
        clock_.start();
        last_ = clock_.nsecsElapsed();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        timer_.start(1);
    }
    double longestMs() const { return static_cast<double>(worst_) / 1e6; }

  private:
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    QTimer timer_;
};

// Runs the event loop until `done` and a few turns more. Returns the longest stall in
// milliseconds.
double longestStallWhile(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    const StallProbe probe;
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // A few more turns, so that the last paint is counted too.
    const qint64 end = clock.elapsed() + 50;
    while (clock.elapsed() < end)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return probe.longestMs();
}

// 10 000 records, one for each turn of the event loop (frames as fast as they can come), each
// told to the grid's model and the chart as the window tells them of a recorded frame; grid:0
// tells the chart alone. Done once the chart has plotted and the grid has shown every record.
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
        state.counters["longest_stall_ms"] = longestStallWhile([&] {
            return !feeder.isActive() && !shown.chart->catchingUp() && !shown.model().catchingUp();
        });
        state.counters["total_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.counters["page"] = static_cast<double>(shown.chart->pager().page());
        if (toGrid && shown.model().rowCount() != 10'000) {
            state.SkipWithError("the grid does not show every record");
            return;
        }
    }
}
BENCHMARK(BM_AppendOneRecordPerTurn)
    ->ArgNames({"per_page", "grid"})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The window connected to a simulated cable that plays the demo capture at the cable's pace (a
// report every 8 ms, the reader held 500 ms after each frame), the chart shown, for `seconds`:
// the longest stall of the real event loop, which sleeps while idle as the program's does.
void BM_ReplayAtCablePace(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        irx::link::SimulatedBridge cable(std::make_unique<irx::link::CaptureFeed>(
            std::string(IRX_SOURCE_DIR "/data/demo-session.capture")));
        TFrmTest::Options options;
        options.hidController = &cable;
        ShownChart shown(std::move(options));
        shown.window.Panel2Click();
        const StallProbe probe;
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["longest_stall_ms"] = probe.longestMs();
        shown.window.Panel2Click();
        state.counters["records"] = static_cast<double>(shown.window.session().table().size());
        if (shown.window.session().table().empty()) {
            state.SkipWithError("nothing was recorded");
            return;
        }
    }
}
BENCHMARK(BM_ReplayAtCablePace)
    ->ArgName("seconds")
    ->Arg(10)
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
