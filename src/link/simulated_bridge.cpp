/*
 * Plays the cable in memory, with one state block held by shared_ptr and used by the bridge and
 * the devices checked out from it. A device's read() runs on the reading thread and takes reports
 * from the feed as they come due, while the bridge's setters change plug, error and access flags
 * under the same mutex. Plug changes and the end of the feed reach listeners through queued calls,
 * so they arrive from the event loop and not inside the call that caused them.
 */
#include "link/simulated_bridge.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "text/system_error_text.h"

namespace irx::link {

struct SimulatedBridgeState {
    explicit SimulatedBridgeState(LinkClock& c) : clock(c) {}

    LinkClock& clock;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::unique_ptr<BridgeFeed> feed;
    bool plugged = true;
    std::uint64_t plugNumber = 0;  // counts unplugs; devices of an earlier plug are dead
    bool readsFail = false;
    bool accessDenied = false;
    // Never reset, so the end is announced once per bridge, even when a later device goes on
    // reading the exhausted feed.
    bool endAnnounced = false;
    std::function<void()> onFeedEnded;  // called on the reading thread, under the mutex
    std::vector<std::vector<std::uint8_t>> features;
    std::size_t reportsSent = 0;
};

namespace {

using State = SimulatedBridgeState;

class SimulatedDevice final : public HidDevice, private ReportSource {
  public:
    SimulatedDevice(std::shared_ptr<State> state, std::uint64_t plugNumber,
                    std::shared_ptr<NoticeTarget> notices)
        : state_(std::move(state)),
          plugNumber_(plugNumber),
          info_(SimulatedBridge::deviceInfo()),
          reader_(*this, readErrorNotice(std::move(notices), info_), state_->clock) {}

    const HidDeviceInfo& info() const override { return info_; }

    bool hasReadWriteAccess() override {
        std::lock_guard lock(state_->mutex);
        return present() && !state_->accessDenied;
    }

    void setDataHandler(DataHandler handler) override {
        // An empty handler skips the access check, so a handler can still be cleared after an
        // unplug; a real one is dropped silently when access is missing.
        if (handler && !hasReadWriteAccess())
            return;
        reader_.setDataHandler(std::move(handler));
    }

    bool setFeature(std::span<const std::uint8_t> buffer) override {
        std::lock_guard lock(state_->mutex);
        if (!present() || state_->accessDenied)
            return false;
        state_->features.emplace_back(buffer.begin(), buffer.end());
        return true;
    }

    void holdReading(std::chrono::milliseconds pause) override { reader_.hold(pause); }

  private:
    // The caller must hold the mutex, which is not recursive. A device checked out at plug number
    // 0 stays absent after an unplug and replug, because the number is then 1.
    bool present() const { return state_->plugged && state_->plugNumber == plugNumber_; }

    ReadResult read(std::chrono::milliseconds timeout) override {
        using Clock = BridgeFeed::Clock;
        LinkClock& clock = state_->clock;
        std::unique_lock lock(state_->mutex);
        const Clock::time_point deadline = clock.now() + timeout;
        // With a 50 ms timeout, a report due in 20 ms is waited for and taken; one due in 500 ms
        // gives Nothing at 50 ms. Each pass checks everything afresh, since any wake may come from
        // a state change.
        for (;;) {
            // Both failures are tested before the feed, so a report that is due stays there; a
            // missing device wins over failing reads.
            if (!present())
                return ReadResult::failed(ENODEV, text::systemErrorText(ENODEV));
            if (state_->readsFail)
                return ReadResult::failed(EIO, text::systemErrorText(EIO));
            const Clock::time_point now = clock.now();
            const std::optional<Clock::time_point> due = state_->feed->nextDue(now);
            if (due && *due <= now) {
                ++state_->reportsSent;
                return ReadResult::of(state_->feed->take(now));
            }
            if (!due && !state_->endAnnounced) {
                state_->endAnnounced = true;
                // Runs with the mutex held, so the callback may only post; locking the state again
                // from it would deadlock.
                if (state_->onFeedEnded)
                    state_->onFeedEnded();
            }
            if (now >= deadline)
                return ReadResult::nothing();
            clock.waitUntil(lock, state_->changed, due ? std::min(*due, deadline) : deadline);
        }
    }

