// A HID controller, a watchdog timer and a view for driving LinkControl without devices or Qt.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/hid_controller.h"
#include "link/link_control.h"

namespace irx::link::testing {

// Replaces the HID layer, the timer and the view under LinkControl, with every call made directly
// on the caller's thread. enumerate() copies the plugged devices into a snapshot, and checkOut()
// makes a FakeDevice from it. Devices record what is done to them in the controller's
// DeviceActivity for their path, so the record outlives the device object, but the controller has
// to outlive its devices. Tests drive the link with plug(), unplug(), send() and
// FakeTimer::advanceTo().
inline HidDeviceInfo bridgeAt(std::string path, std::string serial = "") {
    return {std::move(path), "USB to Serial", std::move(serial), 0x1a86, 0xe008};
}

inline HidDeviceInfo mouseAt(std::string path) {
    return {std::move(path), "Optical Mouse", "", 0x046d, 0xc077};
}

// A plugged-in device as the fake controller offers it.
struct FakeDeviceSpec {
    HidDeviceInfo info;
    bool access = true;  // can be opened for reading and writing
};

// What happened to the device objects of one device node.
struct DeviceActivity {
    DataHandler handler;  // installed now
    // Counts changes from no handler to one; replacing an installed handler adds nothing.
    int installs = 0;
    // Counts stops that found a handler installed, whether by an empty handler or by the device's
    // destruction.
    int removals = 0;
    std::vector<std::vector<std::uint8_t>> features;
    std::vector<std::chrono::milliseconds> holds;
    // A report the reader has fetched: a stop hands it to the handler before it returns.
    std::optional<InputReport> fetched;
};

class FakeController final : public HidController {
  public:
    explicit FakeController(std::vector<FakeDeviceSpec> plugged = {})
        : plugged_(std::move(plugged)) {}

    void setEvents(HidControllerEvents* events) override { events_ = events; }

    void enumerate(const EnumerateHandler& handler) override {
        // The indexes given to the handler refer to this copy, so a device plugged or unplugged
        // later does not shift what checkOut() finds.
        offered_ = plugged_;
        for (std::size_t i = 0; i < offered_.size(); ++i) {
            if (!handler(offered_[i].info, i))
                break;
        }
    }

    std::unique_ptr<HidDevice> checkOut(std::size_t index) override;

    // The system's notices of a device coming or going, as a controller passes them on.
    void plug(const FakeDeviceSpec& device) {
        // The list changes before the notices go out, so an enumeration made in answer to them
        // already sees the device. setEvents() must have been called with a receiver by then.
        plugged_.push_back(device);
        events_->HidCtlArrival(device.info);
        events_->HidCtlDeviceChange();
    }
    void unplug(const std::string& path) {
        std::erase_if(plugged_, [&](const FakeDeviceSpec& s) { return s.info.path == path; });
        // The device has left plugged_, so its details come from the last snapshot. They are
        // looked up before HidCtlDeviceChange, which may cause a new enumeration without it.
        events_->HidCtlRemoval(offeredInfo(path));
        events_->HidCtlDeviceChange();
    }

    // A path not seen before gets an empty record, so a test can set up a fetched report before
    // the device is checked out.
    DeviceActivity& activity(const std::string& path) { return activity_[path]; }
    bool attached(const std::string& path) { return activity_[path].handler != nullptr; }
    int objectsAlive() const { return objectsAlive_; }

    // One report from the device's reader; lost when no handler is installed.
    void send(const std::string& path, const InputReport& report) {
        // The call goes to a copy, so the handler may detach its own device without destroying the
        // function that is running.
        if (DataHandler handler = activity_[path].handler)
            handler(report);
    }

    HidControllerEvents* events() const { return events_; }

  private:
    friend class FakeDevice;

    HidDeviceInfo offeredInfo(const std::string& path) const {
        for (const FakeDeviceSpec& s : offered_) {
            if (s.info.path == path)
                return s.info;
        }
        // A path that was not in the last snapshot gives an entry with nothing but the path filled
        // in.
        return {path, {}, {}, 0, 0};
    }

