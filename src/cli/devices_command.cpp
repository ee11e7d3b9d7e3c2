// irx900-cli devices: every HID device the program sees, and whether the meter cable can be used.

#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/device_report.h"
#include "cli/node_access.h"
#include "cli/standard_streams.h"
#include "cli/usb_power.h"
#include "link/hid_inventory.h"
#include "link/udev_rule.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// The folder holding the running executable, read from the /proc/self/exe link. When the link
// cannot be read the result is an empty string, not an exception, and udevRulePlaces() is then
// called with that.
std::string programFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

}  // namespace

int runDevices(std::span<char* const> args, std::ostream& out) {
    CommandLine line(
        "devices",
        text::translate("irx::cli",
                        "Lists the HID devices the program sees, one a line, and says whether the "
                        "meter cable can be used, and why not."));
    line.footer(text::translate(
        "irx::cli",
        "Each device is opened for reading and writing once, and closed again at once.\n"
        "Exit status: 0 when the meter cable is plugged in and opens for reading and writing,\n"
        "1 otherwise."));
    bool quiet = false;  // accepted with every command; this one prints only data and errors
    addQuietOption(line, quiet);
    line.parse(args);

    std::vector<DeviceCheck> checks;
    // The loop variable is a non-const reference so that the entry can be moved into its check.
    // After the move `device` no longer holds its path, which is why the calls below read
    // check.device.path.
    for (link::HidDeviceInfo& device : link::listHidDevices()) {
        DeviceCheck check{std::move(device), std::nullopt, {}, std::nullopt};
        check.openFailure = link::probeReadWrite(check.device.path);
        check.nodeAccess = nodeAccessText(check.device.path);
        check.usbPower = usbPowerOf(check.device.path);
        checks.push_back(std::move(check));
    }
    const DeviceReport report =
        describeDevices(checks, link::installedUdevRule(link::udevRulePlaces(programFolder())));
    out << report.text;
    // The status starts as 1 in DeviceReport, so the command reports failure unless
    // describeDevices() sets it to 0. An empty device list therefore still needs no special case
    // here.
    return report.exitStatus;
}

}  // namespace irx::cli
