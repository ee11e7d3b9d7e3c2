#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid_controller.h"

namespace irx::link {

// The udev rule that opens the meter cable's device node to the user at the seat.
inline constexpr std::string_view kUdevRuleName = "60-irx900.rules";

// The USB IDs the rule names: the cable is sold with either.
struct UsbId {
    std::uint16_t vendorId;
    std::uint16_t productId;
};
inline constexpr std::array<UsbId, 2> kUdevRuleCables = {{{0x1a86, 0xe008}, {0x04fa, 0x2490}}};

// Where the rule may live: beside an install of the program (`programFolder` is the folder of
// its executable), where the package puts it, and where an administrator copies it by hand.
std::vector<std::string> udevRulePlaces(const std::string& programFolder);

// The first of `places` that is a file; nothing when none is.
std::optional<std::string> installedUdevRule(const std::vector<std::string>& places);

// Whether the rule names the device's USB IDs.
bool udevRuleCovers(const HidDeviceInfo& device);

}  // namespace irx::link
