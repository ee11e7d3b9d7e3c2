#include "link/report_assembler.h"

#include <algorithm>

namespace irx::link {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::string_view kTerminator = "0D0A";
constexpr std::size_t kTerminatorOffset = 40;  // characters 41..44

}  // namespace

ReportAssembler::ReportAssembler() {
    rxHex_.reserve(kMaxFrameTextChars);
    handedOver_.reserve(kMaxFrameTextChars);
}

std::optional<std::string_view> ReportAssembler::ReadZM40(std::uint8_t /*reportId*/,
                                                          std::span<const std::uint8_t> data) {
    const int count = data.empty() ? 0 : data[0] & 0x0F;
    if (count >= 1 && count <= 9) {
        frameOpen_ = true;
        // A report that carries fewer bytes than its count adds the bytes it has.
        const std::size_t present =
            std::min<std::size_t>(static_cast<std::size_t>(count), data.size() - 1);
        // A frame that never ends (a cable streaming noise, a meter that lost its terminator)
        // stops growing here; its terminator is checked on what was kept.
        for (std::uint8_t byte : data.subspan(1, present)) {
            if (rxHex_.size() >= kMaxFrameTextChars)
                break;
            rxHex_.push_back(kHexDigits[byte >> 4]);
            rxHex_.push_back(kHexDigits[byte & 0x0F]);
        }
        return std::nullopt;
    }
    if (!frameOpen_)
        return std::nullopt;
    // The frame is closed before the caller sees it. The swap keeps both buffers' capacity.
    frameOpen_ = false;
    handedOver_.swap(rxHex_);
    rxHex_.clear();
    if (handedOver_.size() >= kTerminatorOffset + kTerminator.size() &&
        std::string_view(handedOver_).substr(kTerminatorOffset, kTerminator.size()) ==
            kTerminator) {
        return std::string_view(handedOver_);
    }
    return std::nullopt;
}

}  // namespace irx::link
