#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/capture_file.h"
#include "link/input_report.h"
#include "link/link_clock.h"
#include "link/simulated_meter.h"

namespace irx::link {

// What the simulated cable receives from its meter: input reports, each due at a moment.
class BridgeFeed {
  public:
    // Times are the simulated cable's clock's.
    using Clock = LinkClock;

    // Most cables deliver a report every few milliseconds while the meter sends.
    static constexpr std::chrono::milliseconds kReportInterval{8};

    virtual ~BridgeFeed() = default;

    // When the next report is due (possibly already past), or nothing once the feed has run out.
    virtual std::optional<Clock::time_point> nextDue(Clock::time_point now) = 0;
    // Takes the report that nextDue() announced.
    virtual InputReport take(Clock::time_point now) = 0;
};

// The simulated meter, sending a frame every SimulatedMeter::kFramePeriodSeconds from the first
// moment it is asked. Frames that nobody read while they were due are gone, as they would be on
// a cable: a reader that comes back late gets the frame the meter is sending now.
class MeterFeed final : public BridgeFeed {
  public:
    explicit MeterFeed(std::chrono::milliseconds reportInterval = kReportInterval);

    std::optional<Clock::time_point> nextDue(Clock::time_point now) override;
    InputReport take(Clock::time_point now) override;

    // The number of the frame whose reports are being sent (from 0), -1 before the first.
    std::int64_t frame() const { return frame_; }

  private:
    SimulatedMeter meter_;
    Clock::duration reportInterval_;
    Clock::duration framePeriod_;
    std::optional<Clock::time_point> start_;
    std::int64_t frame_ = -1;
    std::vector<InputReport> reports_;
    std::size_t next_ = 0;
};

// A capture's reports, one every report interval from the first read on, then nothing more.
// Either held in memory, or read from a file as they are played, so that a capture of any length
// costs the memory of one report.
class CaptureFeed final : public BridgeFeed {
  public:
    explicit CaptureFeed(std::vector<InputReport> reports,
                         std::chrono::milliseconds reportInterval = kReportInterval);
    // Checks every line of the capture file first (throws std::runtime_error naming the file and
    // the line), then plays it from the file; "-" is standard input (see openCheckedCapture).
    explicit CaptureFeed(const std::string& path,
                         std::chrono::milliseconds reportInterval = kReportInterval);
    ~CaptureFeed() override;

    std::optional<Clock::time_point> nextDue(Clock::time_point now) override;
    InputReport take(Clock::time_point now) override;

  private:
    void readAhead();

    std::vector<InputReport> reports_;
    std::size_t next_ = 0;
    std::unique_ptr<std::istream> file_;
    std::unique_ptr<CaptureReader> reader_;
    std::optional<InputReport> ahead_;  // the file's next report
    Clock::duration reportInterval_;
    std::optional<Clock::time_point> due_;
};

}  // namespace irx::link
