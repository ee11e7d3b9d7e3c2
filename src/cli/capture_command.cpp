// irx900-cli capture: the cable's raw input reports into a capture file.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "link/capture_file.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"

namespace irx::cli {

// Connects to the cable (`cable`, or the hidapi one when null) and writes every report it
// delivers until --seconds have passed or Ctrl-C. Nothing is interpreted, so the watchdog never
// runs and no report is held back.
int runCapture(std::span<char* const> args, std::ostream& out, std::ostream& err,
               link::HidController* cable) {
    Arguments arguments(args);
    const std::optional<std::string> fileName = arguments.value("--out");
    const std::optional<std::int64_t> seconds = arguments.integer("--seconds", 1, 31'536'000);
    arguments.operands(0);

    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    std::unique_ptr<link::HidapiController> hidapi;
    if (!cable) {
        hidapi = std::make_unique<link::HidapiController>();
        cable = hidapi.get();
    }

    // Reports come only from the event loop, so the file can wait until the link is up.
    std::ostream* sink = nullptr;
    std::size_t reports = 0;
    auto headless = std::make_unique<link::HeadlessLink>(
        *cable,
        [&](const link::InputReport& report) {
            link::writeCaptureLine(*sink, report);
            ++reports;
        },
        err);
    if (!headless->connect())
        return 1;

    std::ofstream file;
    if (fileName) {
        file.open(*fileName, std::ios::binary | std::ios::trunc);
        if (!file)
            throw std::runtime_error("cannot open " + *fileName);
    }
    sink = fileName ? &file : &out;
    *sink << "# Captured from the meter cable: one input report a line, report ID first.\n";

    link::QuitOnInterrupt interrupt;
    // A timer of this run only: a single-shot one would outlive it in a longer-lived process.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    if (seconds)
        deadline.start(std::chrono::seconds(*seconds));
    QCoreApplication::exec();
    headless->release();
    headless.reset();

    sink->flush();
    if (!*sink) {
        err << "could not write the capture\n";
        return 2;
    }
    err << reports << " reports captured" << (interrupt.interrupted() ? " (interrupted)" : "")
        << '\n';
    return 0;
}

}  // namespace irx::cli
