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
#include "link/clock_timer.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"
#include "session/meter_session.h"
#include "text/gbk.h"
#include "text/regional_settings.h"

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
    // Progress goes to `messages`, failures to `err`.
    HeadlessRecorder(link::HidController& source, const RecordOptions& options, std::ostream& err,
                     std::ostream& messages, link::LinkClock& linkClock)
        : err_(err),
          messages_(messages),
          session_(clock_, text::GetDecimalSeparator()),
          sampInterTime_(linkClock) {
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
    // Where each record goes as it is recorded, before its progress line is printed: OUT, then
    // the stream.
    void setOutput(RecordOutput* output) { output_ = output; }
    void setStream(RecordStream* stream) { stream_ = stream; }
    // On a terminal the records show as one status line instead of a line each.
    void setStatus(TerminalStatus* status) { status_ = status; }
    // Releases the cable; a report still in flight is dropped.
    void disconnect() {
        link_->release();
        link_.reset();
    }
    const recording::MeasurementTable& table() const { return session_.table(); }
    // Standard output stopped taking the records (its reader is gone), which ended the run.
    bool standardOutputLost() const { return standardOutputLost_; }

  private:
    void recordAppended() {
        const recording::MeasurementTable& table = session_.table();
        const recording::RecordView record = table.at(table.size() - 1);
        // Written first: a record whose line was printed is in the file, whatever comes next.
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
        if (status_ && status_->shown()) {
            showStatus();
        } else {
            messages_ << recordLine(record) << '\n';
        }
        standardOutputLost_ = standardOutputLost_ || (output_ && output_->standardOutputLost());
        const recording::RecordingPolicy& policy = session_.policy();
        if (policy.recordNo() > policy.recordLimit() || standardOutputLost_)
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
    std::ostream& messages_;
    TerminalStatus* status_ = nullptr;
    recording::SystemClock clock_;
    session::MeterSession session_;
    link::ClockTimer sampInterTime_;
    std::unique_ptr<link::HeadlessLink> link_;
    RecordOutput* output_ = nullptr;
    RecordStream* stream_ = nullptr;
    bool standardOutputLost_ = false;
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
// capture has been played, a signal to end (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT), or standard
// output's reader is gone. The records reach OUT and the stream as they come (see RecordOutput);
// an unwritable OUT is refused before recording.
int runRecord(std::span<char* const> args, const StandardStreams& streams,
              link::HidController* cable, link::LinkClock* clock) {
    CommandLine line("record",
                     "Logs readings without the window, under its recording policy, into a table "
                     "file written as they come, or as a stream of records on standard output.");
    std::optional<std::string> fileName;
    std::optional<std::string> formatWord;
    std::optional<std::string> streamWord;
    bool quiet = false;
    SourceOptions source;
    RecordOptions options;
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    line.text("--out", fileName, "FILE",
              "The table file: .xls or .txt tab-separated text, .xml an XML datapacket (.csv and "
              ".xlsx are written at the end); - for standard output");
    addFormatOption(line, formatWord, kTableFormats);
    line.text("--stream", streamWord, "csv|jsonl",
              "Print each record on standard output as it is recorded: CSV after a header, or "
              "one JSON object a line");
    addSourceOptions(line, source);
    line.integer("--limit", options.limit, 0, kMaxInt, "N",
                 "The record limit: records 1 to N are kept");
    line.integer("--interval", options.interval, 0, kMaxInt, "S",
                 "Record at most one reading every S seconds");
    line.flag("--no-repeat", options.noRepeat,
              "Skip a reading whose value equals the last recorded one");
    addQuietOption(line, quiet);
    line.footer("The record limit is " +
                std::to_string(recording::recordLimitOf(recording::RecordLimitItem::set10k)) +
                " unless --limit says otherwise, as in the window at start-up.\n"
                "Each record goes to standard error as it comes (on a terminal, one status line).\n"
                "Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the run with everything saved; so does\n"
                "the end of the reader of standard output, with exit status 1.");
    line.parse(args);
    if (!fileName && !streamWord)
        throw UsageError("--out FILE or --stream is required");
    std::optional<StreamFormat> streamFormat;
    if (streamWord) {
        streamFormat = choice<StreamFormat>(
            "--stream", *streamWord, {{"csv", StreamFormat::Csv}, {"jsonl", StreamFormat::Jsonl}},
            "csv or jsonl");
    }
    if (streamFormat && fileName == "-")
        throw UsageError("--stream and --out - would both write to standard output");
    std::optional<Destination> destination;
    files::TableFileFormat format = files::TableFileFormat::Text;
    if (fileName) {
        destination.emplace(*fileName, streams.outBytes);
        format = chooseFormat(kTableFormats, {*fileName, formatWord, streams.outIsTerminal},
                              "the table");
    } else if (formatWord) {
        throw UsageError("--format: names the format of --out, which is not given");
    }
    std::ostream& err = streams.err;
    std::ostream& messages = messagesTo(err, quiet);

    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    link::LinkClock& runClock = clock ? *clock : link::systemClock();
    MeterSource meter(source, cable, runClock);
    link::HidController* const sourceController = &meter.controller();

    HeadlessRecorder recorder(*sourceController, options, err, messages, runClock);
    if (!recorder.connect())
        return 1;
    // A closed reader of standard output or error must not end the run before the table is
    // written: a write to it fails instead.
    const IgnoreBrokenPipe ignoreBrokenPipe;
    // OUT is made before the first record can come, which needs the event loop.
    std::unique_ptr<RecordOutput> output;
    std::unique_ptr<RecordStream> stream;
    try {
        if (destination) {
            output = std::make_unique<RecordOutput>(*destination, format,
                                                    text::TimeTextFormat::regional(),
                                                    text::GetDecimalSeparator());
        }
        if (streamFormat) {
            stream = std::make_unique<RecordStream>(*streamFormat, streams.outBytes,
                                                    text::GetDecimalSeparator());
        }
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        recorder.disconnect();
        return 1;
    }
    recorder.setOutput(output.get());
    recorder.setStream(stream.get());
    TerminalStatus status(messages, !quiet && &err == &std::cerr && canRewriteLine(STDERR_FILENO),
                          runClock);
    recorder.setStatus(&status);
    const bool interrupted = runUntilDone(source, runClock);
    recorder.disconnect();
    recorder.setOutput(nullptr);
    recorder.setStream(nullptr);
    recorder.setStatus(nullptr);
    status.finish();

    messages << recorder.table().size() << " records"
             << (interrupted                     ? " (interrupted)"
                 : recorder.standardOutputLost() ? " (standard output closed)"
                                                 : "")
             << '\n';
    const bool saved = !output || output->finish(recorder.table(), messages, err);
    return saved && !recorder.standardOutputLost() ? 0 : 1;
}

int runRecord(std::span<char* const> args, std::ostream& err, link::HidController* cable,
              link::LinkClock* clock) {
    std::ostringstream out;
    files::StringSink outBytes;
    return runRecord(args, StandardStreams{out, outBytes, err}, cable, clock);
}

}  // namespace irx::cli
