/*
 * Turns the checks made on the HID devices into a text table, advice and an exit status. The table
 * is laid out in two passes, first measuring the columns and then padding them. The last meter
 * cable in the list is then judged: absent, openable, busy, or refused for another reason, and
 * each outcome picks its own advice. Nothing is probed here, so the text is only as current as the
 * checks passed in, and their order decides which cable is meant.
 */
#include "cli/device_report.h"

#include <cerrno>
#include <cstdio>

#include "link/link_control.h"
#include "link/udev_rule.h"

namespace irx::cli {
namespace {

// A device names itself; a hostile or broken one must not steer the terminal or flood it.
constexpr std::size_t kMaxShownChars = 40;

// Makes a device's text fit for one table cell: "-" when empty, "?" for each ASCII control byte,
// and a cut after kMaxShownChars characters. Bytes from 0x80 up pass through, so UTF-8 text stays
// readable.
std::string shown(const std::string& text) {
    if (text.empty())
        return "-";
    std::string out;
    std::size_t chars = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes have the form 10xxxxxx. "é" is C3 A9: C3 starts a character and
        // is counted, A9 is not.
        const bool startsChar = (byte & 0xC0) != 0x80;
        // The check comes before the append, so the 41st character is replaced by the ellipsis
        // while the 40th keeps all its bytes. A text of exactly 40 characters is shown whole.
        if (startsChar && ++chars > kMaxShownChars) {
            out += "…";
            break;
        }
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return out;
}

// Counts UTF-8 characters, not bytes, because padding by size() would misalign rows with non-ASCII
// text. Each character counts as one column, so "é…" is 2 wide although it takes 5 bytes.
std::size_t displayWidth(const std::string& text) {
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

// Two 16-bit numbers give at most four hex digits each, so the result is always 9 characters and
// fits the buffer with its terminator; 0x1A and 0x2 become "001a:0002".
std::string usbId(std::uint16_t vendorId, std::uint16_t productId) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%04x:%04x", vendorId, productId);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string usbId(const link::HidDeviceInfo& device) {
    return usbId(device.vendorId, device.productId);
}

// The suspend/resume cure, for the cable's own USB device when it is known.
std::string powerCure(const std::optional<UsbPower>& power) {
    std::string text =
        "Some cables of this kind deliver nothing until their USB device has been suspended and\n"
        "resumed once. ";
    // Both settings must match exactly; "auto" with a delay of "2000" still gets the commands
    // below, along with the present values.
    if (power && power->control == "auto" && power->autosuspendDelayMs == "0") {
        return text + "This cable's power is managed already with no delay (" + power->folder +
               ":\npower/control auto, power/autosuspend_delay_ms 0).\n";
    }
    // With no known USB device the commands carry a placeholder that the reader has to fill in.
    const std::string folder = power ? power->folder : "/sys/bus/usb/devices/<port>";
    text +=
        "Let the kernel manage its power with no delay:\n"
        "  echo auto | sudo tee " +
        folder + "/power/control\n  echo 0 | sudo tee " + folder + "/power/autosuspend_delay_ms\n";
    if (power) {
        text += "(now: power/control " + shown(power->control) + ", power/autosuspend_delay_ms " +
                shown(power->autosuspendDelayMs) + ")\n";
    }
    return text +
           "or for good with the udev line that irx900-cli(1) and the README give under \"The "
           "meter\ncable\".\n";
}

// Advice for a node that refused access. It has up to three parts: the node's access as found,
// then either how to make an installed rule take effect or how to install it, and a warning if the
// rule does not list this cable.
std::string permissionAdvice(const DeviceCheck& cable,
                             const std::optional<std::string>& installedRule) {
    std::string text;
    if (!cable.nodeAccess.empty())
        text += "The node is " + cable.nodeAccess + ".\n";
    const std::string rule(link::kUdevRuleName);
    if (installedRule) {
        text += "The udev rule " + *installedRule +
                " gives the user logged in at the seat access\n"
                "(not a remote login), for a cable plugged in after the rule was installed. "
                "Unplug the\ncable and plug it in again, or run:\n"
                "  sudo udevadm trigger --subsystem-match=hidraw\n"
                "Over SSH or as a service, the account must be in the group plugdev:\n"
                "  sudo usermod -aG plugdev USER   (then log in again)\n";
    } else {
        text +=
            "Install the udev rule " + rule +
            ", which gives the user logged in at the seat access\n"
            "(it comes with the package, and is in packaging/ of the source tree):\n"
            "  sudo cp " +
            rule +
            " /etc/udev/rules.d/\n"
            "  sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw\n";
    }
    // Checked whether or not the rule is installed, since a rule without this cable's IDs would
    // leave it inaccessible even after the steps above.
    if (!link::udevRuleCovers(cable.device)) {
        std::string covered;
        for (const link::UsbId& id : link::kUdevRuleCables)
            covered += (covered.empty() ? "" : " and ") + usbId(id.vendorId, id.productId);
        text += "The rule names the USB IDs " + covered + "; this cable is " + usbId(cable.device) +
                ", so add a line for it.\n";
    }
    return text;
}

}  // namespace

DeviceReport describeDevices(const std::vector<DeviceCheck>& devices,
                             const std::optional<std::string>& installedRule) {
    // The program uses the last cable listed, as the device list does.
    std::optional<std::size_t> used;
    // Counting goes on past the first match, so `used` ends at the last cable and `cables` tells
    // whether there was a choice to explain.
    std::size_t cables = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (link::isMeterCable(devices[i].device)) {
            used = i;
            ++cables;
        }
    }

