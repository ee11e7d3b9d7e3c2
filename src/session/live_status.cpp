#include "session/live_status.h"

#include <algorithm>

#include "recording/measurement_table.h"
#include "recording/recording_policy.h"

namespace irx::session {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

constexpr std::int32_t kMsPerDay = 24 * 3600 * 1000;

std::string twoDigits(std::int32_t n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

RecordingSnapshot snapshotOf(const recording::RecordingPolicy& policy,
                             const recording::MeasurementTable& table, std::size_t unsaved) {
    return {
        .records = table.size(),
        .nextNo = policy.recordNo(),
        .limit = policy.recordLimit(),
        .samplingInterval = policy.samplingInterval(),
        .countdown = policy.sampleCountdown(),
        .unsaved = unsaved,
    };
}

std::string groupedCount(std::int64_t n) {
    // Built from the digits directly: the C library's grouping would follow the locale.
    const bool negative = n < 0;
    auto rest = negative ? -static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed += ' ';
        reversed += static_cast<char>('0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest > 0);
    if (negative)
        reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

std::string timeOfDayText(std::int32_t msOfDay) {
    const std::int32_t seconds = std::clamp(msOfDay, 0, kMsPerDay - 1) / 1000;
    return twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60) + ':' +
           twoDigits(seconds % 60);
}

void LiveStatus::setAttached(bool attached) {
    // A new connection waits for frames of its own, and its rate counts only those: the last
    // connection's frames say nothing about it.
    if (attached && !attached_) {
        frameSinceAttach_ = false;
        recentFrames_.clear();
    }
    attached_ = attached;
}

void LiveStatus::frameInterpreted(std::int32_t msOfDay) {
    const auto now = clock_.now();
    lastFrame_ = now;
    lastFrameMsOfDay_ = msOfDay;
    frameSinceAttach_ = true;
    recentFrames_.push_back(now);
    while (recentFrames_.size() > kRateFrames || now - recentFrames_.front() >= kRateWindow)
        recentFrames_.pop_front();
}

Liveness LiveStatus::liveness() const {
    if (!cablePresent_)
        return Liveness::NoCable;
    if (!attached_)
        return Liveness::NotConnected;
    if (!frameSinceAttach_)
        return Liveness::Waiting;
    return clock_.now() - *lastFrame_ >= kStaleAfter ? Liveness::Stale : Liveness::Live;
}

bool LiveStatus::replicaStale() const {
    if (!lastFrame_)
        return false;
    return !attached_ || clock_.now() - *lastFrame_ >= kStaleAfter;
}

std::optional<std::int64_t> LiveStatus::frameRateTenths() const {
    const auto now = clock_.now();
    const auto first = std::find_if(recentFrames_.begin(), recentFrames_.end(),
                                    [&](auto t) { return now - t < kRateWindow; });
    const auto count = std::distance(first, recentFrames_.end());
    if (count < 2)
        return std::nullopt;
    // Intervals between the frames over the time they span: steady frames give their exact rate,
    // however the window happens to cut them.
    const std::int64_t spanMs = duration_cast<milliseconds>(recentFrames_.back() - *first).count();
    if (spanMs <= 0)
        return std::nullopt;
    const std::int64_t intervals = count - 1;
    return (intervals * 20000 + spanMs) / (2 * spanMs);  // rounded to the nearest tenth
}

StatusTexts LiveStatus::texts() const {
    // The running test is the session's to say.
    return {linkText(), recordsText(), intervalText(), unsavedText(), {}};
}

std::string LiveStatus::linkText() const {
    switch (liveness()) {
        case Liveness::NoCable:
            return "No cable";
        case Liveness::NotConnected:
            return "Not connected";
        case Liveness::Waiting:
            return "Connected, waiting for frames";
        case Liveness::Live: {
            const std::optional<std::int64_t> tenths = frameRateTenths();
            if (!tenths)
                return "Live";
            return "Live, " + std::to_string(*tenths / 10) + '.' + std::to_string(*tenths % 10) +
                   " frames/s";
        }
        case Liveness::Stale:
            return "No frames since " + timeOfDayText(lastFrameMsOfDay_);
    }
    return {};
}

std::string LiveStatus::recordsText() const {
    const auto records = static_cast<std::int64_t>(recording_.records);
    // The limit is compared with record numbers. While they count the table's rows, the count
    // stands for them; after a restore or a text Open they part, and the line names the number.
    if (records == static_cast<std::int64_t>(recording_.nextNo) - 1) {
        std::string text = groupedCount(records) + " of " + groupedCount(recording_.limit);
        if (limitReached())
            text += ", limit reached";
        return text;
    }
    return groupedCount(records) + (records == 1 ? " record" : " records") + ", next No. " +
           groupedCount(recording_.nextNo) + ", limit " + groupedCount(recording_.limit) +
           (limitReached() ? " reached" : "");
}

std::string LiveStatus::intervalText() const {
    if (!recording_.samplingInterval)
        return {};
    if (recording_.countdown > 0)
        return "Next sample in " + groupedCount(recording_.countdown) + " s";
    // The policy waits for a countdown that is not 0, and the timer only counts positive ones down.
    if (recording_.countdown < 0)
        return "Sampling held: interval below 0";
    return "Next sample due";
}

std::string LiveStatus::unsavedText() const {
    if (recording_.unsaved == 0)
        return {};
    return groupedCount(static_cast<std::int64_t>(recording_.unsaved)) + " unsaved";
}

}  // namespace irx::session
