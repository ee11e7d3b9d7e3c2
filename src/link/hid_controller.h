#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "link/input_report.h"

namespace irx::link {

// What a HID device says about itself. Texts are UTF-8; an empty text means the device has none.
struct HidDeviceInfo {
    std::string path;  // where the device is opened: the device node, e.g. /dev/hidraw3
    std::string product;
    std::string serialNumber;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const HidDeviceInfo&) const = default;
};

// Receives each input report on the GUI thread. The device's reader fetches nothing more until
// the handler has returned, so reports arrive one at a time and in order.
using DataHandler = std::function<void(const InputReport&)>;

// A device checked out from a controller. Destroying the object frees the device: its reader is
// stopped first, and a report it had already fetched is still handed over.
class HidDevice {
  public:
    virtual ~HidDevice() = default;

    virtual const HidDeviceInfo& info() const = 0;

    // True when the device is open for reading and writing; opens it when it is not yet.
    virtual bool hasReadWriteAccess() = 0;
    // Why the last hasReadWriteAccess() was false: the system's error number, 0 when unknown.
    virtual int accessError() const { return 0; }

    // A handler starts the device's reader, if the device can be opened and has none running; an
    // empty handler stops the reader and waits until it has ended. While it waits, a report the
    // reader had already fetched is handed to the handler that was installed.
    virtual void setDataHandler(DataHandler handler) = 0;

    // Sends a feature report; buffer[0] is the report ID. False when the device refused it.
    virtual bool setFeature(std::span<const std::uint8_t> buffer) = 0;

    // Called from within the data handler: the reader fetches nothing for this long after the
    // handler returns. The pause is the reader's, so the GUI thread goes on serving events.
    virtual void holdReading(std::chrono::milliseconds pause) = 0;
};

// The notices of a controller, delivered on the GUI thread. The arrival and removal notices of a
// change come before its device-change notice.
class HidControllerEvents {
  public:
    virtual ~HidControllerEvents() = default;
    virtual void HidCtlDeviceChange() = 0;
    virtual void HidCtlArrival(const HidDeviceInfo& device) = 0;
    virtual void HidCtlRemoval(const HidDeviceInfo& device) = 0;
    // A read failed; the device's reader has ended. `code` is the system's error number.
    virtual void HidCtlDeviceDataError(const HidDeviceInfo& device, int code,
                                       std::string_view message) = 0;
};

// Finds the plugged-in HID devices and hands out device objects.
class HidController {
  public:
    // Called once per device with the index that checkOut() accepts; false stops the enumeration.
    using EnumerateHandler = std::function<bool(const HidDeviceInfo& device, std::size_t index)>;

    virtual ~HidController() = default;

    // Where the notices go; nullptr silences them.
    virtual void setEvents(HidControllerEvents* events) = 0;

    // Offers every plugged-in device once, in the controller's order.
    virtual void enumerate(const EnumerateHandler& handler) = 0;

    // The device offered with `index` by the last enumeration; nullptr for an index never offered.
    virtual std::unique_ptr<HidDevice> checkOut(std::size_t index) = 0;

    // Whether arrivals and removals are noticed as they happen; without that a cable plugged in
    // later is found only by the next enumeration.
    virtual bool watchesArrivals() const { return true; }
};

}  // namespace irx::link
