// A scripted stand-in for the part of libudev's C API that a device monitor uses. A test program
// links it in the place of the library (its IRX_FAKE_HID_SYSTEM property); the test announces
// device events, which every monitor whose filter matches then receives through its descriptor.
#pragma once

#include <string>
#include <vector>

namespace irx::fake {

class Udev {
  public:
    static Udev& instance();

    // No monitors' events waiting; `available` false makes udev_new() fail, as in a container.
    void reset(bool available = true);
    // An event of `subsystem`, e.g. ("add", "/dev/hidraw3"); an empty devnode is an event
    // without one.
    void announce(const std::string& action, const std::string& devnode,
                  const std::string& subsystem = "hidraw");

    int monitors() const;  // open now
    // The netlink source each monitor was opened on ("udev" or "kernel"), in order.
    std::vector<std::string> sources() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    Udev();
    Impl* impl_;
};

}  // namespace irx::fake
