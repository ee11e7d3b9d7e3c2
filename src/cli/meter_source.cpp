/*
 * Chooses where meter readings come from and runs the Qt event loop until the run is over. The
 * constructor of MeterSource sets up one controller, simulated or real, and runUntilDone then
 * waits in the loop. Both ends of a run, the feed's and the deadline's, call quit on the
 * application object, so it must exist before either is used.
 */
#include "cli/meter_source.h"

#include <QCoreApplication>
#include <chrono>

#include "link/bridge_feed.h"
#include "link/clock_timer.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"
#include "text/translation.h"

namespace irx::cli {

void addSourceOptions(CommandLine& line, SourceOptions& options) {
    line.flag("--demo", options.demo,
              text::translate("irx::cli", "Read the simulated meter instead of the cable"));
    line.text(
        "--replay", options.replay, "FILE",
        text::translate("irx::cli",
                        "Play a capture file (standard input for -) at the cable's pace instead of "
                        "reading the cable"));
    line.integer("--seconds", options.seconds, 1, 31'536'000, "N",
                 text::translate("irx::cli", "Stop after N seconds"));
}

MeterSource::MeterSource(const SourceOptions& options, link::HidController* cable,
                         link::LinkClock& clock) {
    if (options.demo && options.replay)
        throw UsageError(text::translate("irx::cli", "--demo and --replay exclude each other"));
    if (options.demo) {
        bridge_ =
            std::make_unique<link::SimulatedBridge>(std::make_unique<link::MeterFeed>(), clock);
    } else if (options.replay) {
        bridge_ = std::make_unique<link::SimulatedBridge>(
            std::make_unique<link::CaptureFeed>(*options.replay), clock);
    }
    // controller_ only points at the source in use: bridge_ or hidapi_ owns it, while a cable
    // passed in stays the caller's and must outlive this object.
    if (bridge_) {
        controller_ = bridge_.get();
        QObject::connect(bridge_.get(), &link::SimulatedBridge::feedEnded,
                         QCoreApplication::instance(), &QCoreApplication::quit);
    } else if (cable) {
        controller_ = cable;
    } else {
        hidapi_ = std::make_unique<link::HidapiController>();
        controller_ = hidapi_.get();
    }
}

MeterSource::~MeterSource() = default;

bool runUntilDone(const SourceOptions& options, link::LinkClock& clock) {
    // Kept alive across the event loop, since it is asked afterwards whether a signal ended the
    // run.
    link::QuitOnInterrupt interrupt;
    // A timer of this run only: a single-shot one would outlive it in a longer-lived process.
    link::ClockTimer deadline(clock);
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &link::ClockTimer::timeout, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    // Without --seconds the timer is never started, and the loop waits for the feed's end, a
    // signal or another quit.
    if (options.seconds)
        deadline.start(std::chrono::seconds(*options.seconds));
    QCoreApplication::exec();
    return interrupt.interrupted();
}

}  // namespace irx::cli
