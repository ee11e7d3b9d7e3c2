// The data report's figures: how long the preview takes to show its first page, and what it
// holds, for ten thousand and a million records; how long a PDF of a million records takes and
// the most memory it needs on top of the table, beside the same PDF through Qt's own writer. Memory
// is the process's resident size; the tables are built before the clock starts and are not counted.
//   build/bench/window_report_bench --benchmark_filter=Preview
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "files/io/safe_file_writer.h"
#include "process_figures.h"
#include "recording/measurement_table.h"
#include "report/data_report_preview.h"
#include "report/page_view.h"
#include "report/report_layout.h"
#include "report/report_output.h"

namespace {

using irx::recording::MeasurementTable;

// The kernel writes "VmRSS:     1234 kB"; from_chars reads the number whatever the locale.
double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0)
            continue;
        const std::size_t digits = line.find_first_of("0123456789");
        long kb = 0;
        if (digits != std::string::npos)
            std::from_chars(line.data() + digits, line.data() + line.size(), kb);
        return static_cast<double>(kb) / 1024.0;
    }
    return 0;
}
double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}
// The peak resident size since the last reset; false when the kernel does not offer a reset.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
double peakMegabytes() {
    return statusMegabytes("VmHWM:");
}

// Readings as the meter gives them, Ω included, a second apart.
const MeasurementTable& tableOf(std::size_t records) {
    static std::map<std::size_t, std::unique_ptr<MeasurementTable>> tables;
    auto& table = tables[records];
    if (!table) {
        table = std::make_unique<MeasurementTable>();
        const std::string unit = "M\xA6\xB8";
        const std::string function = "IR:1000V 40G\xA6\xB8";
        for (std::size_t i = 0; i < records; ++i) {
            const std::string value = std::to_string(1 + i % 997) + ".25";
            table->append({static_cast<std::int32_t>(i + 1),
                           static_cast<std::int32_t>((36'000'000 + i * 1000) % 86'400'000), value,
                           unit, function, i % 2 ? "Timed" : "Continuous"});
        }
    }
    return *table;
}

irx::report::DataReportOptions options() {
    irx::report::DataReportOptions options;
    options.timeFormat = irx::text::TimeTextFormat::fixed("%H:%M:%S");
    return options;
}

// From the print button's work to the first page on the screen. Run each size in a process of
// its own to see what the first preview costs:
//   window_report_bench --benchmark_filter=PreviewOpen/1000000
void BM_PreviewOpen(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const MeasurementTable& table = tableOf(records);
    double grown = 0;
    double firstGrown = -1;
    double firstMs = -1;
    std::size_t painted = 0;
    for (auto _ : state) {
        QApplication::processEvents();
        const double before = residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        {
            irx::report::DataReportPreview preview(
                table, irx::report::dataReportPages(table.size()), options());
            preview.show();
            while (preview.view()->pagesPainted() == 0) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            grown = residentMegabytes() - before;
            // The first preview of a process also loads fonts and styles.
            if (firstMs < 0) {
                firstMs = seconds * 1000;
                firstGrown = grown;
            }
            painted = preview.view()->pagesPainted();
            state.counters["pages"] = static_cast<double>(preview.report().pageCount());
        }
        QApplication::processEvents();
    }
    state.counters["pages_painted"] = static_cast<double>(painted);
    state.counters["rss_growth_MB"] = grown;
    state.counters["first_open_ms"] = firstMs;
    state.counters["first_rss_growth_MB"] = firstGrown;
    state.counters["table_MB"] = static_cast<double>(records) * 28 / (1024.0 * 1024.0);
}
BENCHMARK(BM_PreviewOpen)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// What writing the PDF once cost: wall and CPU seconds, the most memory it took on top of what
// the process held before, and the file's size.
struct PdfRun {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakAboveMB = 0;
    double fileMB = 0;
};

template <typename Write>
PdfRun timePdf(const std::string& path, Write write) {
    PdfRun run;
    const double before = residentMegabytes();
    const bool peakKnown = resetPeak();
    const double cpuBefore = irx::bench::cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    {
        irx::files::SafeFileWriter file(path);
        write(file);
        file.commit();
    }
    run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.cpuSeconds = irx::bench::cpuSeconds() - cpuBefore;
    run.peakAboveMB = peakKnown ? peakMegabytes() - before : -1;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    run.fileMB = static_cast<double>(file.tellg()) / (1024.0 * 1024.0);
    std::remove(path.c_str());
    return run;
}

// The whole report as a PDF file, as "Save" in the preview and the command line write it, and
// in the same run through Qt's PDF writer, as it was written before the report had a writer of
// its own: own_to_qt is the new time as a share of the old. Peak memory is above what the
// process held before each write; it stays the same from a tenth of the pages to all of them.
//   window_report_bench --benchmark_filter=PdfExport
void BM_PdfExport(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const MeasurementTable& table = tableOf(records);
    const irx::report::DataReport report(table, table.size(),
                                         {irx::report::dataReportPages(table.size()), "12/14/25",
                                          irx::text::TimeTextFormat::fixed("%H:%M:%S")});
    const std::string path = "/tmp/irx-report-bench-" + std::to_string(::getpid()) + ".pdf";
    PdfRun qt;
    PdfRun own;
    for (auto _ : state) {
        qt = timePdf(path, [&](irx::files::ByteSink& sink) {
            irx::report::writeReportPdfWithQt(report, sink);
        });
        own = timePdf(
            path, [&](irx::files::ByteSink& sink) { irx::report::writeReportPdf(report, sink); });
        state.SetIterationTime(own.seconds);
    }
    state.counters["pages"] = static_cast<double>(report.pageCount());
    state.counters["own_s"] = own.seconds;
    state.counters["own_cpu_s"] = own.cpuSeconds;
    state.counters["own_peak_MB"] = own.peakAboveMB;
    state.counters["own_pdf_MB"] = own.fileMB;
    state.counters["qt_s"] = qt.seconds;
    state.counters["qt_cpu_s"] = qt.cpuSeconds;
    state.counters["qt_peak_MB"] = qt.peakAboveMB;
    state.counters["qt_pdf_MB"] = qt.fileMB;
    state.counters["own_to_qt"] = qt.seconds > 0 ? own.seconds / qt.seconds : 0;
}
BENCHMARK(BM_PdfExport)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
