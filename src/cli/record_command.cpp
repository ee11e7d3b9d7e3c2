// irx900-cli record: logs readings without the window, under the window's recording policy,
// and writes each record to the table file as it comes.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <limits>
#include <memory>
#include <ostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/record_output.h"
#include "cli/trace_format.h"
#include "files/regional_settings.h"
#include "files/table_file.h"
#include "link/bridge_feed.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "link/replay_source.h"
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
// session, and the 1000 ms sampling timer. Ends the event loop once the record limit is met.
class HeadlessRecorder final : private decode::FrameTiming, private session::SessionObserver {
  public:
    HeadlessRecorder(link::HidController& source, const RecordOptions& options, std::ostream& err)
        : err_(err), session_(clock_, timing(), files::GetDecimalSeparator()) {
        recording::RecordingPolicy& policy = session_.policy();
        policy.setRepeat(!options.noRepeat);
        if (options.limit)
            policy.setRecordLimit(static_cast<std::int32_t>(*options.limit));
        if (options.interval) {
            policy.setSamplingInterval(true);
            policy.setInitialIntervalText(std::to_string(*options.interval));
        }
        session_.setObserver(this);
        sampInterTime_.setInterval(1000);
        QObject::connect(&sampInterTime_, &QTimer::timeout, [this] {
            session_.policy().SampInterTimeTimer();
            if (output_)
                output_->syncIfDue(err_);
        });
        sampInterTime_.start();
        link_ = std::make_unique<link::HeadlessLink>(
            source,
            [this](const link::InputReport& report) {
                session_.ReadZM40(report.reportId, report.data);
            },
            err);
    }

    ~HeadlessRecorder() override {
        link_.reset();
        session_.setObserver(nullptr);
    }

    bool connect() { return link_->connect(); }
    // Where each record goes as it is recorded, before its progress line is printed.
    void setOutput(RecordOutput* output) { output_ = output; }
    // Releases the cable; a report still in flight is dropped.
    void disconnect() {
        link_->release();
        link_.reset();
    }
    const recording::MeasurementTable& table() const { return session_.table(); }

  private:
    decode::FrameTiming& timing() { return *this; }

    void restartWatchdog() override { link_->Timer2().start(); }
    void paceFrame() override { link_->control().holdAfterFrame(); }

    void frameInterpreted(const session::FrameEvent& event) override {
        if (!event.recordAppended)
            return;
        const recording::MeasurementTable& table = session_.table();
        const recording::RecordView record = table.at(table.size() - 1);
        // Written first: a record whose line was printed is in the file, whatever comes next.
        if (output_)
            output_->append(record, err_);
        err_ << recordLine(record) << '\n';
        const recording::RecordingPolicy& policy = session_.policy();
        if (policy.recordNo() > policy.recordLimit())
            QCoreApplication::quit();
    }

    std::ostream& err_;
    recording::SystemClock clock_;
    session::MeterSession session_;
    QTimer sampInterTime_;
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
int runRecord(std::span<char* const> args, std::ostream& err, link::HidController* cable) {
    Arguments arguments(args);
    const bool demo = arguments.flag("--demo");
    const std::optional<std::string> replay = arguments.value("--replay");
    const std::optional<std::string> fileName = arguments.value("--out");
    RecordOptions options;
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    options.limit = arguments.integer("--limit", 0, kMaxInt);
    options.interval = arguments.integer("--interval", 0, kMaxInt);
    options.noRepeat = arguments.flag("--no-repeat");
    const std::optional<std::int64_t> seconds = arguments.integer("--seconds", 1, 31'536'000);
    arguments.operands(0);
    if (!fileName)
        throw UsageError("record needs --out FILE");
    if (demo && replay)
        throw UsageError("--demo and --replay exclude each other");

    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    std::unique_ptr<link::SimulatedBridge> bridge;
    std::unique_ptr<link::HidapiController> hidapi;
    link::HidController* source = cable;
    if (demo) {
        bridge = std::make_unique<link::SimulatedBridge>(std::make_unique<link::MeterFeed>());
    } else if (replay) {
        bridge =
            std::make_unique<link::SimulatedBridge>(std::make_unique<link::CaptureFeed>(*replay));
    } else if (!source) {
        hidapi = std::make_unique<link::HidapiController>();
        source = hidapi.get();
    }
    if (bridge) {
        source = bridge.get();
        QObject::connect(bridge.get(), &link::SimulatedBridge::feedEnded,
                         QCoreApplication::instance(), &QCoreApplication::quit);
    }

    HeadlessRecorder recorder(*source, options, err);
    if (!recorder.connect())
        return 1;
    // OUT is made before the first record can come, which needs the event loop.
    std::unique_ptr<RecordOutput> output;
    try {
        output = std::make_unique<RecordOutput>(*fileName, files::TimeTextFormat::regional());
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        recorder.disconnect();
        return 1;
    }
    recorder.setOutput(output.get());
    link::QuitOnInterrupt interrupt;
    // A closed reader of standard error must not end the run before the table is written.
    const IgnoreBrokenPipe ignoreBrokenPipe;
    // A timer of this run only: a single-shot one would outlive it in a longer-lived process.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    if (seconds)
        deadline.start(std::chrono::seconds(*seconds));
    QCoreApplication::exec();
    recorder.disconnect();
    recorder.setOutput(nullptr);

    err << recorder.table().size() << " records"
        << (interrupt.interrupted() ? " (interrupted)" : "") << '\n';
    return output->finish(recorder.table(), err) ? 0 : 1;
}

}  // namespace irx::cli
