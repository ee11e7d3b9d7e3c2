#include "cli/usb_power.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace irx::cli {
namespace {

namespace fs = std::filesystem;

// The first line of a small sysfs attribute, bounded.
std::string attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    return line.substr(0, 32);
}

}  // namespace

std::optional<UsbPower> usbPowerOf(const std::string& node, const std::string& sysRoot) {
    const std::string name = fs::path(node).filename().string();
    if (!name.starts_with("hidraw"))
        return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(sysRoot, error);
    if (error)
        return std::nullopt;
    // hidrawN/device is the HID device; above it sit the USB interface and the USB device, the
    // first folder up that names its vendor.
    fs::path folder = fs::canonical(root / "class/hidraw" / name / "device", error);
    if (error)
        return std::nullopt;
    for (; folder != root && folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "idVendor", error) && fs::is_directory(folder / "power", error)) {
            const fs::path power = folder / "power";
            return UsbPower{(root / "bus/usb/devices" / folder.filename()).string(),
                            attribute(power / "control"),
                            attribute(power / "autosuspend_delay_ms")};
        }
    }
    return std::nullopt;
}

}  // namespace irx::cli
