/*
 * Lists where the udev rule file can lie, finds the first one present and matches a device against
 * the rule's USB IDs.
 */
#include "link/udev_rule.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace irx::link {

std::vector<std::string> udevRulePlaces(const std::string& programFolder) {
    const std::string rule(kUdevRuleName);
    // Resolved as text only: /opt/irx/bin gives /opt/irx/lib/udev/rules.d/60-irx900.rules.
    std::string besideProgram =
        (std::filesystem::path(programFolder) / "../lib/udev/rules.d" / rule)
            .lexically_normal()
            .string();
    return {std::move(besideProgram), "/usr/lib/udev/rules.d/" + rule, "/etc/udev/rules.d/" + rule};
}

std::optional<std::string> installedUdevRule(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        std::error_code error;
        // With the error code passed, a place that cannot be examined counts as absent and does
        // not throw.
        if (std::filesystem::is_regular_file(place, error))
            return place;
    }
    return std::nullopt;
}

bool udevRuleCovers(const HidDeviceInfo& device) {
    return std::any_of(kUdevRuleCables.begin(), kUdevRuleCables.end(), [&](const UsbId& id) {
        return id.vendorId == device.vendorId && id.productId == device.productId;
    });
}

}  // namespace irx::link