    std::vector<FakeDeviceSpec> plugged_;
    std::vector<FakeDeviceSpec> offered_;
    std::map<std::string, DeviceActivity> activity_;
    HidControllerEvents* events_ = nullptr;
    int objectsAlive_ = 0;
};

class FakeDevice final : public HidDevice {
  public:
    FakeDevice(FakeController& owner, FakeDeviceSpec device)
        : owner_(owner), spec_(std::move(device)) {
        ++owner_.objectsAlive_;
    }
    // Destroying an attached device stops it just as an empty handler does, including the delivery
    // of a fetched report.
    ~FakeDevice() override {
        stopReader();
        --owner_.objectsAlive_;
    }

    const HidDeviceInfo& info() const override { return spec_.info; }
    bool hasReadWriteAccess() override { return spec_.access; }

    void setDataHandler(DataHandler handler) override {
        if (!handler) {
            stopReader();
            return;
        }
        // Without access the handler is dropped and attached() stays false.
        if (!spec_.access)
            return;
        DeviceActivity& a = activity();
        if (!a.handler)
            ++a.installs;
        a.handler = std::move(handler);
    }

    bool setFeature(std::span<const std::uint8_t> buffer) override {
        // The buffer is recorded even when the device has no access and the call returns false.
        activity().features.emplace_back(buffer.begin(), buffer.end());
        return spec_.access;
    }

    void holdReading(std::chrono::milliseconds pause) override {
        activity().holds.push_back(pause);
    }

  private:
    DeviceActivity& activity() { return owner_.activity_[spec_.info.path]; }

    void stopReader() {
        DeviceActivity& a = activity();
        if (!a.handler)
            return;
        // The handler is taken out before the last report is delivered, so a stop from within that
        // call finds none and returns. The explicit nullptr is needed because a moved-from
        // std::function may still hold something.
        DataHandler handler = std::move(a.handler);
        a.handler = nullptr;
        ++a.removals;
        if (a.fetched) {
            // Copied and cleared first, so the report is delivered once even if the handler calls
            // back into the device.
            const InputReport report = *a.fetched;
            a.fetched.reset();
            handler(report);
        }
    }

    FakeController& owner_;
    FakeDeviceSpec spec_;
};

inline std::unique_ptr<HidDevice> FakeController::checkOut(std::size_t index) {
    if (index >= offered_.size())
        return nullptr;
    // The device gets its own copy of the entry, so its info stays valid when the next enumeration
    // replaces the snapshot.
    return std::make_unique<FakeDevice>(*this, offered_[index]);
}

// Timer2 on a clock that only moves when told: advanceTo() fires every tick on the way.
class FakeTimer final : public LinkTimer {
  public:
    static constexpr std::int64_t kIntervalMs = 1000;

    void start() override {
        active_ = true;
        // Starting a running timer again begins a full interval: started at 0 and again at 400, it
        // is due at 1400.
        due_ = now_ + kIntervalMs;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    void advanceTo(std::int64_t ms) {
        // active_ is tested before each tick, so a tick that calls stop() ends the run. Started at
        // 0, advanceTo(2500) ticks at 1000 and 2000 and leaves the next tick due at 3000.
        while (active_ && due_ <= ms) {
            // Time and next due point are set before the callback, so a tick sees its own time,
            // and a start() within it is not pushed back by another interval.
            now_ = due_;
            due_ += kIntervalMs;
            if (onTick)
                onTick();
        }
        now_ = ms;
    }
    std::int64_t now() const { return now_; }

    std::function<void()> onTick;

  private:
    bool active_ = false;
    std::int64_t now_ = 0;
    std::int64_t due_ = 0;
};

class FakeView final : public LinkView, public notice::Notices {
  public:
    void setPanel2Caption(std::string_view caption) override { caption_ = caption; }
    void setPanel2CaptionColorBlack() override { ++blackCount; }
    void tell(notice::Kind, std::string_view text) override { messages.emplace_back(text); }

    const std::string& caption() const { return caption_; }

    int blackCount = 0;
    std::vector<std::string> messages;

  private:
    std::string caption_ = "Connect";
};

}  // namespace irx::link::testing
