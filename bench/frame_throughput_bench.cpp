// Frames per second through reassembly, interpretation and the recording policy on one core,
// from the demo capture held in memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "link/capture_file.h"
#include "session/meter_session.h"

namespace {

struct FixedClock final : irx::recording::Clock {
    std::int32_t msOfDay() const override { return 12 * 3600 * 1000; }
};

std::vector<irx::link::InputReport> demoReports() {
    std::ifstream in(IRX_SOURCE_DIR "/data/demo-session.capture");
    if (!in)
        throw std::runtime_error("demo capture missing");
    irx::link::CaptureReader reader(in);
    std::vector<irx::link::InputReport> reports;
    while (auto report = reader.next())
        reports.push_back(std::move(*report));
    return reports;
}

void runThroughput(benchmark::State& state, irx::recording::RecordLimitItem limit) {
    const std::vector<irx::link::InputReport> reports = demoReports();
    FixedClock clock;
    irx::session::MeterSession session(clock, ".");
    session.policy().setRecordLimit(limit);
    // Frames handed to the interpreter, so the figure is frames, not reports.
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (const irx::link::InputReport& report : reports) {
            if (session.ReadZM40(report.reportId, report.data).frameDelivered)
                ++frames;
        }
        // Keep recording in the steady state instead of measuring a full table's early exit.
        if (session.policy().recordNo() > 9'000'000)
            session.policy().deleteData();
    }
    benchmark::DoNotOptimize(session.table().size());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["records"] = static_cast<double>(session.table().size());
}

// Every frame recorded (the "Limitless" limit): the full road including the append.
void BM_FramesRecordingEveryFrame(benchmark::State& state) {
    runThroughput(state, irx::recording::RecordLimitItem::setlimit);
}
BENCHMARK(BM_FramesRecordingEveryFrame)->Unit(benchmark::kMicrosecond);

// The start-up limit of 10000: after it is reached, frames are decoded but no longer recorded.
void BM_FramesStartupLimit(benchmark::State& state) {
    runThroughput(state, irx::recording::RecordLimitItem::set10k);
}
BENCHMARK(BM_FramesStartupLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
