// A scripted stand-in for hidapi's C API. A test program links it in the place of the library
// (its IRX_FAKE_HID_SYSTEM property), so the backend's own calls run unchanged against devices
// that the test plugs in and whose reads it scripts. Misuse of a handle is recorded, not hidden.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace irx::link {
class LinkClock;
}

namespace irx::fake {

// One answer of hid_read_timeout.
struct ReadStep {
    enum class Kind { Report, Timeout, Failure };

    Kind kind = Kind::Timeout;
    std::vector<std::uint8_t> bytes;  // Report: as hidapi gives them, without a report ID
    int error = 0;                    // Failure: errno; 0 for a hang-up, which sets none

    static ReadStep report(std::vector<std::uint8_t> bytes) {
        return {Kind::Report, std::move(bytes), 0};
    }
    // The whole timeout passes with nothing read.
    static ReadStep timeout() { return {Kind::Timeout, {}, 0}; }
    static ReadStep failure(int error) { return {Kind::Failure, {}, error}; }
};

// A device node as hidapi lists it.
struct HidNode {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::wstring product;
    std::wstring serial;
    int collections = 1;  // hidapi lists a node once for each of its top-level collections
    int openError = 0;    // errno of hid_open_path; 0 opens
};

// The plugged-in nodes and what happened to them. One per process, reset by each test.
class HidBus {
  public:
    static HidBus& instance();

    // Nothing plugged in, nothing recorded.
    void reset();
    void plug(HidNode node);
    // Gone from the list; reads of its open handles fail as a hang-up does.
    void unplug(const std::string& path);
    // Appended to what the node's reads return; a read waiting for data takes it at once. Once
    // the steps are used up, reads wait out their timeout with nothing.
    void script(const std::string& path, std::vector<ReadStep> steps);
    // The clock whose time read timeouts take; the wall clock when null (reset brings it back).
    void setClock(irx::link::LinkClock* clock);

    // Every feature report sent to the node, in order, as the bytes given.
    std::vector<std::vector<std::uint8_t>> featureReports(const std::string& path) const;
    int reads(const std::string& path) const;     // hid_read_timeout calls so far
    bool reading(const std::string& path) const;  // a read is in progress now
    int openHandles(const std::string& path) const;
    std::size_t stepsLeft(const std::string& path) const;
    // Calls that a correct backend never makes: a second read of a handle being read, a feature
    // report or a close during a read, any call with a closed handle.
    std::vector<std::string> faults() const;

    // Waits until `condition` holds or `limit` has passed; false when it never held.
    static bool waitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    HidBus();
    Impl* impl_;
};

}  // namespace irx::fake
