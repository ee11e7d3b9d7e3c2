#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <vector>

namespace irx::link {
class HidController;
class LinkClock;
}  // namespace irx::link

namespace irx::history {
struct Asset;
struct StoredTest;
}  // namespace irx::history

namespace irx::cli {

struct StandardStreams;

// Each subcommand takes its own arguments (without the subcommand's name) and returns the
// process's exit status; usage and input errors throw.
int runDecode(std::span<char* const> args, std::istream& stdIn, std::ostream& out);
int runSimulate(std::span<char* const> args, std::ostream& out);
// Writes OUT in the format --format names or its extension selects; `-` is standard output.
int runConvert(std::span<char* const> args, const StandardStreams& streams);
// Lists the HID devices and says whether the meter cable can be used; 0 when it can.
int runDevices(std::span<char* const> args, std::ostream& out);
// Writes the cable's raw reports as a capture; `cable` replaces the PC's devices in tests, and
// `clock` (the system's when null) the time the run is paced and timed by.
int runCapture(std::span<char* const> args, std::ostream& out, std::ostream& err,
               link::HidController* cable = nullptr, link::LinkClock* clock = nullptr);
// Logs readings headless under the recording policy and writes the table at the end or on
// Ctrl-C, and with --stream each record on standard output; progress goes to standard error.
// `cable` and `clock` as for runCapture.
int runRecord(std::span<char* const> args, const StandardStreams& streams,
              link::HidController* cable = nullptr, link::LinkClock* clock = nullptr);
// The same for a run that has no use for standard output: what would go there is dropped.
int runRecord(std::span<char* const> args, std::ostream& err, link::HidController* cable = nullptr,
              link::LinkClock* clock = nullptr);
// Renders a saved table file as the data report, in the format --format names or OUT's
// extension selects.
int runReport(std::span<char* const> args, const StandardStreams& streams);
// Draws one page of a saved table file's trend chart as PNG, SVG or BMP, as --format or OUT's
// extension says.
int runChart(std::span<char* const> args, const StandardStreams& streams);
// Finds the insulation tests of a saved table file and prints their figures and verdicts.
int runTests(std::span<char* const> args, std::ostream& out);

// Draws an asset's history (Store::testsOf's tests) as a PDF at the path; throws on failure.
using HistoryPdfWriter = std::function<void(
    const history::Asset&, const std::vector<history::StoredTest>&, const std::filesystem::path&)>;
// Files a table file's tests under an asset in the history store, lists the filed tests and
// exports an asset's history (history add, list, export). The list goes to `out`, what was filed
// or written to `err`. `pdf` draws the .pdf of an export; without one (a program built without
// Qt) a .pdf is refused.
int runHistory(std::span<char* const> args, std::ostream& out, std::ostream& err,
               const HistoryPdfWriter& pdf = {});
// The history's one-page PDF record, drawn by the report library with an offscreen Qt
// application; only in a program built with the window (IRX_CLI_REPORT).
HistoryPdfWriter historyRecordPdfWriter();

}  // namespace irx::cli
