/*
 * Wraps one hidapi handle for a device node: open() obtains it and keeps the reason for a failure,
 * sendFeature() and read() take turns on it under one mutex, and the deleter closes it. Failures
 * come back as values, with an error number and its text where these are known. probeReadWrite()
 * runs the same open on a temporary port just to learn the outcome.
 */
#include "link/hidapi_port.h"

#include <hidapi.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "text/system_error_text.h"
#include "link/hid_inventory.h"

namespace irx::link {
namespace {

// hidapi's own error text can quote a path of any length.
constexpr std::size_t kMaxErrorText = 200;

}  // namespace

void HidapiPort::Close::operator()(hid_device_* device) const {
    hid_close(device);
}

HidapiPort::HidapiPort(std::string path) : path_(std::move(path)) {}

HidapiPort::~HidapiPort() = default;

bool HidapiPort::open() {
    if (handle_)
        return true;
    // Cleared first, so that a value left by an earlier call is not taken for the reason of this
    // failure.
    errno = 0;
    handle_.reset(hid_open_path(path_.c_str()));
    if (handle_) {
        openFailure_ = {};
        return true;
    }
    int code = errno;
    // hidapi may lose the reason on its way out; the node's access bits still tell a refusal.
    if (code == 0 && ::access(path_.c_str(), R_OK | W_OK) != 0)
        code = errno;
    std::string text = code != 0 ? text::systemErrorText(code) : utf8FromWide(hid_error(nullptr));
    if (text.size() > kMaxErrorText)
        text = text.substr(0, kMaxErrorText) + "…";
    openFailure_ = {code, std::move(text)};
    return false;
}

bool HidapiPort::sendFeature(std::span<const std::uint8_t> buffer) {
    if (!handle_)
        return false;
    std::lock_guard lock(io_);
    return hid_send_feature_report(handle_.get(), buffer.data(), buffer.size()) >= 0;
}

ReadResult HidapiPort::read(std::chrono::milliseconds timeout) {
    if (!handle_)
        return ReadResult::failed(EBADF, text::systemErrorText(EBADF));
    std::array<unsigned char, kReadBufferSize> buffer{};
    std::unique_lock lock(io_);
    errno = 0;
    const int n = hid_read_timeout(handle_.get(), buffer.data(), buffer.size(),
                                   static_cast<int>(timeout.count()));
    // Saved before the unlock and the building of the error text, either of which may change
    // errno.
    const int code = errno;
    lock.unlock();
    if (n == 0)
        return ReadResult::nothing();
    if (n < 0) {
        // A hang-up seen by poll() sets no errno: the device has gone.
        const int reason = code != 0 ? code : ENODEV;
        return ReadResult::failed(reason, text::systemErrorText(reason));
    }
    // Only the n bytes that arrived are copied: a read of 9 bytes gives ID 0 and 9 data bytes.
    return ReadResult::of({0, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)});
}

std::optional<OpenFailure> probeReadWrite(const std::string& path) {
    HidapiPort port(path);
    if (port.open())
        return std::nullopt;
    return port.openFailure();
}

}  // namespace irx::link
