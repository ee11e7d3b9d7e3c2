#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid_controller.h"
#include "notice/notices.h"
#include "text/translation.h"

namespace irx::link {

// The frame watchdog Timer2 as the link sees it: the window's kWatchdogInterval timer, whose ticks
// the owner passes to LinkControl::Timer2Timer.
class LinkTimer {
  public:
    virtual ~LinkTimer() = default;
    virtual void start() = 0;  // (re)starts a full interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The connect panel, as the link draws it. What the link tells the user goes through the
// notices: an Information that returns once the user has read it.
class LinkView {
  public:
    virtual ~LinkView() = default;
    virtual void setPanel2Caption(std::string_view caption) = 0;
    virtual void setPanel2CaptionColorBlack() = 0;
};

// The product string of the meter cable. A device is taken for the cable only when its caption
// is exactly this, so a cable that reports a serial number is not.
inline constexpr std::string_view kBridgeCaption = "USB to Serial";

// Told in the user's language (text::translate).
inline constexpr std::string_view kNotConnectedMessage = IRX_TR_NOOP(
    "irx::link", "USB interface cable is not securely connected, please check and re-try.");

// Configures the cable's serial side: report ID 0, 2400 Bd (0x0960, little-endian), then the
// bytes the cable expects for its line settings.
inline constexpr std::array<std::uint8_t, 10> kFeatureReport = {0x00, 0x60, 0x09, 0x00, 0x00,
                                                                0x03, 0x00, 0x00, 0x00, 0x00};

// The frame watchdog's interval (Timer2): a second without a frame releases the link, and every
// further second toggles it until frames come back.
inline constexpr std::chrono::milliseconds kWatchdogInterval{1000};

// After a frame has been interpreted the reader waits this long before it fetches again.
inline constexpr std::chrono::milliseconds kFramePause{500};

// What handling one input report did, as far as the link cares: a delivered frame proves the
// link alive (the watchdog starts its interval again), an accepted one is paced (the reader
// waits kFramePause before it fetches the next report).
struct ReportHandled {
    bool frameDelivered = false;
    bool frameAccepted = false;
};

// Handles one report on the GUI thread and says what it did.
using ReportHandler = std::function<ReportHandled(const InputReport&)>;

// The oldest lines of the hidden event log go once it holds this many, so a watchdog that
// ticks for days does not grow it without end.
inline constexpr std::size_t kEventLogLimit = 1000;

// The product string, or "Device VID=%.4X PID=%.4X"; " (Serial=%s)" appended when there is one.
std::string DeviceCaption(const HidDeviceInfo& device);

// Whether the device is taken for the meter cable: its caption is exactly kBridgeCaption.
inline bool isMeterCable(const HidDeviceInfo& device) {
    return DeviceCaption(device) == kBridgeCaption;
}

// Said when the cable is there but cannot be opened: names the device node and, for a refusal
// (or an unknown reason, `errorCode` 0), the udev rule; a busy node is said to be in use.
std::string noAccessMessage(const HidDeviceInfo& device, int errorCode);

// The device list, the link switch, the feature report and the frame watchdog's ticks. Every
// method runs on the GUI thread; the controller's notices come here.
class LinkControl final : public HidControllerEvents {
  public:
    // One line of the hidden device list: its caption and the device checked out for it.
    struct DeviceEntry {
        std::string caption;
        std::unique_ptr<HidDevice> device;
    };

    // Runs the first device rescan, as the window does while it is being built. Every report of
    // the attached cable goes to `readZM40`; the watchdog and the pause follow what it returns.
    LinkControl(HidController& hidCtl, LinkTimer& timer2, LinkView& view, notice::Notices& notices,
                ReportHandler readZM40);
    ~LinkControl() override;

    LinkControl(const LinkControl&) = delete;
    LinkControl& operator=(const LinkControl&) = delete;

    // HidControllerEvents
    void HidCtlDeviceChange() override;
    void HidCtlArrival(const HidDeviceInfo& device) override;
    void HidCtlRemoval(const HidDeviceInfo& device) override;
    void HidCtlDeviceDataError(const HidDeviceInfo& device, int code,
                               std::string_view message) override;

    bool HidCtlEnumerate(const HidDeviceInfo& device, std::size_t index);

    // The design's names are kept; what each does, where the name does not say it:
    void Panel2Click();      // the connect panel: toggles the link as the user asked
    void USBConClick();      // the link switch: release, configure, attach when it is down
    void ReadBtnClick();     // the release routine: takes the handler off, the reader stops
    void SetFeatureClick();  // sends the cable its 10-byte configuration (feature report)
    void Timer2Timer();      // the watchdog's tick: no frame for a second, toggle the link
    // The release routine under the name of what it does.
    void releaseReader() { ReadBtnClick(); }

    const std::vector<DeviceEntry>& DevListBox() const { return devListBox_; }
    // The selected entry of DevListBox, if any.
    std::optional<std::size_t> itemIndex() const { return itemIndex_; }
    // The link switch: down means the link is to be attached.
    bool USBConDown() const { return usbConDown_; }
    HidDevice* CurrentDevice() const { return currentDevice_; }
    const std::string& panel2Caption() const { return panel2Caption_; }
    const std::deque<std::string>& eventLog() const { return eventLog_; }

  private:
    HidDevice* selectedDevice() const;
    // Step 4 of the link toggle. Only a toggle says so when the cable cannot be opened: the
    // watchdog's ticks never show a message.
    void attach(bool fromToggle);
    void log(std::string line);

    HidController& hidCtl_;
    LinkTimer& timer2_;
    LinkView& view_;
    notice::Notices& notices_;
    ReportHandler readZM40_;

    std::vector<DeviceEntry> devListBox_;
    std::optional<std::size_t> itemIndex_;
    bool usbConDown_ = false;
    HidDevice* currentDevice_ = nullptr;
    bool closing_ = false;
    std::string panel2Caption_ = "Connect";
    std::deque<std::string> eventLog_;
};

}  // namespace irx::link
