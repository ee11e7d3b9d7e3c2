// A capture turned into a table at full speed: `record --replay FILE --fast --out TABLE.xls`,
// in-process, over the demo session's capture repeated to 333,600 frames (some 49 hours of the
// cable). Prints records a second, and how many times faster than the paced replay of the same
// capture that is: the capture's own time, which the unpaced replay works out report by report,
// over the wall time it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "process_figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRepeats = 200;
// The paced replay reads a report every 8 ms and waits 500 ms after each accepted frame; the
// demo capture's frames are five reports each: 532 ms a frame.
constexpr double kPacedSecondsPerFrame = 0.532;

fs::path repeatedDemoCapture(const fs::path& folder) {
    const fs::path capture = folder / "repeated-demo.capture";
    std::ifstream in(IRX_SOURCE_DIR "/data/demo-session.capture");
    if (!in)
        throw std::runtime_error("demo capture missing");
    std::string lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with('#'))
            lines += line + '\n';
    }
    std::ofstream out(capture, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kRepeats; ++i)
        out << lines;
    return capture;
}

std::size_t countLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

void BM_FastReplayToText(benchmark::State& state) {
    const fs::path folder = irx::bench::benchFolder("irx900-replay-bench");
    const fs::path capture = repeatedDemoCapture(folder);
    const fs::path table = folder / "replayed.xls";
    const std::vector<std::string> words = {
        "--replay",   capture.string(), "--fast",       "--limit",
        "2147483647", "--out",          table.string(), "-q"};
    std::vector<char*> args;
    for (const std::string& w : words)
        args.push_back(const_cast<char*>(w.c_str()));
    double wall = 0;
    for (auto _ : state) {
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        if (irx::cli::runRecord(args, err) != 0)
            state.SkipWithError(err.str().c_str());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double records = static_cast<double>(countLines(table) - 1);
    const double perRun = wall / static_cast<double>(state.iterations());
    state.counters["records"] = records;
    state.counters["records_per_s"] = records / perRun;
    state.counters["x_paced"] = records * kPacedSecondsPerFrame / perRun;
    state.counters["capture_MB"] = static_cast<double>(fs::file_size(capture)) / 1e6;
    fs::remove(capture);
    fs::remove(table);
}
BENCHMARK(BM_FastReplayToText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
