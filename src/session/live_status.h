#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "link/link_clock.h"

namespace irx::recording {
class MeasurementTable;
class RecordingPolicy;
}  // namespace irx::recording

namespace irx::session {

// A reading on the replica older than this is no longer taken for live. The meter sends about
// two frames a second, and the watchdog gives up on the link after one silent second.
inline constexpr std::chrono::seconds kStaleAfter{3};
// The frame rate is measured over the frames of this last stretch.
inline constexpr std::chrono::seconds kRateWindow{5};
// The rate never needs more frames than this; a flood of frames cannot grow the history.
inline constexpr std::size_t kRateFrames = 256;

// How the link looks to the user, in the order the checks are made.
enum class Liveness : std::uint8_t {
    NoCable,       // no meter cable in the device list
    NotConnected,  // a cable, but the connect panel reads "Connect"
    Waiting,       // connected, no frame since
    Live,          // the last frame is recent
    Stale,         // connected, frames have stopped
};

// What the recording side stands at, as the status line reports it.
struct RecordingSnapshot {
    std::size_t records = 0;     // records in the table
    std::int32_t nextNo = 1;     // the number the next record would get
    std::int32_t limit = 10000;  // the highest number that may be appended
    bool samplingInterval = false;
    std::int32_t countdown = 0;  // seconds before the next record may be appended
    std::size_t unsaved = 0;     // records never saved

    bool operator==(const RecordingSnapshot&) const = default;
};

RecordingSnapshot snapshotOf(const recording::RecordingPolicy& policy,
                             const recording::MeasurementTable& table, std::size_t unsaved);

// The texts of the status line's fields, UTF-8. An empty text is a field with nothing to say.
struct StatusTexts {
    std::string link;
    std::string records;
    std::string interval;
    std::string unsaved;
    std::string test;  // the running insulation test and its figures so far

    bool operator==(const StatusTexts&) const = default;
};

// 1234567 as "1 234 567": groups of three with a blank, whatever the locale says.
std::string groupedCount(std::int64_t n);
// A time of day as "HH:MM:SS" on a 24-hour clock.
std::string timeOfDayText(std::int32_t msOfDay);

// Keeps what the status line needs to know about the link and the recording, and says it in
// words. It is fed events and asked at any moment; the answers depend on the clock's now.
class LiveStatus {
  public:
    // Ages and rates are measured on the link's clock, the one its frames arrive by.
    explicit LiveStatus(const link::LinkClock& clock) : clock_(clock) {}

    // Attached while the connect panel reads "Disconnect": the watchdog's own releases while
    // frames stay away do not count, the user still expects frames.
    void setAttached(bool attached);
    void setCablePresent(bool present) { cablePresent_ = present; }
    // A frame reached the replica at this local time of day.
    void frameInterpreted(std::int32_t msOfDay);
    void setRecording(const RecordingSnapshot& recording) { recording_ = recording; }

    Liveness liveness() const;
    // The replica shows a reading that is not current: frames stopped while connected, or the
    // link was released. A replica that never got a frame shows its start-up picture and is not.
    bool replicaStale() const;
    // Frames a second over the last kRateWindow, in tenths; none before two frames span time.
    std::optional<std::int64_t> frameRateTenths() const;
    bool limitReached() const { return recording_.limit < recording_.nextNo; }

    StatusTexts texts() const;

  private:
    std::string linkText() const;
    std::string recordsText() const;
    std::string intervalText() const;
    std::string unsavedText() const;

    const link::LinkClock& clock_;
    bool attached_ = false;
    bool cablePresent_ = false;
    bool frameSinceAttach_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    std::int32_t lastFrameMsOfDay_ = 0;
    std::deque<std::chrono::steady_clock::time_point> recentFrames_;
    RecordingSnapshot recording_;
};

}  // namespace irx::session
