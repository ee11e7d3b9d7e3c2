#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace irx::link {

// Told by its clock that the time moved other than by itself; always on the GUI thread.
class ClockAlarm {
  public:
    virtual ~ClockAlarm() = default;
    virtual void clockMoved() = 0;
};

// The monotonic time the link paces itself by: the simulated cable's feed and waits, the
// reader's pause after a frame, and the timers of the link and the commands. The program runs on
// systemClock(); a test puts in a clock whose time it moves, so that a run of many seconds does
// not wait for them.
class LinkClock {
  public:
    using duration = std::chrono::steady_clock::duration;
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~LinkClock() = default;

    virtual time_point now() const = 0;

    // Blocks on `changed`, whose mutex `lock` holds, until it is notified or this clock reaches
    // `until`; may return early, so the caller checks again.
    virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                           time_point until) = 0;

    // Whether the time can move other than with the wall clock; timers on such a clock take
    // their deadlines from it instead of from the event loop alone.
    virtual bool movesOnItsOwn() const { return false; }
    // A timer's next deadline on this clock (nothing once it is stopped); GUI thread only.
    virtual void setAlarm(ClockAlarm& /*alarm*/, std::optional<time_point> /*due*/) {}
    // A thread that waits through waitUntil starts, and ends.
    virtual void threadStarting() {}
    virtual void threadEnded() {}
};

// The PC's steady clock.
LinkClock& systemClock();

// Waits on `changed` until `done()` holds or `pause` has passed on `clock`; returns done().
template <typename Done>
bool waitFor(LinkClock& clock, std::unique_lock<std::mutex>& lock,
             std::condition_variable& changed, LinkClock::duration pause, Done done) {
    const LinkClock::time_point until = clock.now() + pause;
    while (!done()) {
        if (clock.now() >= until)
            return false;
        clock.waitUntil(lock, changed, until);
    }
    return true;
}

}  // namespace irx::link
