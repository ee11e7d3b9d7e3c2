#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace irx::link {

// Reassembles the cable's input reports into frame texts (ReadZM40). Data[0] is the count byte:
// its low nibble 1..9 says how many meter bytes follow; any other count ends the frame. A frame
// is handed back when its characters 41..44 read "0D0A"; otherwise it is dropped silently.
// There is no time-out inside a frame: a partial frame survives a release and re-attach.
class ReportAssembler {
  public:
    // The frame text kept at most: a frame is 44 characters, so this is several frames' worth.
    // Bytes past it are dropped until the frame ends, so that a frame that never ends cannot
    // grow without bound.
    static constexpr std::size_t kMaxFrameTextChars = 256;

    ReportAssembler();

    // The frame this report completed, if any. The frame is closed before it is handed back, so
    // a caller that fails on it never gets it again; the text stays valid until the next call.
    std::optional<std::string_view> ReadZM40(std::uint8_t reportId,
                                             std::span<const std::uint8_t> data);

    bool frameOpen() const { return frameOpen_; }
    const std::string& rxHex() const { return rxHex_; }

  private:
    std::string rxHex_;
    std::string handedOver_;  // the frame the caller is reading
    bool frameOpen_ = false;
};

}  // namespace irx::link
