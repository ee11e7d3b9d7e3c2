/*
 * Implements the link's clock on the standard steady clock, with one shared instance that
 * systemClock() builds on its first call and returns by reference.
 */
#include "link/link_clock.h"

namespace irx::link {
namespace {

class SystemClock final : public LinkClock {
  public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                   time_point until) override {
        changed.wait_until(lock, until);
    }
};

}  // namespace

LinkClock& systemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace irx::link
