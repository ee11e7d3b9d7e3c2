#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "link/hid_controller.h"

namespace irx::link {

// Several controllers offered as one: their devices one after the other, in the order given,
// and the notices of each. The window lists the simulated cable after the real devices this way.
class CompositeController final : public HidController, private HidControllerEvents {
  public:
    // Null parts are left out.
    explicit CompositeController(std::vector<HidController*> parts);
    ~CompositeController() override;

    CompositeController(const CompositeController&) = delete;
    CompositeController& operator=(const CompositeController&) = delete;

    void setEvents(HidControllerEvents* events) override { events_ = events; }
    void enumerate(const EnumerateHandler& handler) override;
    std::unique_ptr<HidDevice> checkOut(std::size_t index) override;
    bool watchesArrivals() const override;

  private:
    void HidCtlDeviceChange() override;
    void HidCtlArrival(const HidDeviceInfo& device) override;
    void HidCtlRemoval(const HidDeviceInfo& device) override;
    void HidCtlDeviceDataError(const HidDeviceInfo& device, int code,
                               std::string_view message) override;

    std::vector<HidController*> parts_;
    // For each index of the last enumeration: the part and the index it offered the device with.
    std::vector<std::pair<HidController*, std::size_t>> offered_;
    HidControllerEvents* events_ = nullptr;
};

}  // namespace irx::link
