#pragma once

#include <optional>
#include <string>

namespace irx::cli {

// The USB device behind a hidraw node and how the kernel manages its power: what the
// suspend/resume cure for a cable that delivers nothing changes.
struct UsbPower {
    std::string folder;              // e.g. /sys/bus/usb/devices/1-2
    std::string control;             // power/control: "on" or "auto"; empty when unreadable
    std::string autosuspendDelayMs;  // power/autosuspend_delay_ms; empty when unreadable
};

// Found through sysfs under `sysRoot`; nothing when `node` is no hidraw node of a USB device.
std::optional<UsbPower> usbPowerOf(const std::string& node, const std::string& sysRoot = "/sys");

}  // namespace irx::cli
