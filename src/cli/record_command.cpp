// irx900-cli record: logs readings without the window, under the window's recording policy,
// and writes each record to the table file as it comes.

#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <csignal>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/meter_source.h"
#include "cli/option_values.h"
#include "cli/output_destination.h"
#include "cli/record_output.h"
#include "cli/record_stream.h"
#include "cli/standard_streams.h"
#include "cli/table_output.h"
#include "cli/terminal_status.h"
#include "cli/trace_format.h"
#include "files/table_file.h"
#include "link/bridge_feed.h"
#include "link/capture_file.h"
#include "link/capture_input.h"
#include "link/clock_timer.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"
#include "session/meter_session.h"
#include "session/unpaced_replay.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

struct RecordOptions {
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> interval;
    bool noRepeat = false;
};

void applyRecordOptions(recording::RecordingPolicy& policy, const RecordOptions& options) {
    policy.setRepeat(!options.noRepeat);
    if (options.limit)
        policy.setRecordLimit(static_cast<std::int32_t>(*options.limit));
    if (options.interval) {
        policy.setSamplingInterval(true);
        policy.setInitialIntervalText(std::to_string(*options.interval));
    }
}

bool recordLimitMet(const recording::RecordingPolicy& policy) {
    return policy.recordNo() > policy.recordLimit();
}

// Where each record goes as it is recorded: OUT first, so that a record whose line was printed
// is in the file whatever comes next, then the stream on standard output.
class RecordDelivery {
  public:
    explicit RecordDelivery(std::ostream& err) : err_(err) {}

    void setOutput(RecordOutput* output) { output_ = output; }
    void setStream(RecordStream* stream) { stream_ = stream; }

    void deliver(const recording::RecordView& record) {
        if (output_)
            output_->append(record, err_);
        if (stream_ && !standardOutputLost_) {
            try {
                stream_->append(record);
            } catch (const std::exception& e) {
                err_ << e.what() << '\n';
                standardOutputLost_ = true;
            }
        }
        standardOutputLost_ = standardOutputLost_ || (output_ && output_->standardOutputLost());
    }
    // The 1000 ms tick: OUT flushed to the disk when a second has passed.
    void tick() {
        if (output_)
            output_->syncIfDue(err_);
    }
    // Standard output stopped taking the records (its reader is gone), which ends the run.
    bool standardOutputLost() const { return standardOutputLost_; }

  private:
    std::ostream& err_;
    RecordOutput* output_ = nullptr;
    RecordStream* stream_ = nullptr;
    bool standardOutputLost_ = false;
};

