#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "link/link_clock.h"

namespace irx::test {

// A link clock whose time only the test moves, for what reads ages off it (the status line).
// It does not move on its own, so timers on it keep the wall clock's pace; a wait on it lasts
// the wall time up to its deadline.
struct ManualClock final : link::LinkClock {
    time_point t{std::chrono::hours(100)};

    time_point now() const override { return t; }
    void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                   time_point until) override {
        changed.wait_for(lock, until - t);
    }
};

}  // namespace irx::test
