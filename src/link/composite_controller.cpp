/*
 * Merges several controllers into one by renumbering their devices and passing their notices on.
 * enumerate() records in `offered_` which part and which of its indexes lies behind each combined
 * index, and checkOut() looks that up. The parts aren't owned and must outlive this object, whose
 * destructor still calls them.
 */
#include "link/composite_controller.h"

#include <algorithm>
#include <iterator>

namespace irx::link {

CompositeController::CompositeController(std::vector<HidController*> parts) {
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(parts_),
                 [](HidController* part) { return part != nullptr; });
    for (HidController* part : parts_)
        part->setEvents(this);
}

CompositeController::~CompositeController() {
    for (HidController* part : parts_)
        part->setEvents(nullptr);
}

void CompositeController::enumerate(const EnumerateHandler& handler) {
    offered_.clear();
    bool goOn = true;
    for (HidController* part : parts_) {
        // The handler's false ends only the current part's enumeration; this check keeps the later
        // parts from starting.
        if (!goOn)
            break;
        part->enumerate([&](const HidDeviceInfo& device, std::size_t index) {
            // Recorded before the handler runs, so the index it receives is already valid for
            // checkOut(). If the first part offers two devices, the second part's device 0 becomes
            // index 2.
            offered_.emplace_back(part, index);
            goOn = handler(device, offered_.size() - 1);
            return goOn;
        });
    }
}

std::unique_ptr<HidDevice> CompositeController::checkOut(std::size_t index) {
    if (index >= offered_.size())
        return nullptr;
    const auto& [part, partIndex] = offered_[index];
    return part->checkOut(partIndex);
}

void CompositeController::HidCtlDeviceChange() {
    if (events_)
        events_->HidCtlDeviceChange();
}

void CompositeController::HidCtlArrival(const HidDeviceInfo& device) {
    if (events_)
        events_->HidCtlArrival(device);
}

void CompositeController::HidCtlRemoval(const HidDeviceInfo& device) {
    if (events_)
        events_->HidCtlRemoval(device);
}

void CompositeController::HidCtlDeviceDataError(const HidDeviceInfo& device, int code,
                                                std::string_view message) {
    if (events_)
        events_->HidCtlDeviceDataError(device, code, message);
}

// One part that can't notice arrivals makes the whole answer false; with no parts it is true.
bool CompositeController::watchesArrivals() const {
    return std::all_of(parts_.begin(), parts_.end(),
                       [](const HidController* part) { return part->watchesArrivals(); });
}

}  // namespace irx::link
