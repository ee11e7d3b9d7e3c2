// Memory at the record limit, each figure beside the table's own memory in the same run: the
// peak of drawing one chart page as `irx900-cli chart` does, and the window's resident memory
// with the table shown in its grid and chart. Each is measured in a process of its own (this
// program run again with --measure), so that no peak of one shows in another:
//   window_memory_bench
// prints table_MB (the peak of loading the table), chart_page_peak_MB and chart_page_x_table,
// window_MB (resident with the table shown) and window_x_table, and window_empty_MB (the window
// before any table).
// The table file, ten million records of text, is written once to $IRX_BENCH_DIR, or a folder
// under the system's temporary folder, and kept there for later runs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "chart/chart_panel.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "files/io/byte_sink.h"
#include "files/table_file.h"
#include "meter_table.h"
#include "private_state_folder.h"
#include "process_figures.h"
#include "recording/measurement_model.h"
#include "recording/measurement_table.h"

namespace {

namespace fs = std::filesystem;
using irx::bench::benchFolder;
using irx::bench::statusMB;
using irx::recording::MeasurementTable;

constexpr std::size_t kRecords = 10'000'000;

// As the chart command and the window read and write table files here.
irx::text::TimeTextFormat timeFormat() {
    return irx::text::TimeTextFormat::regional();
}

// The table file the measurements read, written by a child so that building it leaves no trace
// in this process.
fs::path preparedTableFile() {
    const fs::path file = benchFolder("irx-window-memory-bench") / "records-10M.xls";
    if (fs::exists(file))
        return file;
    const fs::path partial = file.string() + ".part.xls";
    const pid_t child = fork();
    if (child == 0) {
        irx::notice::NoNotices quiet;
        const bool ok = irx::files::SaveTableFile(irx::bench::meterTable(kRecords, true),
                                                  partial.string(), timeFormat(), quiet)
                            .ok;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot write " + partial.string());
    fs::rename(partial, file);
    return file;
}

// Runs this program with --measure `what` on the file and returns the figures it prints, one
// "name value" a line.
std::map<std::string, double> measureInChild(const std::string& what, const fs::path& file) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string path = file.string();
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--measure"),
                    const_cast<char*>(what.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot run " + self);
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measurement of " + what + " failed");
    std::map<std::string, double> figures;
    std::istringstream lines(text);
    std::string name;
    double value = 0;
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

// --- The measurements, each in its own process -------------------------------------------------

// The table as the chart command loads it, and nothing else.
int measureLoad(const std::string& file) {
    const MeasurementTable table = irx::cli::loadTableFile(file, timeFormat());
    std::printf("records %zu\npeak_MB %.1f\nresident_MB %.1f\n", table.size(), statusMB("VmHWM:"),
                statusMB("VmRSS:"));
    return 0;
}

// `irx900-cli chart FILE OUT`: the first page, 100 readings, as a PNG.
int measureChartPage(const std::string& file) {
    const std::string picture = (benchFolder("irx-window-memory-bench") / "page.png").string();
    std::vector<std::string> words = {"-q", file, picture};
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    std::ostringstream out, err;
    irx::files::StringSink outBytes;
    const irx::cli::StandardStreams streams{out, outBytes, err, false};
    const int status = irx::cli::runChart(args, streams);
    std::printf("peak_MB %.1f\n", statusMB("VmHWM:"));
    return status;
}

// The window with the table loaded, every record in the grid and plotted on the chart, scrolled
// down so that both are painted; without a file, the window alone.
int measureWindow(const std::string& file, int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const PrivateStateFolder stateFolder;
    irx::app::TFrmTest window;
    window.show();
    QApplication::processEvents();
    irx::notice::NoNotices quiet;
    if (!file.empty() &&
        !irx::files::LoadTableFile(file, window.session().table(), true, timeFormat(), quiet)) {
        return 1;
    }
    auto* model = static_cast<irx::recording::MeasurementModel*>(window.DBGrid1()->model());
    model->tableReset();
    window.Chtshow()->tableReset();
    QElapsedTimer clock;
    clock.start();
    while (window.Chtshow()->catchingUp() || model->catchingUp())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double plotSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    QScrollBar* bar = window.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    window.repaint();
    QApplication::processEvents();
    std::printf("records %zu\nresident_MB %.1f\npeak_MB %.1f\nplot_seconds %.3f\n",
                window.session().table().size(), statusMB("VmRSS:"), statusMB("VmHWM:"),
                plotSeconds);
    return 0;
}

// --- The benchmark -----------------------------------------------------------------------------

void BM_MemoryBesideTheTable(benchmark::State& state) {
    const fs::path file = preparedTableFile();
    for (auto _ : state) {
        const auto table = measureInChild("load", file);
        const auto chart = measureInChild("chart", file);
        const auto window = measureInChild("window", file);
        const auto emptyWindow = measureInChild("window", "");
        if (table.at("records") != kRecords || window.at("records") != kRecords) {
            state.SkipWithError("the table file does not hold every record");
            return;
        }
        const double tableMB = table.at("peak_MB");
        state.counters["table_MB"] = tableMB;
        state.counters["chart_page_peak_MB"] = chart.at("peak_MB");
        state.counters["chart_page_x_table"] = chart.at("peak_MB") / tableMB;
        state.counters["window_MB"] = window.at("resident_MB");
        state.counters["window_x_table"] = window.at("resident_MB") / tableMB;
        state.counters["window_peak_MB"] = window.at("peak_MB");
        // The window alone, before any table: what the ratio allows for besides the table.
        state.counters["window_empty_MB"] = emptyWindow.at("resident_MB");
        state.counters["window_plot_seconds"] = window.at("plot_seconds");
    }
}
BENCHMARK(BM_MemoryBesideTheTable)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--measure") {
        const std::string what = argv[2];
        const std::string file = argv[3];
        if (what == "load")
            return measureLoad(file);
        if (what == "chart")
            return measureChartPage(file);
        if (what == "window")
            return measureWindow(file, argc, argv);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
