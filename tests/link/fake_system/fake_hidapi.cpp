// hidapi's C API over the scripted bus of fake_hidapi.h.

#include "fake_hidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "link/link_clock.h"

// Implements the functions of hidapi over a bus in memory, so code written for hidapi runs against
// scripted devices. A test plugs nodes and queues ReadSteps; hid_read_timeout takes the steps in
// order and waits on a condition variable while there are none. One mutex guards the nodes,
// handles and error texts, and plug, unplug and script wake the waiting reads. A handle leads to
// its node by path, and misuse of a handle is recorded as a fault for the test to check.
struct hid_device_ {
    std::string path;
    bool closed = false;
    // True for the length of one hid_read_timeout call, including its waits, when the mutex is
    // free and another thread can get in.
    bool reading = false;
    std::wstring error;
};

namespace irx::fake {
namespace {

// A node together with its script and its history. All of it survives unplugging, so steps not yet
// read are still queued when the same path is plugged again.
struct NodeState {
    HidNode node;
    bool plugged = true;
    std::deque<ReadStep> steps;
    std::vector<std::vector<std::uint8_t>> features;
    int reads = 0;
};

char* copyText(const std::string& text) {
    // Allocated with malloc because hid_free_enumeration releases the texts with free; the extra
    // character holds the terminator.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

wchar_t* copyText(const std::wstring& text) {
    auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

struct HidBus::Impl {
    // Mutable so that the const queries can lock it too.
    mutable std::mutex mutex;
    std::condition_variable changed;
    // A deque keeps its elements in place when one is added at the end. A read holds a pointer to
    // its node while it waits without the mutex, and plug() may add a node in that time.
    std::deque<NodeState> nodes;  // in plug order; a node unplugged keeps its record
    // Kept until the next reset, so that a call with a closed handle is seen, not undefined.
    std::vector<std::unique_ptr<hid_device_>> handles;
    std::vector<std::string> faults;
    std::wstring globalError;
    irx::link::LinkClock* clock = nullptr;

    // The caller must hold the mutex. An unplugged node is found as well, so callers that need the
    // device present have to check plugged.
    NodeState* find(const std::string& path) {
        for (NodeState& state : nodes) {
            if (state.node.path == path)
                return &state;
        }
        return nullptr;
    }
    const NodeState* find(const std::string& path) const {
        return const_cast<Impl*>(this)->find(path);
    }
    // A call with a handle that is not open: recorded, and the call fails.
    bool usable(hid_device_* device, const char* call) {
        if (device && !device->closed)
            return true;
        faults.push_back(std::string(call) +
                         (device ? " with a closed handle" : " without a handle"));
        return false;
    }
};

// The C functions have no argument for a bus, so they and the tests all meet in this one object,
// created on first use.
HidBus& HidBus::instance() {
    static HidBus bus;
    return bus;
}

HidBus::HidBus() : impl_(new Impl) {}

// This destroys the handles and the nodes, so no read may still be running and no handle may be
// used afterwards.
void HidBus::reset() {
    std::lock_guard lock(impl_->mutex);
    impl_->nodes.clear();
    impl_->handles.clear();
    impl_->faults.clear();
    impl_->globalError.clear();
    impl_->clock = nullptr;
}

void HidBus::setClock(irx::link::LinkClock* clock) {
    std::lock_guard lock(impl_->mutex);
    impl_->clock = clock;
}

void HidBus::plug(HidNode node) {
    std::lock_guard lock(impl_->mutex);
    // A known path keeps its queued steps, feature reports and read count; just the description is
    // replaced.
    if (NodeState* known = impl_->find(node.path)) {
        known->node = std::move(node);
        known->plugged = true;
    } else {
        impl_->nodes.push_back({std::move(node), true, {}, {}, 0});
    }
    impl_->changed.notify_all();
}

void HidBus::unplug(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    // A read waiting on this node wakes up and fails; steps still queued stay in the record.
    if (NodeState* state = impl_->find(path))
        state->plugged = false;
    impl_->changed.notify_all();
}

void HidBus::script(const std::string& path, std::vector<ReadStep> steps) {
    std::lock_guard lock(impl_->mutex);
    // Steps are added behind those still waiting; for a path that was never plugged they are
    // dropped.
    if (NodeState* state = impl_->find(path)) {
        for (ReadStep& step : steps)
            state->steps.push_back(std::move(step));
    }
    impl_->changed.notify_all();
}

std::vector<std::vector<std::uint8_t>> HidBus::featureReports(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const NodeState* state = impl_->find(path);
    return state ? state->features : std::vector<std::vector<std::uint8_t>>{};
}

int HidBus::reads(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const NodeState* state = impl_->find(path);
    return state ? state->reads : 0;
}

bool HidBus::reading(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    for (const auto& handle : impl_->handles) {
        if (handle->path == path && handle->reading)
            return true;
    }
    return false;
}

int HidBus::openHandles(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    int open = 0;
    // Each comparison adds 0 or 1, so two open handles on one path count as 2.
    for (const auto& handle : impl_->handles)
        open += handle->path == path && !handle->closed;
    return open;
}

std::size_t HidBus::stepsLeft(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    const NodeState* state = impl_->find(path);
    return state ? state->steps.size() : 0;
}

std::vector<std::string> HidBus::faults() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

bool HidBus::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    // The limit is in real time, whatever clock the bus was given. The mutex is not held here, so
    // the condition may call the queries of the bus, which lock it themselves.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace irx::fake

using irx::fake::HidBus;
using irx::fake::ReadStep;

int HID_API_EXPORT hid_init(void) {
    return 0;
}

struct hid_device_info HID_API_EXPORT* hid_enumerate(unsigned short vendor_id,
                                                     unsigned short product_id) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::lock_guard lock(bus.mutex);
    hid_device_info* first = nullptr;
    // Points to the link that the next entry goes into, first the head and then the last entry's
    // next. This keeps plug order and gives a null list when nothing matches.
    hid_device_info** next = &first;
    for (const auto& state : bus.nodes) {
        const irx::fake::HidNode& node = state.node;
        // An ID of 0 matches every device, as in hidapi.
        if (!state.plugged || (vendor_id && vendor_id != node.vendorId) ||
            (product_id && product_id != node.productId)) {
            continue;
        }
        // A node with two collections is listed twice with the same path, as interfaces 0 and 1.
        for (int collection = 0; collection < node.collections; ++collection) {
            auto* info = new hid_device_info{};
            info->path = irx::fake::copyText(node.path);
            info->vendor_id = node.vendorId;
            info->product_id = node.productId;
            info->serial_number = irx::fake::copyText(node.serial);
            info->product_string = irx::fake::copyText(node.product);
            info->manufacturer_string = irx::fake::copyText(std::wstring());
            info->interface_number = collection;
            *next = info;
            next = &info->next;
        }
    }
    return first;
}

void HID_API_EXPORT hid_free_enumeration(struct hid_device_info* devs) {
    while (devs) {
        // Read before the entry is deleted, since the link goes with it.
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->product_string);
        std::free(devs->manufacturer_string);
        delete devs;
        devs = next;
    }
}

hid_device* HID_API_EXPORT hid_open_path(const char* path) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::lock_guard lock(bus.mutex);
    irx::fake::NodeState* state = bus.find(path);
    // An unknown or unplugged path fails as not found; otherwise the node's own openError decides,
    // and 0 lets the open succeed.
    const int error = !state || !state->plugged ? ENOENT : state->node.openError;
    if (error != 0) {
        // There is no handle to hold the text of a failed open, so it is kept for hid_error with a
        // null device.
        bus.globalError = L"Failed to open a device with path '" +
                          std::wstring(path, path + std::strlen(path)) + L"'";
        // Set last, so that building the text above cannot change it.
        errno = error;
        return nullptr;
    }
    // Each handle is allocated on its own, so the pointer given to the caller stays valid when the
    // vector grows.
    bus.handles.push_back(std::make_unique<hid_device_>());
    bus.handles.back()->path = path;
    return bus.handles.back().get();
}

// Returns the number of bytes copied, 0 when the time is up, or -1 on an error. A negative timeout
// waits without limit, and 0 takes just what is already queued.
int HID_API_EXPORT hid_read_timeout(hid_device* dev, unsigned char* data, size_t length,
                                    int milliseconds) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::unique_lock lock(bus.mutex);
    if (!bus.usable(dev, "hid_read_timeout"))
        return -1;
    if (dev->reading)
        bus.faults.push_back("two reads of one handle at once");
    irx::fake::NodeState* state = bus.find(dev->path);
    dev->reading = true;
    // The node is there without a check, since a handle is opened on a known path and nodes stay
    // listed until reset().
    ++state->reads;
    bus.changed.notify_all();
    // Taken once under the mutex, so a read measures its whole wait on one clock even if
    // setClock() is called meanwhile.
    irx::link::LinkClock* const clock = bus.clock;
    const auto now = [clock] {
        return clock ? clock->now() : std::chrono::steady_clock::now();
    };
    // A negative timeout becomes 0 here, but that deadline is not used: the code below tests for a
    // negative value first.
    const auto deadline = now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    const auto wait = [&](auto until) {
        if (milliseconds < 0) {
            bus.changed.wait(lock, until);
        } else if (clock) {
            // LinkClock's wait takes no condition, so the loop checks condition and deadline again
            // after each waking. The mutex is passed along so that the wait can release it.
            while (!until() && clock->now() < deadline)
                clock->waitUntil(lock, bus.changed, deadline);
        } else {
            bus.changed.wait_until(lock, deadline, until);
        }
    };
    // Every way out after the read has begun passes through here; otherwise the handle would look
    // busy, and the next read would be recorded as a fault.
    const auto finish = [&](int result) {
        dev->reading = false;
        bus.changed.notify_all();
        return result;
    };
    // The order of the checks decides what wins: unplugging comes before queued steps, and a
    // queued step before the deadline. So a read with timeout 0 still gets a waiting report, but
    // no report comes from an unplugged node.
    for (;;) {
        // The node's hang-up ends the poll at once, and hidapi sets no errno for it.
        if (!state->plugged) {
            dev->error = L"hid_read_timeout: unexpected poll error (device disconnected)";
            return finish(-1);
        }
        if (!state->steps.empty()) {
            // Moved out and removed before it is handled, because a Timeout step releases the
            // mutex and script() may change the queue meanwhile.
            ReadStep step = std::move(state->steps.front());
            state->steps.pop_front();
            switch (step.kind) {
                case ReadStep::Kind::Report: {
                    // A report longer than the buffer is cut and the rest is lost: 8 bytes read
                    // with a length of 5 return 5.
                    const std::size_t n = std::min(length, step.bytes.size());
                    std::memcpy(data, step.bytes.data(), n);
                    return finish(static_cast<int>(n));
                }
                case ReadStep::Kind::Failure:
                    dev->error = L"hid_read_timeout: error reading from device";
                    // errno is set after finish(), so waking the other threads cannot change it;
                    // with an error of 0 it stays untouched.
                    finish(-1);
                    if (step.error != 0)
                        errno = step.error;
                    return -1;
                case ReadStep::Kind::Timeout:
                    // Steps queued during this wait do not end it, so the read lasts its full time
                    // and returns 0. Unplugging ends it early, and the loop then reports the
                    // disconnection. With a negative timeout, unplugging is the sole way out.
                    wait([&] { return !state->plugged; });
                    if (!state->plugged)
                        continue;
                    return finish(0);
            }
        }
        if (milliseconds >= 0 && now() >= deadline)
            return finish(0);
        // Woken by a step, an unplugging or the deadline; the next round of the loop finds out
        // which.
        wait([&] { return !state->plugged || !state->steps.empty(); });
    }
}

