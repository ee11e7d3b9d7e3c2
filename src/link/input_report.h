#pragma once

#include <cstdint>
#include <vector>

namespace irx::link {

// One input report as the cable delivers it: the report ID, then the data bytes, of which the
// first is the count byte.
struct InputReport {
    std::uint8_t reportId = 0;
    std::vector<std::uint8_t> data;

    bool operator==(const InputReport&) const = default;
};

}  // namespace irx::link
