// The window while it opens and saves big table files with the simulated meter sending frames:
// the longest stall of the event loop during each and the operation's time, on the file worker
// as Save Data and Open Data run them now, beside the same work done inside the handler on the
// GUI thread as they used to (the reference, measured in the same run). Goal: no stall over
// 50 ms. Each benchmark runs once; the files go to $IRX_BENCH_DIR, or a folder under the
// system's temporary folder, and are made on the first run (a few minutes):
//   window_files_bench                                  (all, about four minutes)
//   window_files_bench --benchmark_filter=OpenXml       (OpenText, SaveXlsx)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "app/table_file_actions.h"
#include "chart/chart_panel.h"
#include "files/table_file.h"
#include "link/bridge_feed.h"
#include "link/simulated_bridge.h"
#include "meter_table.h"
#include "private_state_folder.h"
#include "process_figures.h"
#include "recording/measurement_model.h"

namespace {

namespace fs = std::filesystem;
using irx::app::TFrmTest;

constexpr std::size_t kOpenRecords = 10'000'000;
constexpr std::size_t kSaveRecords = 1'000'000;

const irx::text::TimeTextFormat& timeFormat() {
    static const irx::text::TimeTextFormat format = irx::text::TimeTextFormat::fixed("%H:%M:%S");
    return format;
}

// Answers the window's boxes as a user who saves, opens and agrees would; what goes wrong is
// printed, since the figure after it means nothing.
class BenchDialogs final : public irx::app::Dialogs {
  public:
    QString fileName;
    void tell(irx::notice::Kind kind, std::string_view text) override {
        if (kind != irx::notice::Kind::Message || !text.starts_with("Save table"))
            std::fprintf(stderr, "told: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    bool confirm(const QString&) override { return true; }
    irx::app::SaveOrDiscard askSaveOrDiscard(const QString&) override {
        return irx::app::SaveOrDiscard::Discard;
    }
    bool ask(const QString&) override { return false; }
    void about(const QString&, const QString&) override {}
    QString saveTableFileName() override { return fileName; }
    QString openTableFileName() override { return fileName; }
};

// A table file of `records` meter records, written in a child process the first time so that
// building it leaves no trace in this one.
fs::path prepared(const std::string& name, std::size_t records) {
    const fs::path file = irx::bench::benchFolder("irx-window-files-bench") / name;
    if (fs::exists(file))
        return file;
    const pid_t child = fork();
    if (child == 0) {
        irx::notice::NoNotices quiet;
        _exit(irx::files::SaveTableFile(irx::bench::meterTable(records), file.string(),
                                        timeFormat(), quiet)
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot prepare " + file.string());
    return file;
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double oneMinute = 0;
    in >> oneMinute;
    return oneMinute;
}

// The window on a simulated cable with the simulated meter sending a frame every half second,
// and a 1 ms timer that notes how late it fires at worst: any work that holds the event loop
// shows up as lateness.
class MeteredWindow {
  public:
    MeteredWindow() : cable_(std::make_unique<irx::link::MeterFeed>()) {
        auto dialogs = std::make_unique<BenchDialogs>();
        dialogs_ = dialogs.get();
        TFrmTest::Options options;
        options.dialogs = std::move(dialogs);
        options.hidController = &cable_;
        options.decimalSep = ".";
        options.timeFormat = timeFormat();
        window_ = std::make_unique<TFrmTest>(std::move(options));
        window_->show();
        window_->limitItemClick(irx::recording::RecordLimitItem::setlimit);
        window_->Panel2Click();
        probe_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
            ++fires_;
        });
        clock_.start();
        probe_.start(1);
        runFor(2000);  // the meter's first frames are in
    }

    TFrmTest& window() { return *window_; }
    BenchDialogs& dialogs() { return *dialogs_; }
    std::size_t records() const { return window_->session().table().size(); }
    irx::recording::MeasurementModel& model() {
        return *static_cast<irx::recording::MeasurementModel*>(window_->DBGrid1()->model());
    }

    void runFor(int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Runs `operation` from the event loop, as a click would, then lets the window catch up
    // for a second: the chart reads a new table in slices, and puts its points in order once
    // when the numbers start again (the meter's next number after a file's). The stalls of
    // the two are told apart: the second are the chart's.
    void measure(benchmark::State& state, const std::string& operationName,
                 const std::function<void()>& operation) {
        recordsBefore_ = records();
        double seconds = 0;
        bool done = false;
        QTimer::singleShot(0, window_.get(), [&] {
            QElapsedTimer took;
            took.start();
            operation();
            seconds = static_cast<double>(took.nsecsElapsed()) / 1e9;
            done = true;
        });
        last_ = clock_.nsecsElapsed();
        worst_ = 0;
        while (!done)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The probe's next tick tells the stall that the operation's end left.
        for (const std::uint64_t fires = fires_; fires_ == fires;)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double stallMs = static_cast<double>(worst_) / 1e6;
        state.counters["longest_stall_ms"] = stallMs;
        // The same operation on the GUI thread ran first in this process: the reference.
        static std::map<std::string, double> onTheGuiThread;
        if (state.range(0) == 0) {
            onTheGuiThread[operationName] = stallMs;
        } else if (const auto reference = onTheGuiThread.find(operationName);
                   reference != onTheGuiThread.end()) {
            state.counters["stall_x_gui_thread"] = stallMs / reference->second;
        }
        worst_ = 0;
        runFor(1000);
        state.counters["stall_after_ms"] = static_cast<double>(worst_) / 1e6;
        state.counters["operation_s"] = seconds;
        state.counters["records"] = static_cast<double>(records());
        state.counters["load_1min"] = loadAverage();
    }
    std::size_t recordsBefore() const { return recordsBefore_; }

  private:
    irx::link::SimulatedBridge cable_;
    BenchDialogs* dialogs_ = nullptr;
    std::unique_ptr<TFrmTest> window_;
    QTimer probe_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    std::uint64_t fires_ = 0;
    std::size_t recordsBefore_ = 0;
};

// The handler's work as it ran inside Open before the file worker: the whole load, then the
// grid, the chart and the tests anew, all on the GUI thread.
void openOnTheGuiThread(MeteredWindow& w, const fs::path& file) {
    TFrmTest& window = w.window();
    {
        irx::recording::DisplaySuspension suspended(w.model());
        irx::app::loadTable(QString::fromStdString(file.string()), window.session().table(),
                            timeFormat(), w.dialogs());
        w.model().tableReset();
    }
    window.Chtshow()->tableReset();
    window.session().refindTests();
}

void open(benchmark::State& state, const fs::path& file) {
    const std::string operationName = "open " + file.filename().string();
    const bool onTheWorker = state.range(0) == 1;
    for (auto _ : state) {
        MeteredWindow w;
        // A text file adds to the table, which holds as many records as a load may bring it to.
        w.window().ClearRClick();
        w.measure(state, operationName, [&] {
            if (onTheWorker) {
                w.window().openTableFile(QString::fromStdString(file.string()));
            } else {
                openOnTheGuiThread(w, file);
            }
        });
        // A text file adds to the records made before it, an XML file replaces them.
        const std::size_t kept =
            irx::files::tableFileFormat(file.string()) == irx::files::TableFileFormat::Text
                ? w.recordsBefore()
                : 0;
        if (w.records() < kOpenRecords + kept) {
            state.SkipWithError("the file did not load");
            continue;
        }
        // Frames decoded and recorded meanwhile (the meter sends two a second): those that came
        // while the event loop was held are gone, as on a cable.
        state.counters["meter_records"] = static_cast<double>(w.records() - kOpenRecords - kept);
    }
}

void BM_OpenXml(benchmark::State& state) {
    open(state, prepared("records-10M.xml", kOpenRecords));
}
BENCHMARK(BM_OpenXml)
    ->ArgName("file_worker")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_OpenText(benchmark::State& state) {
    open(state, prepared("records-10M.xls", kOpenRecords));
}
BENCHMARK(BM_OpenText)
    ->ArgName("file_worker")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_SaveXlsx(benchmark::State& state) {
    const bool onTheWorker = state.range(0) == 1;
    const fs::path source = prepared("records-1M.xml", kSaveRecords);
    const fs::path target = irx::bench::benchFolder("irx-window-files-bench") / "saved-1M.xlsx";
    for (auto _ : state) {
        MeteredWindow w;
        w.window().openTableFile(QString::fromStdString(source.string()));
        w.runFor(1000);
        w.dialogs().fileName = QString::fromStdString(target.string());
        w.measure(state, "save", [&] {
            if (onTheWorker) {
                w.window().Save_asClick();
            } else {
                irx::recording::DisplaySuspension suspended(w.model());
                irx::app::saveTable(w.window().session().table(), w.dialogs().fileName,
                                    timeFormat(), w.dialogs(), w.window().DecimalSep());
            }
        });
        if (!fs::exists(target))
            state.SkipWithError("nothing was saved");
        fs::remove(target);
    }
}
BENCHMARK(BM_SaveXlsx)
    ->ArgName("file_worker")
    ->Arg(0)
    ->Arg(1)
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
