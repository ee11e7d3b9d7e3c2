// libudev's monitor calls over the scripted events of fake_udev.h. Each monitor has a pipe whose
// read end is its descriptor: a byte waits there for each event queued for it.

#include "fake_udev.h"

#include <fcntl.h>
#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <mutex>

// The context carries nothing but its reference count, which starts at the one reference that
// udev_new() hands its caller. Monitors take no reference of their own, so they stay usable after
// the context is gone.
struct udev {
    int references = 1;
};

// An empty string means that the event lacks that property; the getters below turn it into null.
struct udev_device {
    std::string action;
    std::string devnode;
};

struct udev_monitor {
    std::string subsystem;  // the filter; empty takes every event
    bool receiving = false;
    int pipe[2] = {-1, -1};
    std::deque<udev_device> queued;
};

namespace irx::fake {

// The mutex guards these members and also the filter, the flag and the queue of each monitor,
// which the test's thread and a monitoring thread may touch at once.
struct Udev::Impl {
    mutable std::mutex mutex;
    bool available = true;
    // Borrowed pointers: the caller of udev_monitor_new_from_netlink() owns the monitor, and its
    // unref takes the entry out.
    std::vector<udev_monitor*> monitors;
    std::vector<std::string> sources;
};

Udev& Udev::instance() {
    static Udev fake;
    return fake;
}

Udev::Udev() : impl_(new Impl) {}

void Udev::reset(bool available) {
    std::lock_guard lock(impl_->mutex);
    impl_->available = available;
    impl_->sources.clear();
}

// Events for a monitor that is not receiving yet are dropped, not kept for later. With the filter
// "hidraw", an event of "input" is skipped, while a monitor without a filter takes both.
void Udev::announce(const std::string& action, const std::string& devnode,
                    const std::string& subsystem) {
    std::lock_guard lock(impl_->mutex);
    for (udev_monitor* monitor : impl_->monitors) {
        if (!monitor->receiving || (!monitor->subsystem.empty() && monitor->subsystem != subsystem))
            continue;
        // Event and byte go in under one lock, so a thread that the byte wakes waits for the mutex
        // and then finds the event queued.
        monitor->queued.push_back({action, devnode});
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(monitor->pipe[1], &byte, 1);
    }
}

int Udev::monitors() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->monitors.size());
}

std::vector<std::string> Udev::sources() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->sources;
}

}  // namespace irx::fake

using irx::fake::Udev;

struct udev* udev_new(void) {
    Udev::Impl& fake = Udev::instance().impl();
    std::lock_guard lock(fake.mutex);
    return fake.available ? new udev : nullptr;
}

struct udev* udev_unref(struct udev* udev) {
    if (udev && --udev->references == 0)
        delete udev;
    return nullptr;
}

// The source name is recorded as given, not checked. A new monitor gets no events until
// udev_monitor_enable_receiving() is called on it.
struct udev_monitor* udev_monitor_new_from_netlink(struct udev* udev, const char* name) {
    if (!udev || !name)
        return nullptr;
    auto monitor = std::make_unique<udev_monitor>();
    // Non-blocking at both ends, so neither announce() nor a receive can stall while it holds the
    // mutex.
    if (::pipe2(monitor->pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    Udev::Impl& fake = Udev::instance().impl();
    std::lock_guard lock(fake.mutex);
    fake.sources.emplace_back(name);
    fake.monitors.push_back(monitor.get());
    return monitor.release();
}

// A second call replaces the filter instead of adding to it, and the device type is ignored.
int udev_monitor_filter_add_match_subsystem_devtype(struct udev_monitor* udev_monitor,
                                                    const char* subsystem,
                                                    const char* /*devtype*/) {
    if (!udev_monitor || !subsystem)
        return -EINVAL;
    std::lock_guard lock(Udev::instance().impl().mutex);
    udev_monitor->subsystem = subsystem;
    return 0;
}

int udev_monitor_enable_receiving(struct udev_monitor* udev_monitor) {
    if (!udev_monitor)
        return -EINVAL;
    std::lock_guard lock(Udev::instance().impl().mutex);
    udev_monitor->receiving = true;
    return 0;
}

int udev_monitor_get_fd(struct udev_monitor* udev_monitor) {
    return udev_monitor ? udev_monitor->pipe[0] : -EINVAL;
}

// Monitors have no reference count: the first unref destroys.
struct udev_monitor* udev_monitor_unref(struct udev_monitor* udev_monitor) {
    if (!udev_monitor)
        return nullptr;
    Udev::Impl& fake = Udev::instance().impl();
    {
        std::lock_guard lock(fake.mutex);
        // Leaves the list before the pipe closes, so announce() cannot write to a closed
        // descriptor or queue into a freed monitor.
        std::erase(fake.monitors, udev_monitor);
    }
    ::close(udev_monitor->pipe[0]);
    ::close(udev_monitor->pipe[1]);
    delete udev_monitor;
    return nullptr;
}

struct udev_device* udev_monitor_receive_device(struct udev_monitor* udev_monitor) {
    if (!udev_monitor)
        return nullptr;
    std::lock_guard lock(Udev::instance().impl().mutex);
    if (udev_monitor->queued.empty())
        return nullptr;
    char byte;
    // Takes one byte for the one event. With two events queued, a byte remains after the first
    // call and the descriptor still polls readable.
    [[maybe_unused]] const ssize_t taken = ::read(udev_monitor->pipe[0], &byte, 1);
    auto* device = new udev_device(std::move(udev_monitor->queued.front()));
    udev_monitor->queued.pop_front();
    return device;
}

// The text belongs to the device and is valid until udev_device_unref().
const char* udev_device_get_action(struct udev_device* udev_device) {
    return udev_device && !udev_device->action.empty() ? udev_device->action.c_str() : nullptr;
}

const char* udev_device_get_devnode(struct udev_device* udev_device) {
    return udev_device && !udev_device->devnode.empty() ? udev_device->devnode.c_str() : nullptr;
}

struct udev_device* udev_device_unref(struct udev_device* udev_device) {
    delete udev_device;
    return nullptr;
}
