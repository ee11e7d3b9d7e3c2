#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_line.h"

namespace irx::link {
class HidController;
class LinkClock;
class HidapiController;
class SimulatedBridge;
}  // namespace irx::link

namespace irx::cli {

// Where `capture` and `record` take their reports from, and for how long.
struct SourceOptions {
    bool demo = false;                    // the simulated meter
    std::optional<std::string> replay;    // a capture file, played at the cable's pace
    std::optional<std::int64_t> seconds;  // stop after this long
};

// --demo, --replay FILE and --seconds N, the same for every command that reads the meter.
void addSourceOptions(CommandLine& line, SourceOptions& options);

// The source chosen: the simulated meter, a capture played, or the cable (`cable`, or the PC's
// hidapi devices when null). A played capture or the simulated session ends the event loop when
// it is over. The simulated sources run on `clock`. Needs the Qt application of the run to exist.
class MeterSource {
  public:
    MeterSource(const SourceOptions& options, link::HidController* cable, link::LinkClock& clock);
    ~MeterSource();
    MeterSource(const MeterSource&) = delete;
    MeterSource& operator=(const MeterSource&) = delete;

    link::HidController& controller() { return *controller_; }

  private:
    std::unique_ptr<link::SimulatedBridge> bridge_;
    std::unique_ptr<link::HidapiController> hidapi_;
    link::HidController* controller_ = nullptr;
};

// Runs the event loop until it is quit, --seconds have passed on `clock` or a signal asks the run
// to end (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT). True when a signal ended it.
bool runUntilDone(const SourceOptions& options, link::LinkClock& clock);

}  // namespace irx::cli
