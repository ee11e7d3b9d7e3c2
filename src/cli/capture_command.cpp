// irx900-cli capture: the cable's raw input reports into a capture file.

#include <QCoreApplication>
#include <cerrno>
#include <fstream>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/meter_source.h"
#include "cli/standard_streams.h"
#include "link/capture_file.h"
#include "link/headless_link.h"
#include "link/hidapi_controller.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::cli {

// Connects to the meter (the cable: `cable`, or the hidapi one when null; or --demo/--replay)
// and writes every report it delivers until --seconds have passed, a played capture ends, or
// Ctrl-C. Nothing is interpreted, so the watchdog never runs and no report is held back.
int runCapture(std::span<char* const> args, std::ostream& out, std::ostream& err,
               link::HidController* cable, link::LinkClock* clock) {
    link::LinkClock& runClock = clock ? *clock : link::systemClock();
    CommandLine line(
        "capture",
        text::translate("irx::cli",
                        "Writes the meter cable's raw input reports as a capture file, for "
                        "--replay."));
    std::optional<std::string> fileName;
    SourceOptions source;
    line.text("--out", fileName, "FILE",
              text::translate("irx::cli", "The capture file (standard output when absent or -)"));
    addSourceOptions(line, source);
    bool quiet = false;
    addQuietOption(line, quiet);
    line.parse(args);
    if (fileName == "-")
        fileName.reset();

    const std::unique_ptr<QCoreApplication> application = link::ensureCoreApplication();
    MeterSource meter(source, cable, runClock);

    // Reports come only from the event loop, so the file can wait until the link is up.
    std::ostream* sink = nullptr;
    std::size_t reports = 0;
    auto headless = std::make_unique<link::HeadlessLink>(
        meter.controller(),
        [&](const link::InputReport& report) {
            link::writeCaptureLine(*sink, report);
            ++reports;
            // Raw reports only: no frame is interpreted, so none restarts the watchdog or waits.
            return link::ReportHandled{};
        },
        err, runClock);
    if (!headless->connect())
        return 1;

    std::ofstream file;
    if (fileName) {
        file.open(*fileName, std::ios::binary | std::ios::trunc);
        if (!file) {
            const int error = errno;
            headless->release();
            err << text::fillIn(text::translate("irx::cli", "cannot create %1: %2"),
                                {*fileName, text::systemErrorText(error)})
                << '\n';
            return 1;
        }
    }
    sink = fileName ? &file : &out;
    *sink << "# Captured from the meter cable: one input report a line, report ID first.\n";

    const bool interrupted = runUntilDone(source, runClock);
    headless->release();
    headless.reset();

    sink->flush();
    if (!*sink) {
        err << text::translate("irx::cli", "could not write the capture") << '\n';
        return 1;
    }
    messagesTo(err, quiet) << text::fillIn(
                                  interrupted ? text::translate("irx::cli",
                                                                "%1 reports captured (interrupted)")
                                              : text::translate("irx::cli", "%1 reports captured"),
                                  {std::to_string(reports)})
                           << '\n';
    return 0;
}

}  // namespace irx::cli
