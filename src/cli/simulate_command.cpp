/*
 * Writes the simulated meter's reports as capture text, with a heading of # lines in front. The
 * command line is parsed first, since the frame count depends on it; the meter is then asked for
 * one frame after another and its reports go straight to the output.
 */
#include <cmath>
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "link/capture_file.h"
#include "link/simulated_meter.h"
#include "text/translation.h"

namespace irx::cli {

// Writes the simulated meter's session as a capture: what the cable would deliver.
int runSimulate(std::span<char* const> args, std::ostream& out) {
    CommandLine line(
        "simulate",
        text::translate("irx::cli",
                        "Writes the simulated meter's session as a capture to standard output."));
    std::optional<std::int64_t> seconds;
    line.integer("--seconds", seconds, 1, 86400, "N",
                 text::translate("irx::cli",
                                 "Play N seconds of the session (the whole session by default)"));
    bool quiet = false;  // accepted with every command; this one prints only data and errors
    addQuietOption(line, quiet);
    line.parse(args);
    link::SimulatedMeter meter;

    // Seconds become the nearest whole number of frames, so the played time is within half a frame
    // period of N. Without --seconds the meter's own frame count sets the length.
    const std::int64_t frames =
        seconds ? static_cast<std::int64_t>(std::llround(static_cast<double>(*seconds) /
                                                         link::SimulatedMeter::kFramePeriodSeconds))
                : meter.frameCount();
    out << "# Simulated meter session: " << frames << " frames, one every "
        << link::SimulatedMeter::kFramePeriodSeconds * 1000 << " ms.\n"
        << "# One input report a line: report ID, then the data bytes (count byte first).\n";
    // Frames count from 0, and nothing in this loop waits for the frame period.
    for (std::int64_t n = 0; n < frames; ++n) {
        for (const link::InputReport& report : meter.reportsForFrame(n)) {
            link::writeCaptureLine(out, report);
        }
    }
    return 0;
}

}  // namespace irx::cli
