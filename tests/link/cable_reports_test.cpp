// How the cable splits the meter's byte stream into input reports.

#include "link/cable_reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "link/report_assembler.h"

namespace irx::link {
namespace {

// Sends byte streams of chosen lengths through cableReportsFor and checks the reports byte by
// byte, then passes a whole frame through the same split and back through ReportAssembler. Each
// report must have ID 0 and eight bytes: 0xF0 plus a count from 0 to 7, that many stream bytes,
// then zeros. A report with count 0 ends the sequence, even for an empty stream.
std::vector<std::uint8_t> countingBytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    // Counting from 0x10 keeps zero out of the stream, so a payload byte can't pass for padding;
    // 22 bytes run from 0x10 to 0x25.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x10});
    return bytes;
}

TEST(CableReports, SplitIntoSevenBytesAndAnIdleReport) {
    // The lengths lie around the multiples of seven: 14 bytes fill two reports exactly, while 8
    // bytes need a second one for a single byte.
    const struct {
        std::size_t bytes;
        std::vector<int> counts;  // count of every report, the idle one last
    } cases[] = {
        {0, {0}}, {1, {1, 0}}, {7, {7, 0}}, {8, {7, 1, 0}}, {14, {7, 7, 0}}, {22, {7, 7, 7, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " bytes");
        const std::vector<std::uint8_t> bytes = countingBytes(c.bytes);
        const std::vector<InputReport> reports = cableReportsFor(bytes);
        ASSERT_EQ(reports.size(), c.counts.size());

        std::vector<std::uint8_t> carried;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const InputReport& r = reports[i];
            EXPECT_EQ(r.reportId, 0);
            ASSERT_EQ(r.data.size(), 8u);
            EXPECT_EQ(r.data[0], 0xF0 | c.counts[i]);
            const auto n = static_cast<std::size_t>(c.counts[i]);
            carried.insert(carried.end(), r.data.begin() + 1,
                           r.data.begin() + 1 + static_cast<std::ptrdiff_t>(n));
            for (std::size_t k = n + 1; k < 8; ++k)
                EXPECT_EQ(r.data[k], 0) << "padding";
        }
        EXPECT_EQ(carried, bytes);
    }
}

TEST(CableReports, IdleReportCarriesNothing) {
    EXPECT_EQ(idleCableReport(), (InputReport{0, {0xF0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST(CableReports, ReassembleIntoTheFrameText) {
    const std::vector<std::uint8_t> frame = {0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0, 0x7D,
                                             0x00, 0x10, 0x0E, 0xE3, 0xA7, 0x36, 0x88, 0x57,
                                             0xD7, 0xDF, 0xD0, 0xEF, 0x0D, 0x0A};
    ReportAssembler assembler;
    std::vector<std::string> frames;
    for (const InputReport& r : cableReportsFor(frame)) {
        // The 22 bytes arrive as 7, 7, 7 and 1, and the whole run must give just one text.
        if (const auto text = assembler.ReadZM40(r.reportId, r.data))
            frames.emplace_back(*text);
    }
    EXPECT_EQ(frames, std::vector<std::string>{"FF0000007D7AE07D00100EE3A7368857D7DFD0EF0D0A"});
}

}  // namespace
}  // namespace irx::link
