#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "link/report_reader.h"

struct hid_device_;

namespace irx::link {

// Why a device node did not open: the system's error number (0 when hidapi left none) and the
// words for it.
struct OpenFailure {
    int code = 0;
    std::string text;
};

// One HID device node through hidapi: opened for reading and writing, read with a timeout on the
// reading thread, and sent feature reports from the GUI thread.
class HidapiPort final : public ReportSource {
  public:
    // Larger than any report the cable sends; hidraw cuts a longer report to the buffer.
    static constexpr std::size_t kReadBufferSize = 256;

    explicit HidapiPort(std::string path);
    ~HidapiPort() override;

    HidapiPort(const HidapiPort&) = delete;
    HidapiPort& operator=(const HidapiPort&) = delete;

    // Opens the node unless it is open; true when it is. Called before any reader starts, and
    // the port outlives its reader, so the handle itself needs no lock.
    bool open();
    // Why the last open() failed; code 0 and no text once it opened.
    const OpenFailure& openFailure() const { return openFailure_; }

    // Sends a feature report (buffer[0] is the report ID); false when the device refused it or
    // the port is not open.
    bool sendFeature(std::span<const std::uint8_t> buffer);

    // A report with ID 0 in front: the cable numbers no reports, so hidapi gives none.
    ReadResult read(std::chrono::milliseconds timeout) override;

  private:
    struct Close {
        void operator()(hid_device_* device) const;
    };

    std::string path_;
    OpenFailure openFailure_;
    // hidapi keeps one error text per handle that a read and a feature report would both
    // rewrite, so the two never run at once; a feature report waits at most one read timeout.
    std::mutex io_;
    std::unique_ptr<hid_device_, Close> handle_;
};

// Why the node at `path` does not open for reading and writing; nothing when it does. The node
// is closed again at once.
std::optional<OpenFailure> probeReadWrite(const std::string& path);

}  // namespace irx::link