int HID_API_EXPORT hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                           size_t length) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::lock_guard lock(bus.mutex);
    if (!bus.usable(dev, "hid_send_feature_report"))
        return -1;
    if (dev->reading)
        bus.faults.push_back("a feature report during a read of the same handle");
    irx::fake::NodeState* state = bus.find(dev->path);
    // A report sent to an unplugged node fails with ENODEV and is not recorded among its features.
    if (!state->plugged) {
        errno = ENODEV;
        return -1;
    }
    state->features.emplace_back(data, data + length);
    bus.changed.notify_all();
    return static_cast<int>(length);
}

void HID_API_EXPORT hid_close(hid_device* dev) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::lock_guard lock(bus.mutex);
    if (!bus.usable(dev, "hid_close"))
        return;
    if (dev->reading)
        bus.faults.push_back("a handle closed during its read");
    // The object is only marked and stays allocated until reset(), so a second close is caught by
    // usable() and recorded.
    dev->closed = true;
    bus.changed.notify_all();
}

const wchar_t* HID_API_EXPORT hid_error(hid_device* dev) {
    HidBus::Impl& bus = HidBus::instance().impl();
    std::lock_guard lock(bus.mutex);
    // The pointer leads into the stored text, so it holds only until that text is replaced or the
    // bus is reset.
    return dev ? dev->error.c_str() : bus.globalError.c_str();
}

const char* HID_API_EXPORT hid_version_str(void) {
    return "0.0.0-fake";
}
