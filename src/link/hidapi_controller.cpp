/*
 * Offers the HID devices hidapi finds and turns udev events into arrival, removal and change
 * notices. enumerate() takes a snapshot that checkOut() indexes, and `known_` remembers devices by
 * node so that a removal can still describe what was there. The controller and its devices share
 * one NoticeTarget, which is how a device's read errors reach the current events receiver.
 */
#include "link/hidapi_controller.h"

#include <hidapi.h>

#include <QSocketNotifier>
#include <algorithm>

#include "link/hidapi_port.h"

namespace irx::link {
namespace {

class HidapiDevice final : public HidDevice {
  public:
    // Relies on the member order: `port_` and `reader_` are built from `info_`, so it has to be
    // initialised first.
    HidapiDevice(HidDeviceInfo info, std::shared_ptr<NoticeTarget> notices, LinkClock& clock)
        : info_(std::move(info)),
          port_(info_.path),
          reader_(port_, readErrorNotice(std::move(notices), info_), clock) {}

    const HidDeviceInfo& info() const override { return info_; }

    // Opened on the GUI thread before any reader starts.
    bool hasReadWriteAccess() override { return port_.open(); }
    int accessError() const override { return port_.openFailure().code; }

    // A handler is dropped without a word when the device can't be opened; the reason is then in
    // accessError(). An empty handler skips that check, so stopping doesn't open anything.
    void setDataHandler(DataHandler handler) override {
        if (handler && !hasReadWriteAccess())
            return;
        reader_.setDataHandler(std::move(handler));
    }

    bool setFeature(std::span<const std::uint8_t> buffer) override {
        return hasReadWriteAccess() && port_.sendFeature(buffer);
    }

    void holdReading(std::chrono::milliseconds pause) override { reader_.hold(pause); }

  private:
    HidDeviceInfo info_;
    HidapiPort port_;
    DeviceReader reader_;  // last: stops before the port closes
};

}  // namespace

HidapiController::HidapiController(LinkClock& clock, QObject* parent)
    : QObject(parent), clock_(clock), notices_(std::make_shared<NoticeTarget>()) {
    hid_init();
    // Without a monitor there is no notifier, and devices are found only through enumerate().
    if (monitor_.available()) {
        notifier_ = new QSocketNotifier(monitor_.fd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &HidapiController::readUdevEvents);
    }
}

bool HidapiController::watchesArrivals() const {
    return monitor_.available();
}

// A checked-out device may outlive the controller; it shares the target and finds `events` null.
HidapiController::~HidapiController() {
    notices_->events = nullptr;
}

void HidapiController::setEvents(HidControllerEvents* events) {
    notices_->events = events;
}

void HidapiController::enumerate(const EnumerateHandler& handler) {
    offered_ = listHidDevices();
    // Adds or refreshes entries but removes none, so a device missing from this listing can still
    // be described when its removal event arrives.
    for (const HidDeviceInfo& device : offered_)
        known_[device.path] = device;
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        // Stopping early leaves the whole snapshot in `offered_`, so later indexes stay valid for
        // checkOut().
        if (!handler(offered_[i], i))
            break;
    }
}

std::unique_ptr<HidDevice> HidapiController::checkOut(std::size_t index) {
    if (index >= offered_.size())
        return nullptr;
    return std::make_unique<HidapiDevice>(offered_[index], notices_, clock_);
}

void HidapiController::readUdevEvents() {
    const std::vector<UdevMonitor::Event> events = monitor_.drain();
    if (events.empty())
        return;
    const bool anyAdded = std::any_of(events.begin(), events.end(),
                                      [](const UdevMonitor::Event& e) { return e.added; });
    // Listed once for the whole batch, and only if something was added, since removals are
    // answered from `known_`.
    std::vector<HidDeviceInfo> present;
    if (anyAdded)
        present = listHidDevices();
    for (const UdevMonitor::Event& event : events) {
        HidDeviceInfo device{event.devnode, {}, {}, 0, 0};
        if (event.added) {
            const auto found = std::find_if(present.begin(), present.end(),
                                            [&](const auto& d) { return d.path == event.devnode; });
            // If the device is no longer in the listing, or isn't there yet, the notice carries
            // just its path, with empty texts and zero IDs.
            if (found != present.end())
                device = *found;
            known_[event.devnode] = device;
            if (notices_->events)
                notices_->events->HidCtlArrival(device);
        } else {
            // The node is already gone, so its details come from `known_`. They are copied out
            // before the erase; an unknown node is reported by path alone.
            if (const auto known = known_.find(event.devnode); known != known_.end()) {
                device = known->second;
                known_.erase(known);
            }
            if (notices_->events)
                notices_->events->HidCtlRemoval(device);
        }
    }
    // One change notice closes the batch, after its arrivals and removals. The receiver is tested
    // afresh each time because a notice may have led to setEvents(nullptr).
    if (notices_->events)
        notices_->events->HidCtlDeviceChange();
}

}  // namespace irx::link
