// The link's figures, with the simulated cable's reading thread attached to the window: how long
// a frame's end report takes from the reader to its record in the grid, and what an attached
// reader costs while the cable sends nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "link/link_control.h"
#include "link/qt_link_timer.h"
#include "link/simulated_bridge.h"
#include "private_state_folder.h"

namespace {

using irx::link::BridgeFeed;
using SteadyClock = std::chrono::steady_clock;

// The meter, noting when the reader takes each report that ends a frame: that report completes
// the frame, so its record can be made no sooner.
class TimedMeterFeed final : public BridgeFeed {
  public:
    std::optional<Clock::time_point> nextDue(Clock::time_point now) override {
        return meter_.nextDue(now);
    }
    irx::link::InputReport take(Clock::time_point now) override {
        irx::link::InputReport report = meter_.take(now);
        const int count = report.data.empty() ? 0 : report.data[0] & 0x0F;
        if (count < 1 || count > 9) {
            std::lock_guard lock(mutex_);
            lastEnd_ = SteadyClock::now();
        }
        return report;
    }
    SteadyClock::time_point lastEnd() const {
        std::lock_guard lock(mutex_);
        return lastEnd_;
    }

  private:
    irx::link::MeterFeed meter_;
    mutable std::mutex mutex_;
    SteadyClock::time_point lastEnd_;
};

// A cable that sends nothing at all.
class SilentFeed final : public BridgeFeed {
  public:
    std::optional<Clock::time_point> nextDue(Clock::time_point now) override {
        return now + std::chrono::hours(1);
    }
    irx::link::InputReport take(Clock::time_point) override { return {}; }
};

// The window with LinkControl wired to its panel and Timer2.
class LinkedWindow final : private irx::link::LinkView {
  public:
    explicit LinkedWindow(std::unique_ptr<BridgeFeed> feed) : bridge(std::move(feed)) {
        irx::link::LinkView& view = *this;
        link = std::make_unique<irx::link::LinkControl>(
            bridge, timer2, view, quiet,
            [this](const irx::link::InputReport& r) { return window.ReadZM40(r); });
        QObject::connect(&window.Timer2(), &irx::link::ClockTimer::timeout,
                         [this] { link->Timer2Timer(); });
        window.show();
    }
    ~LinkedWindow() override { link.reset(); }

    irx::app::TFrmTest window;
    irx::link::SimulatedBridge bridge;
    irx::link::ClockLinkTimer timer2{window.Timer2()};
    irx::notice::NoNotices quiet;
    std::unique_ptr<irx::link::LinkControl> link;

  private:
    void setPanel2Caption(std::string_view caption) override {
        window.Panel2()->setCaption(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    }
    void setPanel2CaptionColorBlack() override { window.Panel2()->setCaptionColor(Qt::black); }
};

// A real event loop that sleeps while idle, as the program's does; a processEvents() loop
// would spin and spoil both figures.
void runEventLoopFor(int ms, QEventLoop& loop) {
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void runEventLoopFor(int ms) {
    QEventLoop loop;
    runEventLoopFor(ms, loop);
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// From the reader's taking a frame's end report to the record's row in the grid's model.
void BM_ReportToRecordLatency(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        auto feed = std::make_unique<TimedMeterFeed>();
        TimedMeterFeed* timed = feed.get();
        LinkedWindow w(std::move(feed));
        std::vector<double> latencies;
        QEventLoop loop;
        QObject::connect(w.window.DBGrid1()->model(), &QAbstractItemModel::rowsInserted, [&] {
            const std::chrono::duration<double, std::milli> latency =
                SteadyClock::now() - timed->lastEnd();
            latencies.push_back(latency.count());
            if (latencies.size() == records)
                loop.quit();
        });
        w.link->Panel2Click();
        QElapsedTimer clock;
        clock.start();
        runEventLoopFor(120'000, loop);
        w.link->Panel2Click();
        if (latencies.empty()) {
            state.SkipWithError("no record arrived");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.elapsed()) / 1000.0);
        state.counters["records"] = static_cast<double>(latencies.size());
        state.counters["median_ms"] = percentile(latencies, 0.5);
        state.counters["p90_ms"] = percentile(latencies, 0.9);
        state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    }
}
BENCHMARK(BM_ReportToRecordLatency)
    ->Arg(40)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's CPU use over a few seconds of an idle window, released and then attached to a
// cable that sends nothing; the difference is the reading thread's share of one core.
void BM_IdleAttachedReaderCpu(benchmark::State& state) {
    const int ms = static_cast<int>(state.range(0)) * 1000;
    for (auto _ : state) {
        LinkedWindow w(std::make_unique<SilentFeed>());
        runEventLoopFor(500);

        double before = processCpuSeconds();
        runEventLoopFor(ms);
        const double released = (processCpuSeconds() - before) / (ms / 1000.0) * 100.0;

        w.link->Panel2Click();
        runEventLoopFor(200);
        before = processCpuSeconds();
        runEventLoopFor(ms);
        const double attached = (processCpuSeconds() - before) / (ms / 1000.0) * 100.0;
        w.link->Panel2Click();

        state.counters["released_cpu_pct"] = released;
        state.counters["attached_cpu_pct"] = attached;
        state.counters["reader_cpu_pct"] = attached - released;
    }
}
BENCHMARK(BM_IdleAttachedReaderCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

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
