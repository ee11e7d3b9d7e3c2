#pragma once

#include <string>
#include <vector>

struct udev;
struct udev_monitor;

namespace irx::link {

// Listens to udev for hidraw device nodes coming and going. Where udev cannot be reached (a
// container without it) the monitor is simply not available and reports nothing.
class UdevMonitor {
  public:
    struct Event {
        bool added = false;   // otherwise removed
        std::string devnode;  // e.g. /dev/hidraw3
    };

    UdevMonitor();
    ~UdevMonitor();

    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    bool available() const { return monitor_ != nullptr; }
    // A descriptor that turns readable when events wait; -1 when not available.
    int fd() const;
    // Every event waiting now, without blocking; changes other than add and remove are left out.
    std::vector<Event> drain();

  private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

}  // namespace irx::link
