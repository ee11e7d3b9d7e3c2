#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "link/input_report.h"

namespace irx::link {

// The cable's input reports carry 8 data bytes: the count byte 0xF0|n and up to 7 bytes of the
// meter's stream, padded with zeros.
inline constexpr std::size_t kCableReportDataSize = 8;
inline constexpr std::size_t kCablePayloadPerReport = kCableReportDataSize - 1;

// The reports the cable sends for a stretch of the meter's byte stream, then one idle report
// (count 0) that ends the frame.
std::vector<InputReport> cableReportsFor(std::span<const std::uint8_t> bytes);

// An idle report: count 0, nothing carried.
InputReport idleCableReport();

}  // namespace irx::link
