/*
 * Cuts a byte stream into fixed-size reports led by a count byte, and ends with an idle report
 * even when the stream is empty.
 */
#include "link/cable_reports.h"

#include <algorithm>

namespace irx::link {

InputReport idleCableReport() {
    InputReport report{0, std::vector<std::uint8_t>(kCableReportDataSize, 0)};
    report.data[0] = 0xF0;
    return report;
}

std::vector<InputReport> cableReportsFor(std::span<const std::uint8_t> bytes) {
    std::vector<InputReport> reports;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kCablePayloadPerReport) {
        const std::size_t n = std::min(kCablePayloadPerReport, bytes.size() - offset);
        InputReport report{0, std::vector<std::uint8_t>(kCableReportDataSize, 0)};
        // n is 1 to 7 and so fits beneath 0xF0: 10 bytes give counts 0xF7 and 0xF3, then the idle
        // 0xF0.
        report.data[0] = static_cast<std::uint8_t>(0xF0 | n);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), n,
                    report.data.begin() + 1);
        reports.push_back(std::move(report));
    }
    reports.push_back(idleCableReport());
    return reports;
}

}  // namespace irx::link
