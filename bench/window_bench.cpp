// The window's figures: start-up to first paint, the longest stall of the event loop while a
// capture replays at the cable's pace, and memory with a million records in the grid.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "link/bridge_feed.h"
#include "link/simulated_bridge.h"
#include "private_state_folder.h"
#include "recording/measurement_model.h"
#include "replica/lcd_replica.h"

namespace {

using irx::app::TFrmTest;

// Started on entry to main, before the application object exists.
QElapsedTimer processClock;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Notes the moment the replica first paints.
struct FirstPaint : QObject {
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// From entry to main (application object included) to the replica's first paint, in a fresh
// process: run the program once per sample, e.g.
//   for i in 1 2 3 4 5; do build/bench/window_bench --benchmark_filter=Startup; done
void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        TFrmTest window;
        FirstPaint watcher;
        window.Panel4()->installEventFilter(&watcher);
        window.show();
        while (!watcher.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(static_cast<double>(processClock.nsecsElapsed()) / 1e9);
        window.Panel4()->removeEventFilter(&watcher);
        window.hide();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Replays the demo capture for a while at the cable's pace and measures how late a 1 ms timer
// fires at worst: any work that holds the event loop shows up as lateness.
void BM_ReplayLongestEventLoopStall(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The window's own link on a simulated cable that plays the capture, as --replay does.
        irx::link::SimulatedBridge cable(
            std::make_unique<irx::link::CaptureFeed>(IRX_SOURCE_DIR "/data/demo-session.capture"));
        TFrmTest::Options options;
        options.hidController = &cable;
        TFrmTest window(std::move(options));
        window.show();
        window.Panel2Click();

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
        while (clock.elapsed() < seconds * 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        probe.stop();
        state.counters["longest_stall_ms"] = static_cast<double>(worst) / 1e6;
        state.counters["records"] = static_cast<double>(window.session().table().size());
    }
}
BENCHMARK(BM_ReplayLongestEventLoopStall)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// A million records in the table, shown in the grid, scrolled to the end and painted.
void BM_GridWithAMillionRecords(benchmark::State& state) {
    for (auto _ : state) {
        const double before = residentMegabytes();
        TFrmTest window;
        window.show();
        QApplication::processEvents();
        auto& table = window.session().table();
        for (std::int32_t i = 0; i < 1'000'000; ++i) {
            table.append({.no = i + 1,
                          .timeMs = (i * 500) % irx::recording::kMillisecondsPerDay,
                          .value = "1.234",
                          .unit = "G\xA6\xB8",
                          .vRange = "IR:1000V 40G\xA6\xB8",
                          .iRange = "Continuous"});
        }
        QElapsedTimer clock;
        clock.start();
        static_cast<irx::recording::MeasurementModel*>(window.DBGrid1()->model())->tableReset();
        window.DBGrid1()->repaint();
        QApplication::processEvents();
        state.counters["show_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.counters["resident_mb_added"] = residentMegabytes() - before;
    }
}
BENCHMARK(BM_GridWithAMillionRecords)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    processClock.start();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const PrivateStateFolder stateFolder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
