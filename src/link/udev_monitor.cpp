#include "link/udev_monitor.h"

#include <libudev.h>

#include <string_view>

namespace irx::link {

UdevMonitor::UdevMonitor() {
    udev_ = udev_new();
    if (!udev_)
        return;
    // "udev" rather than "kernel": the event comes after the rules ran, so the node already has
    // the permissions our rule gives it when the arrival is reported.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ &&
        (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
         udev_monitor_enable_receiving(monitor_) < 0)) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
}

UdevMonitor::~UdevMonitor() {
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

int UdevMonitor::fd() const {
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

std::vector<UdevMonitor::Event> UdevMonitor::drain() {
    std::vector<Event> events;
    if (!monitor_)
        return events;
    // The monitor's socket does not block: it returns nullptr once nothing is left.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        const char* devnode = udev_device_get_devnode(device);
        if (action && devnode) {
            const std::string_view what(action);
            if (what == "add" || what == "remove")
                events.push_back({what == "add", devnode});
        }
        udev_device_unref(device);
    }
    return events;
}

}  // namespace irx::link