    std::vector<std::vector<std::string>> rows = {
        {"NODE", "VID:PID", "PRODUCT", "SERIAL", "METER CABLE", "READ+WRITE"}};
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const DeviceCheck& check = devices[i];
        std::string cable = "no";
        // The index comparison marks one row "yes" and other meter cables "yes, not used". A
        // device that has the bridge's product string but is not taken for a meter cable gets its
        // own wording, so that the near miss is explained.
        if (link::isMeterCable(check.device))
            cable = i == used ? "yes" : "yes, not used";
        else if (check.device.product == link::kBridgeCaption)
            cable = "no, has a serial";
        // Path, product and serial go through shown() before the widths are measured, so the
        // widths match what is printed.
        rows.push_back({shown(check.device.path), usbId(check.device), shown(check.device.product),
                        shown(check.device.serialNumber), cable,
                        check.openFailure ? "no (" + check.openFailure->text + ")" : "yes"});
    }
    // The heading row is always present at this point, which makes rows[0] valid without devices;
    // the rows are cleared only after measuring.
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    DeviceReport report;
    if (devices.empty())
        rows.clear();
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // The width is the column's maximum, so the subtraction cannot go below zero. With
            // "/dev/hidraw0" (12) as the widest node, "NODE" gets 8 + 2 spaces. The last column is
            // left unpadded to avoid trailing blanks.
            if (c + 1 < row.size())
                line += std::string(widths[c] - displayWidth(row[c]) + 2, ' ');
        }
        report.text += line + '\n';
    }
    if (devices.empty())
        report.text += "No HID devices are visible to this program.\n";
    report.text += '\n';

    // This return must come before `used` is dereferenced below. No USB folder is known here, so
    // powerCure() gets nullopt.
    if (!used) {
        report.text +=
            "No meter cable is plugged in: no device has the product string \"USB to Serial\"\n"
            "without a serial number. Check the cable's plugs at the PC and at the meter.\n";
        report.text += powerCure(std::nullopt);
        report.exitStatus = 1;
        return report;
    }
    const DeviceCheck& cable = devices[*used];
    const std::string node = shown(cable.device.path);
    if (cables > 1) {
        report.text += std::to_string(cables) + " meter cables are plugged in; \"Connect\" uses " +
                       "the last one listed, " + node + ".\n";
    }
    // The only path to status 0. The power advice is still added, as a cable that opens may yet
    // deliver no readings.
    if (!cable.openFailure) {
        report.text += "The meter cable at " + node +
                       " opens for reading and writing: \"Connect\" will use it.\n"
                       "If no readings come after \"Connect\", switch the meter on and check "
                       "its end of the cable.\n";
        report.text += powerCure(cable.usbPower);
        report.exitStatus = 0;
        return report;
    }
    const link::OpenFailure& failure = *cable.openFailure;
    if (failure.code == EBUSY) {
        report.text += "The meter cable at " + node + " is in use by another program (" +
                       failure.text + ").\nClose that program, then try again.\n";
    } else {
        report.text += "The meter cable at " + node +
                       " cannot be opened for reading and writing (" + failure.text + ").\n";
        // Only these two codes mean that access was denied, which is where the rule and group
        // advice applies; other failures get the replugging hint.
        if (failure.code == EACCES || failure.code == EPERM)
            report.text += permissionAdvice(cable, installedRule);
        else
            report.text += "Unplug the cable and plug it in again.\n";
    }
    report.exitStatus = 1;
    return report;
}

}  // namespace irx::cli