    std::shared_ptr<State> state_;
    std::uint64_t plugNumber_;
    HidDeviceInfo info_;
    DeviceReader reader_;  // last: stops before the rest goes
};

}  // namespace

HidDeviceInfo SimulatedBridge::deviceInfo() {
    return {"simulated", "USB to Serial", "", 0x1a86, 0xe008};
}

SimulatedBridge::SimulatedBridge(std::unique_ptr<BridgeFeed> feed, LinkClock& clock,
                                 QObject* parent)
    : QObject(parent),
      state_(std::make_shared<SimulatedBridgeState>(clock)),
      notices_(std::make_shared<NoticeTarget>()) {
    state_->feed = std::move(feed);
    // Posting to this object is safe from any thread while it lives; the destructor cuts the
    // callback under the same mutex before it goes.
    state_->onFeedEnded = [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit feedEnded(); }, Qt::QueuedConnection);
    };
}

SimulatedBridge::~SimulatedBridge() {
    // Once this lock is held no reading thread is inside the callback, and devices that outlive
    // the bridge find it empty.
    std::lock_guard lock(state_->mutex);
    state_->onFeedEnded = nullptr;
    notices_->events = nullptr;
}

void SimulatedBridge::setEvents(HidControllerEvents* events) {
    notices_->events = events;
}

void SimulatedBridge::enumerate(const EnumerateHandler& handler) {
    // isPlugged() has released the mutex by the time the handler runs, so the handler can call
    // checkOut().
    if (isPlugged())
        handler(deviceInfo(), 0);
}

std::unique_ptr<HidDevice> SimulatedBridge::checkOut(std::size_t index) {
    std::uint64_t plugNumber = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (index != 0 || !state_->plugged)
            return nullptr;
        // Copied under the lock: an unplug before the device is built leaves it with an outdated
        // number, so it starts out dead.
        plugNumber = state_->plugNumber;
    }
    return std::make_unique<SimulatedDevice>(state_, plugNumber, notices_);
}

void SimulatedBridge::unplug() {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->plugged)
            return;
        state_->plugged = false;
        ++state_->plugNumber;
        // Wakes a waiting read(), which then fails with ENODEV without sitting out its timeout.
        state_->changed.notify_all();
    }
    postNotice(false);
}

void SimulatedBridge::plug() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->plugged)
            return;
        // The plug number stays as unplug() left it, so only devices checked out from now on match
        // it.
        state_->plugged = true;
    }
    postNotice(true);
}

void SimulatedBridge::postNotice(bool arrival) {
    QMetaObject::invokeMethod(
        this,
        [this, arrival] {
            // Looked up when the queued call runs, so a target set or cleared since the posting
            // counts.
            HidControllerEvents* events = notices_->events;
            if (!events)
                return;
            if (arrival) {
                events->HidCtlArrival(deviceInfo());
            } else {
                events->HidCtlRemoval(deviceInfo());
            }
            events->HidCtlDeviceChange();
        },
        Qt::QueuedConnection);
}

bool SimulatedBridge::isPlugged() const {
    std::lock_guard lock(state_->mutex);
    return state_->plugged;
}

void SimulatedBridge::setReadsFail(bool fail) {
    std::lock_guard lock(state_->mutex);
    state_->readsFail = fail;
    state_->changed.notify_all();
}

void SimulatedBridge::setAccessDenied(bool denied) {
    std::lock_guard lock(state_->mutex);
    state_->accessDenied = denied;
}

std::vector<std::vector<std::uint8_t>> SimulatedBridge::featureReports() const {
    std::lock_guard lock(state_->mutex);
    return state_->features;
}

std::size_t SimulatedBridge::reportsSent() const {
    std::lock_guard lock(state_->mutex);
    return state_->reportsSent;
}

}  // namespace irx::link