// The road of the window without the window: the link with its watchdog and pacing, the
// session, and the sampling timer. Ends the event loop once the record limit is met.
class HeadlessRecorder final {
  public:
    // Progress goes to `messages`, failures to `err`.
    HeadlessRecorder(link::HidController& source, const RecordOptions& options, std::ostream& err,
                     std::ostream& messages, link::LinkClock& linkClock)
        : messages_(messages),
          delivery_(err),
          session_(clock_, text::GetDecimalSeparator()),
          sampInterTime_(linkClock) {
        applyRecordOptions(session_.policy(), options);
        sampInterTime_.setInterval(recording::kSamplingTick);
        QObject::connect(&sampInterTime_, &link::ClockTimer::timeout, [this] {
            session_.policy().SampInterTimeTimer();
            delivery_.tick();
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
    // Where each record goes as it is recorded, before its progress line is printed: OUT, then
    // the stream.
    void setOutput(RecordOutput* output) { delivery_.setOutput(output); }
    void setStream(RecordStream* stream) { delivery_.setStream(stream); }
    // On a terminal the records show as one status line instead of a line each.
    void setStatus(TerminalStatus* status) { status_ = status; }
    // Releases the cable; a report still in flight is dropped.
    void disconnect() {
        link_->release();
        link_.reset();
    }
    const recording::MeasurementTable& table() const { return session_.table(); }
    // Standard output stopped taking the records (its reader is gone), which ended the run.
    bool standardOutputLost() const { return delivery_.standardOutputLost(); }

  private:
    void recordAppended() {
        const recording::MeasurementTable& table = session_.table();
        const recording::RecordView record = table.at(table.size() - 1);
        delivery_.deliver(record);
        if (status_ && status_->shown()) {
            showStatus();
        } else {
            messages_ << recordLine(record) << '\n';
        }
        if (recordLimitMet(session_.policy()) || delivery_.standardOutputLost())
            QCoreApplication::quit();
    }

    // "12 records, 1:05, last 2.888 GΩ"
    void showStatus() {
        if (!status_ || !status_->shown())
            return;
        const recording::MeasurementTable& table = session_.table();
        std::string line =
            text::fillIn(table.size() == 1 ? text::translate("irx::cli", "%1 record, %2")
                                           : text::translate("irx::cli", "%1 records, %2"),
                         {std::to_string(table.size()), elapsedText(status_->elapsed())});
        if (!table.empty()) {
            const recording::RecordView last = table.at(table.size() - 1);
            line += text::fillIn(text::translate("irx::cli", ", last %1 %2"),
                                 {text::gbkToUtf8(last.value.value_or("")),
                                  text::gbkToUtf8(last.unit.value_or(""))});
        }
        status_->show(line);
    }

    std::ostream& messages_;
    TerminalStatus* status_ = nullptr;
    RecordDelivery delivery_;
    recording::SystemClock clock_;
    session::MeterSession session_;
    link::ClockTimer sampInterTime_;
    std::unique_ptr<link::HeadlessLink> link_;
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

// Ends an unpaced replay on SIGINT, SIGTERM, SIGHUP or SIGQUIT, which has no event loop for
// QuitOnInterrupt: the handler only sets a flag that the replay looks at before each report.
class StopOnSignal {
  public:
    StopOnSignal() {
        stopped_ = 0;
        struct sigaction action {};
        action.sa_handler = [](int) { stopped_ = 1; };
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~StopOnSignal() {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], &previous_[i], nullptr);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    bool stopped() const { return stopped_ != 0; }

  private:
    static constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    static inline volatile std::sig_atomic_t stopped_ = 0;
    std::array<struct sigaction, kSignals.size()> previous_{};
};

// What the command line asked of one run.
struct RecordRun {
    SourceOptions source;
    RecordOptions options;
    bool unpaced = false;
    bool quiet = false;
    std::optional<Destination> destination;
    files::TableFileFormat format = files::TableFileFormat::Text;
    std::optional<StreamFormat> streamFormat;
};

// OUT and the stream, made before the first record can come; a failure is told on `err` and
// gives nothing.
struct RecordSinks {
    std::unique_ptr<RecordOutput> output;
    std::unique_ptr<RecordStream> stream;
};

std::optional<RecordSinks> makeSinks(const RecordRun& run, const StandardStreams& streams) {
    RecordSinks sinks;
    try {
        if (run.destination) {
            sinks.output = std::make_unique<RecordOutput>(*run.destination, run.format,
                                                          text::TimeTextFormat::regional(),
                                                          text::GetDecimalSeparator());
        }
        if (run.streamFormat) {
            sinks.stream = std::make_unique<RecordStream>(*run.streamFormat, streams.outBytes,
                                                          text::GetDecimalSeparator());
        }
    } catch (const std::exception& e) {
        streams.err << e.what() << '\n';
        return std::nullopt;
    }
    return sinks;
}

// "12 records", why the run ended early, then OUT in its final form; the exit status.
int finishRun(const recording::MeasurementTable& table, bool interrupted, bool standardOutputLost,
              RecordOutput* output, std::ostream& messages, std::ostream& err) {
    const std::string summary =
        interrupted          ? text::translate("irx::cli", "%1 records (interrupted)")
        : standardOutputLost ? text::translate("irx::cli", "%1 records (standard output closed)")
                             : text::translate("irx::cli", "%1 records");
    messages << text::fillIn(summary, {std::to_string(table.size())}) << '\n';
    const bool saved = !output || output->finish(table, messages, err);
    return saved && !standardOutputLost ? 0 : 1;
}

// The cable, the simulated meter or a capture at the cable's pace, on the event loop.
int recordPaced(const RecordRun& run, const StandardStreams& streams, link::HidController* cable,
                link::LinkClock* clock) {
    std::ostream& err = streams.err;
    std::ostream& messages = messagesTo(err, run.quiet);
    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    link::LinkClock& runClock = clock ? *clock : link::systemClock();
    MeterSource meter(run.source, cable, runClock);
    link::HidController* const sourceController = &meter.controller();

    HeadlessRecorder recorder(*sourceController, run.options, err, messages, runClock);
    if (!recorder.connect())
        return 1;
    // A closed reader of standard output or error must not end the run before the table is
    // written: a write to it fails instead.
    const IgnoreBrokenPipe ignoreBrokenPipe;
    // OUT is made before the first record can come, which needs the event loop.
    std::optional<RecordSinks> sinks = makeSinks(run, streams);
    if (!sinks) {
        recorder.disconnect();
        return 1;
    }
    recorder.setOutput(sinks->output.get());
    recorder.setStream(sinks->stream.get());
    TerminalStatus status(
        messages, !run.quiet && &err == &std::cerr && canRewriteLine(STDERR_FILENO), runClock);
    recorder.setStatus(&status);
    const bool interrupted = runUntilDone(run.source, runClock);
    recorder.disconnect();
    recorder.setOutput(nullptr);
    recorder.setStream(nullptr);
    recorder.setStatus(nullptr);
    status.finish();
    return finishRun(recorder.table(), interrupted, recorder.standardOutputLost(),
                     sinks->output.get(), messages, err);
}

// A capture through the same road without the waits (session::UnpacedReplay), on this thread.
// The records are stamped with the times the paced replay would give them.
int recordUnpaced(const RecordRun& run, const StandardStreams& streams) {
    std::ostream& err = streams.err;
    std::ostream& messages = messagesTo(err, run.quiet);
    // Checked whole before the first record, as the paced replay checks it.
    const std::unique_ptr<std::istream> capture =
        link::openCheckedCapture(*run.source.replay, std::cin);
    link::CaptureReader reader(*capture);

    session::ReplayClock clock(recording::SystemClock().reading());
    session::MeterSession session(clock, text::GetDecimalSeparator());
    applyRecordOptions(session.policy(), run.options);
    RecordDelivery delivery(err);

    const IgnoreBrokenPipe ignoreBrokenPipe;
    std::optional<RecordSinks> sinks = makeSinks(run, streams);
    if (!sinks)
        return 1;
    delivery.setOutput(sinks->output.get());
    delivery.setStream(sinks->stream.get());
    const StopOnSignal stopSignals;
    bool captureFailed = false;
    session::UnpacedReplay replay(
        session, clock,
        {.stepped =
             [&](const session::ReportStep& step) {
                 if (step.recordAppended)
                     delivery.deliver(session.table().at(session.table().size() - 1));
             },
         .samplingTick =
             [&] {
                 session.policy().SampInterTimeTimer();
                 delivery.tick();
             },
         .goOn =
             [&] {
                 return !stopSignals.stopped() && !recordLimitMet(session.policy()) &&
                        !delivery.standardOutputLost();
             }});
    std::optional<std::chrono::milliseconds> limit;
    if (run.source.seconds)
        limit = std::chrono::seconds(*run.source.seconds);
    replay.run(
        [&]() -> std::optional<link::InputReport> {
            try {
                return reader.next();
            } catch (const link::CaptureError& e) {
                // Checked at the start; a file changed since ends the replay here.
                err << link::captureSourceName(*run.source.replay) << ": " << e.what() << '\n';
                captureFailed = true;
                return std::nullopt;
            }
        },
        limit);
    delivery.setOutput(nullptr);
    delivery.setStream(nullptr);
    const int status = finishRun(session.table(), stopSignals.stopped(),
                                 delivery.standardOutputLost(), sinks->output.get(), messages, err);
    return captureFailed ? 1 : status;
}

}  // namespace

// The source is the simulated meter (--demo), a capture (--replay, with --fast without the
// cable's waits), or the cable: `cable`, or the hidapi one when null. Runs until --seconds have
// passed, the record limit is met, the capture has been played, a signal to end (Ctrl-C,
// SIGTERM, SIGHUP, SIGQUIT), or standard output's reader is gone. The records reach OUT and the
// stream as they come (see RecordOutput); an unwritable OUT is refused before recording.
int runRecord(std::span<char* const> args, const StandardStreams& streams,
              link::HidController* cable, link::LinkClock* clock) {
    CommandLine line(
        "record", text::translate(
                      "irx::cli",
                      "Logs readings without the window, under its recording policy, into a table "
                      "file written as they come, or as a stream of records on standard output."));
    std::optional<std::string> fileName;
    std::optional<std::string> formatWord;
    std::optional<std::string> streamWord;
    RecordRun run;
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    line.text(
        "--out", fileName, "FILE",
        text::translate(
            "irx::cli",
            "The table file: .xls or .txt tab-separated text, .xml an XML datapacket (.csv and "
            ".xlsx are written at the end); - for standard output"));
    addFormatOption(line, formatWord, kTableFormats);
    line.text("--stream", streamWord, "csv|jsonl",
              text::translate(
                  "irx::cli",
                  "Print each record on standard output as it is recorded: CSV after a header, or "
                  "one JSON object a line"));
    addSourceOptions(line, run.source);
    line.flag("--fast", run.unpaced,
              text::translate(
                  "irx::cli",
                  "With --replay: play the capture as fast as it can be read, with the records and "
                  "times the paced replay would give (--seconds counts the capture's time)"));
    line.integer("--limit", run.options.limit, 0, kMaxInt, "N",
                 text::translate("irx::cli", "The record limit: records 1 to N are kept"));
    line.integer("--interval", run.options.interval, 0, kMaxInt, "S",
                 text::translate("irx::cli", "Record at most one reading every S seconds"));
    line.flag(
        "--no-repeat", run.options.noRepeat,
        text::translate("irx::cli", "Skip a reading whose value equals the last recorded one"));
    addQuietOption(line, run.quiet);
    line.footer(text::fillIn(
        text::translate(
            "irx::cli",
            "The record limit is %1 unless --limit says otherwise, as in the window at start-up.\n"
            "Each record goes to standard error as it comes (on a terminal, one status line;\n"
            "with --fast only the count at the end).\n"
            "Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the run with everything saved; so does\n"
            "the end of the reader of standard output, with exit status 1."),
        {std::to_string(recording::recordLimitOf(recording::RecordLimitItem::set10k))}));
    line.parse(args);
    if (!fileName && !streamWord)
        throw UsageError(text::translate("irx::cli", "--out FILE or --stream is required"));
    if (run.unpaced && !run.source.replay)
        throw UsageError(
            text::translate("irx::cli", "--fast plays a capture: it needs --replay FILE"));
    if (streamWord) {
        run.streamFormat = choice<StreamFormat>(
            "--stream", *streamWord, {{"csv", StreamFormat::Csv}, {"jsonl", StreamFormat::Jsonl}},
            text::translate("irx::cli", "csv or jsonl"));
    }
    if (run.streamFormat && fileName == "-")
        throw UsageError(text::translate(
            "irx::cli", "--stream and --out - would both write to standard output"));
    if (fileName) {
        run.destination.emplace(*fileName, streams.outBytes);
        run.format = chooseFormat(kTableFormats, {*fileName, formatWord, streams.outIsTerminal},
                                  text::translate("irx::cli", "the table"));
    } else if (formatWord) {
        throw UsageError(
            text::translate("irx::cli", "--format: names the format of --out, which is not given"));
    }
    if (run.unpaced) {
        if (run.source.demo)
            throw UsageError(text::translate("irx::cli", "--demo and --replay exclude each other"));
        return recordUnpaced(run, streams);
    }
    return recordPaced(run, streams, cable, clock);
}

int runRecord(std::span<char* const> args, std::ostream& err, link::HidController* cable,
              link::LinkClock* clock) {
    std::ostringstream out;
    files::StringSink outBytes;
    return runRecord(args, StandardStreams{out, outBytes, err}, cable, clock);
}

}  // namespace irx::cli
