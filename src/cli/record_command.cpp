// irx900-cli record: logs readings without the window, under the window's recording policy,
// and writes each record to the table file as it comes.

#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/meter_source.h"
#include "cli/record_output.h"
#include "cli/terminal_status.h"
#include "cli/trace_format.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "files/table_file.h"
#include "link/bridge_feed.h"
#include "link/clock_timer.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"
#include "session/meter_session.h"

namespace irx::cli {
namespace {

struct RecordOptions {
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> interval;
    bool noRepeat = false;
};

// The road of the window without the window: the link with its watchdog and pacing, the
// session, and the sampling timer. Ends the event loop once the record limit is met.
class HeadlessRecorder final {
  public:
    HeadlessRecorder(link::HidController& source, const RecordOptions& options, std::ostream& err,
                     link::LinkClock& linkClock)
        : err_(err), session_(clock_, text::GetDecimalSeparator()), sampInterTime_(linkClock) {
        recording::RecordingPolicy& policy = session_.policy();
        policy.setRepeat(!options.noRepeat);
        if (options.limit)
            policy.setRecordLimit(static_cast<std::int32_t>(*options.limit));
        if (options.interval) {
            policy.setSamplingInterval(true);
            policy.setInitialIntervalText(std::to_string(*options.interval));
        }
        sampInterTime_.setInterval(recording::kSamplingTick);
        QObject::connect(&sampInterTime_, &link::ClockTimer::timeout, [this] {
            session_.policy().SampInterTimeTimer();
            if (output_)
                output_->syncIfDue(err_);
            showStatus();
        });
        sampInterTime_.start();
        link_ = std::make_unique<link::HeadlessLink>(
            source, session_.reportHandler([this](const session::ReportStep& step) {
                if (step.recordAppended)
                    recordAppended();
            }),
            err, linkClock);
    }

    ~HeadlessRecorder() { link_.reset(); }

    bool connect() { return link_->connect(); }
    // Where each record goes as it is recorded, before its progress line is printed.
    void setOutput(RecordOutput* output) { output_ = output; }
    // On a terminal the records show as one status line instead of a line each.
    void setStatus(TerminalStatus* status) { status_ = status; }
    // Releases the cable; a report still in flight is dropped.
    void disconnect() {
        link_->release();
        link_.reset();
    }
    const recording::MeasurementTable& table() const { return session_.table(); }

  private:
    void recordAppended() {
        const recording::MeasurementTable& table = session_.table();
        const recording::RecordView record = table.at(table.size() - 1);
        // Written first: a record whose line was printed is in the file, whatever comes next.
        if (output_)
            output_->append(record, err_);
        if (status_ && status_->shown()) {
            showStatus();
        } else {
            err_ << recordLine(record) << '\n';
        }
        const recording::RecordingPolicy& policy = session_.policy();
        if (policy.recordNo() > policy.recordLimit())
            QCoreApplication::quit();
    }

    // "12 records, 1:05, last 2.888 GΩ"
    void showStatus() {
        if (!status_ || !status_->shown())
            return;
        const recording::MeasurementTable& table = session_.table();
        std::string text = std::to_string(table.size()) +
                           (table.size() == 1 ? " record, " : " records, ") +
                           elapsedText(status_->elapsed());
        if (!table.empty()) {
            const recording::RecordView last = table.at(table.size() - 1);
            text += ", last " + text::gbkToUtf8(last.value.value_or("")) + " " +
                    text::gbkToUtf8(last.unit.value_or(""));
        }
        status_->show(text);
    }

    std::ostream& err_;
    TerminalStatus* status_ = nullptr;
    recording::SystemClock clock_;
    session::MeterSession session_;
    link::ClockTimer sampInterTime_;
    std::unique_ptr<link::HeadlessLink> link_;
    RecordOutput* output_ = nullptr;
};

// SIGPIPE ignored for the life of the run, so that a write to a closed pipe fails instead.
class IgnoreBrokenPipe {
  public:
    IgnoreBrokenPipe() { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    ~IgnoreBrokenPipe() { std::signal(SIGPIPE, previous_); }
    IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
    IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

  private:
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace

// The source is the simulated meter (--demo), a capture (--replay), or the cable: `cable`, or
// the hidapi one when null. Runs until --seconds have passed, the record limit is met, the
// capture has been played, or a signal to end (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT). The records
// reach OUT as they come (see RecordOutput); an unwritable OUT is refused before recording.
int runRecord(std::span<char* const> args, std::ostream& err, link::HidController* cable,
              link::LinkClock* clock) {
    CommandLine line("record",
                     "Logs readings without the window, under its recording policy, into a table "
                     "file written as they come.");
    std::optional<std::string> fileName;
    SourceOptions source;
    RecordOptions options;
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    line.text("--out", fileName, "FILE",
              "The table file: .xml an XML datapacket, otherwise tab-separated text");
    addSourceOptions(line, source);
    line.integer("--limit", options.limit, 0, kMaxInt, "N",
                 "The record limit: records 1 to N are kept");
    line.integer("--interval", options.interval, 0, kMaxInt, "S",
                 "Record at most one reading every S seconds");
    line.flag("--no-repeat", options.noRepeat,
              "Skip a reading whose value equals the last recorded one");
    line.footer("The record limit is " +
                std::to_string(recording::recordLimitOf(recording::RecordLimitItem::set10k)) +
                " unless --limit says otherwise, as in the window at start-up.\n"
                "Each record goes to standard error as it comes. Ctrl-C, SIGTERM, SIGHUP and\n"
                "SIGQUIT end the run with everything saved.");
    line.parse(args);
    if (!fileName)
        throw UsageError("--out FILE is required");

    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    link::LinkClock& runClock = clock ? *clock : link::systemClock();
    MeterSource meter(source, cable, runClock);
    link::HidController* const sourceController = &meter.controller();

    HeadlessRecorder recorder(*sourceController, options, err, runClock);
    if (!recorder.connect())
        return 1;
    // OUT is made before the first record can come, which needs the event loop.
    std::unique_ptr<RecordOutput> output;
    try {
        output = std::make_unique<RecordOutput>(*fileName, text::TimeTextFormat::regional());
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        recorder.disconnect();
        return 1;
    }
    recorder.setOutput(output.get());
    TerminalStatus status(err, &err == &std::cerr && isTerminal(STDERR_FILENO), runClock);
    recorder.setStatus(&status);
    // A closed reader of standard error must not end the run before the table is written.
    const IgnoreBrokenPipe ignoreBrokenPipe;
    const bool interrupted = runUntilDone(source, runClock);
    recorder.disconnect();
    recorder.setOutput(nullptr);
    recorder.setStatus(nullptr);
    status.finish();

    err << recorder.table().size() << " records" << (interrupted ? " (interrupted)" : "") << '\n';
    return output->finish(recorder.table(), err) ? 0 : 1;
}

}  // namespace irx::cli
