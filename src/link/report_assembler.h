#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace irx::link {

// Receives every reassembled frame whose terminator checks out.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void ShowDataZM70(std::string_view frameText) = 0;
};

// Reassembles the cable's input reports into frame texts (ReadZM40). Data[0] is the count byte:
// its low nibble 1..9 says how many meter bytes follow; any other count ends the frame. A frame
// is handed over when its characters 41..44 read "0D0A"; otherwise it is dropped silently.
// There is no time-out inside a frame: a partial frame survives a release and re-attach.
class ReportAssembler {
  public:
    // The frame text kept at most: a frame is 44 characters, so this is several frames' worth.
    // Bytes past it are dropped until the frame ends, so that a frame that never ends cannot
    // grow without bound.
    static constexpr std::size_t kMaxFrameTextChars = 256;

    explicit ReportAssembler(FrameSink& sink);

    void ReadZM40(std::uint8_t reportId, std::span<const std::uint8_t> data);

    bool frameOpen() const { return frameOpen_; }
    const std::string& rxHex() const { return rxHex_; }

  private:
    FrameSink& sink_;
    std::string rxHex_;
    std::string handedOver_;  // the frame the sink is reading
    bool frameOpen_ = false;
};

}  // namespace irx::link
