/*
 * Replays a capture through a meter session and prints the table that results. Reports are fed in
 * one at a time; trace lines appear as frames complete, while the records are printed from the
 * session's table after the capture has ended. A capture that yields no records prints none and
 * still returns 0.
 */
#include <cerrno>
#include <fstream>
#include <iostream>
#include <limits>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_streams.h"
#include "cli/trace_format.h"
#include "link/capture_file.h"
#include "session/meter_session.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::cli {

int runDecode(std::span<char* const> args, std::istream& stdIn, std::ostream& out) {
    CommandLine line(
        "decode", text::translate(
                      "irx::cli",
                      "Runs a capture through reassembly, interpretation and the recording policy "
                      "with the window's start-up settings, and prints one line per record."));
    bool trace = false;
    bool noRepeat = false;
    std::optional<std::string> decimalSep;
    std::optional<std::int64_t> limit;
    std::vector<std::string> files;
    line.flag("--trace", trace,
              text::translate("irx::cli", "Print one line per frame before the records"));
    line.flag("--no-repeat", noRepeat,
              text::translate("irx::cli", "Record a run of equal values once"));
    line.text("--decimal-sep", decimalSep, "S",
              text::translate("irx::cli",
                              "The decimal separator of the values (the locale's by default)"));
    line.integer("--limit", limit, 0, std::numeric_limits<std::int32_t>::max(), "N",
                 text::translate("irx::cli", "The record limit (10000 by default)"));
    line.operands(files, 0, {"FILE"},
                  {text::translate("irx::cli", "The capture; standard input when absent or -")});
    bool quiet = false;  // accepted with every command; this one prints only data and errors
    addQuietOption(line, quiet);
    line.parse(args);

    std::ifstream file;
    // The operand is optional, so the emptiness test must come before files[0] is read.
    if (!files.empty() && files[0] != "-") {
        file.open(files[0], std::ios::binary);
        if (!file) {
            // errno is read before the message is put together, as later calls may overwrite it.
            const std::string reason = text::systemErrorText(errno);
            throw std::runtime_error(text::fillIn(text::translate("irx::cli", "cannot open %1: %2"),
                                                  {files[0], reason}));
        }
    }
    // A named file that failed to open has already thrown, so a closed file here means that
    // standard input was chosen.
    std::istream& in = file.is_open() ? file : stdIn;

    recording::SystemClock clock;
    session::MeterSession session(
        clock, decimalSep ? text::utf8ToGbk(*decimalSep) : text::GetDecimalSeparator());
    // The policy is set before the first report goes in, so the whole capture is recorded under
    // the same rules.
    session.policy().setRepeat(!noRepeat);
    // Without --limit the policy keeps its own limit. The option's range ends at the 32-bit
    // maximum, so the cast loses nothing.
    if (limit)
        session.policy().setRecordLimit(static_cast<std::int32_t>(*limit));

    link::CaptureReader reader(in);
    while (const std::optional<link::InputReport> report = reader.next()) {
        // A report need not complete a frame, so there can be fewer trace lines than reports. Each
        // is written before the next report is read, while the session still stands as that frame
        // left it.
        const session::ReportStep step = session.ReadZM40(*report);
        if (trace && step.frameDelivered)
            out << traceLine(step, session) << '\n';
    }

    const recording::MeasurementTable& table = session.table();
    for (std::size_t row = 0; row < table.size(); ++row)
        out << recordLine(table.at(row)) << '\n';
    return 0;
}

}  // namespace irx::cli
