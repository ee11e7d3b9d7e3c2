#include "link/hidapi_controller.h"

#include <hidapi.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>

#include "files/system_error_text.h"

namespace irx::link {
namespace {

// hidapi's texts are wchar_t, which is UTF-32 here.
std::string utf8(const wchar_t* text) {
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text) {
        auto c = static_cast<char32_t>(*text);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct HidClose {
    void operator()(hid_device* device) const { hid_close(device); }
};

class HidapiDevice final : public HidDevice, private ReportSource {
  public:
    HidapiDevice(HidDeviceInfo info, std::shared_ptr<NoticeTarget> notices)
        : info_(std::move(info)), reader_(*this, readErrorNotice(std::move(notices), info_)) {}

    const HidDeviceInfo& info() const override { return info_; }

    // Opened on the GUI thread before any reader starts, and closed only after the reader has
    // stopped, so the handle itself needs no lock.
    bool hasReadWriteAccess() override {
        if (!handle_)
            handle_.reset(hid_open_path(info_.path.c_str()));
        return handle_ != nullptr;
    }

    void setDataHandler(DataHandler handler) override {
        if (handler && !hasReadWriteAccess())
            return;
        reader_.setDataHandler(std::move(handler));
    }

    bool setFeature(std::span<const std::uint8_t> buffer) override {
        if (!hasReadWriteAccess())
            return false;
        std::lock_guard lock(io_);
        return hid_send_feature_report(handle_.get(), buffer.data(), buffer.size()) >= 0;
    }

    void holdReading(std::chrono::milliseconds pause) override { reader_.hold(pause); }

  private:
    ReadResult read(std::chrono::milliseconds timeout) override {
        // Larger than any report the cable sends; hidraw cuts a longer report to the buffer.
        std::array<unsigned char, 256> buffer{};
        std::unique_lock lock(io_);
        errno = 0;
        const int n = hid_read_timeout(handle_.get(), buffer.data(), buffer.size(),
                                       static_cast<int>(timeout.count()));
        const int code = errno;
        lock.unlock();
        if (n == 0)
            return ReadResult::nothing();
        if (n < 0) {
            // A hang-up seen by poll() sets no errno: the device has gone.
            const int reason = code != 0 ? code : ENODEV;
            return ReadResult::failed(reason, files::systemErrorText(reason));
        }
        // The cable numbers no reports, so hidapi gives the report without an ID byte.
        return ReadResult::of({0, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)});
    }

    HidDeviceInfo info_;
    // hidapi keeps one error text per handle that a read and a feature report would both
    // rewrite, so the two never run at once; a feature report waits at most one read timeout.
    std::mutex io_;
    std::unique_ptr<hid_device, HidClose> handle_;
    DeviceReader reader_;  // last: stops before the handle closes
};

}  // namespace

const char* hidapiVersion() {
    return hid_version_str();
}

std::vector<HidDeviceInfo> listHidDevices() {
    std::vector<HidDeviceInfo> devices;
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d; d = d->next) {
        if (!d->path)
            continue;
        const std::string path = d->path;
        if (std::any_of(devices.begin(), devices.end(),
                        [&](const HidDeviceInfo& known) { return known.path == path; })) {
            continue;
        }
        devices.push_back(
            {path, utf8(d->product_string), utf8(d->serial_number), d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);
    return devices;
}

HidapiController::HidapiController(QObject* parent)
    : QObject(parent), notices_(std::make_shared<NoticeTarget>()) {
    hid_init();
    if (monitor_.available()) {
        notifier_ = new QSocketNotifier(monitor_.fd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &HidapiController::readUdevEvents);
    }
}

bool HidapiController::watchesArrivals() const {
    return monitor_.available();
}

HidapiController::~HidapiController() {
    notices_->events = nullptr;
}

void HidapiController::setEvents(HidControllerEvents* events) {
    notices_->events = events;
}

void HidapiController::enumerate(const EnumerateHandler& handler) {
    offered_ = listHidDevices();
    for (const HidDeviceInfo& device : offered_)
        known_[device.path] = device;
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        if (!handler(offered_[i], i))
            break;
    }
}

std::unique_ptr<HidDevice> HidapiController::checkOut(std::size_t index) {
    if (index >= offered_.size())
        return nullptr;
    return std::make_unique<HidapiDevice>(offered_[index], notices_);
}

void HidapiController::readUdevEvents() {
    const std::vector<UdevMonitor::Event> events = monitor_.drain();
    if (events.empty())
        return;
    const bool anyAdded = std::any_of(events.begin(), events.end(),
                                      [](const UdevMonitor::Event& e) { return e.added; });
    std::vector<HidDeviceInfo> present;
    if (anyAdded)
        present = listHidDevices();
    for (const UdevMonitor::Event& event : events) {
        HidDeviceInfo device{event.devnode, {}, {}, 0, 0};
        if (event.added) {
            const auto found = std::find_if(present.begin(), present.end(),
                                            [&](const auto& d) { return d.path == event.devnode; });
            if (found != present.end())
                device = *found;
            known_[event.devnode] = device;
            if (notices_->events)
                notices_->events->HidCtlArrival(device);
        } else {
            if (const auto known = known_.find(event.devnode); known != known_.end()) {
                device = known->second;
                known_.erase(known);
            }
            if (notices_->events)
                notices_->events->HidCtlRemoval(device);
        }
    }
    if (notices_->events)
        notices_->events->HidCtlDeviceChange();
}

}  // namespace irx::link
