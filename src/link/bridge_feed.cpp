/*
 * Paces input reports from a simulated meter or a capture. nextDue() gives the next report's time
 * and prepares it, and take() hands it over and moves on, so call them in turn: a new MeterFeed
 * has nothing to take before nextDue().
 */
#include "link/bridge_feed.h"

#include <algorithm>
#include <iostream>

#include "link/capture_input.h"

namespace irx::link {

MeterFeed::MeterFeed(std::chrono::milliseconds reportInterval)
    : reportInterval_(reportInterval),
      framePeriod_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(SimulatedMeter::kFramePeriodSeconds))) {}

std::optional<MeterFeed::Clock::time_point> MeterFeed::nextDue(Clock::time_point now) {
    if (!start_)
        start_ = now;
    if (next_ >= reports_.size()) {
        const std::int64_t byClock = (now - *start_) / framePeriod_;
        // Moves on at least one frame, but skips those missed: after frame 4, a reader returning 9
        // periods from the start gets frame 9, while an early one gets frame 5 with a due time
        // still ahead.
        frame_ = std::max(frame_ + 1, byClock);
        reports_ = meter_.reportsForFrame(frame_);
        next_ = 0;
    }
    return *start_ + frame_ * framePeriod_ + static_cast<std::int64_t>(next_) * reportInterval_;
}

InputReport MeterFeed::take(Clock::time_point /*now*/) {
    return reports_.at(next_++);
}

CaptureFeed::CaptureFeed(std::vector<InputReport> reports, std::chrono::milliseconds reportInterval)
    : reports_(std::move(reports)), reportInterval_(reportInterval) {}

// The reader works on *file_, so file_ must stay declared before reader_.
CaptureFeed::CaptureFeed(const std::string& path, std::chrono::milliseconds reportInterval)
    : file_(openCheckedCapture(path, std::cin)),
      reader_(std::make_unique<CaptureReader>(*file_)),
      reportInterval_(reportInterval) {
    readAhead();
}

CaptureFeed::~CaptureFeed() = default;

void CaptureFeed::readAhead() {
    try {
        ahead_ = reader_->next();
    } catch (const CaptureError&) {
        // Checked when the feed was made; a file changed since then ends the replay there.
        ahead_.reset();
    }
}

std::optional<CaptureFeed::Clock::time_point> CaptureFeed::nextDue(Clock::time_point now) {
    if (reader_ ? !ahead_ : next_ >= reports_.size())
        return std::nullopt;
    if (!due_)
        due_ = now;
    return *due_;
}

InputReport CaptureFeed::take(Clock::time_point now) {
    // Counted from this take, so a late reader delays the remaining reports instead of losing
    // them.
    due_ = now + reportInterval_;
    if (!reader_)
        return reports_.at(next_++);
    InputReport report = std::move(ahead_.value());
    readAhead();
    return report;
}

}  // namespace irx::link
