#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/usb_power.h"
#include "link/hid_controller.h"
#include "link/hidapi_port.h"

namespace irx::cli {

// What `devices` found out about one HID device.
struct DeviceCheck {
    link::HidDeviceInfo device;
    std::optional<link::OpenFailure> openFailure;  // nothing: it opens for reading and writing
    std::string nodeAccess;                        // as nodeAccessText() gives it
    std::optional<UsbPower> usbPower;              // the USB device behind the node, if found
};

struct DeviceReport {
    std::string text;
    int exitStatus = 1;  // 0 when the cable that Connect would use opens for reading and writing
};

// The devices as a table, one a line, then what it means for the meter cable: which one the
// program uses, and why it cannot when it cannot. `installedRule` is where the udev rule is
// installed, if it is. Texts the devices report are quoted with control characters replaced
// and their length bounded.
DeviceReport describeDevices(const std::vector<DeviceCheck>& devices,
                             const std::optional<std::string>& installedRule);

}  // namespace irx::cli
