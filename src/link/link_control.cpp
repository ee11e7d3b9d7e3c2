/*
 * Attaches and releases the meter cable, and toggles the link while no frames come. A rescan
 * rebuilds the device list and selects the cable by its caption. The panel click and the watchdog
 * tick then take the same path over that selection: flip the switch, release the reader, send the
 * feature report, attach. Reports reach the handler set on attaching, which restarts the watchdog
 * on a delivered frame and asks the reader to pause after an accepted one. These steps share the
 * switch flag, and one that fails may clear it.
 */
#include "link/link_control.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::link {
namespace {

constexpr std::string_view kArrivalPrefix = "Arrival of ";
constexpr std::string_view kRemovalPrefix = "Removal of ";

// The feature report as the log keeps it: "%.2x " per byte.
std::string featureLogLine(std::span<const std::uint8_t> bytes) {
    std::string line;
    char hex[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(hex, sizeof hex, "%.2x ", byte);
        line += hex;
    }
    return line;
}

}  // namespace

std::string DeviceCaption(const HidDeviceInfo& device) {
    std::string caption = device.product;
    if (caption.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "Device VID=%.4X PID=%.4X", device.vendorId,
                      device.productId);
        caption = text;
    }
    if (!device.serialNumber.empty())
        caption += " (Serial=" + device.serialNumber + ")";
    return caption;
}

std::string noAccessMessage(const HidDeviceInfo& device, int errorCode) {
    const std::string caption = DeviceCaption(device);
    const std::string seen =
        text::translate("irx::link", " \"irx900-cli devices\" shows what the program sees.");
    if (errorCode == EBUSY) {
        return text::fillIn(text::translate("irx::link",
                                            "The meter cable \"%1\" at %2 is in use by another "
                                            "program. Close that program, then connect again."),
                            {caption, device.path}) +
               seen;
    }
    // Neither variant ends in a full stop, because the advice appended below begins with one.
    std::string message =
        errorCode == 0
            ? text::fillIn(text::translate("irx::link",
                                           "The meter cable \"%1\" was found at %2 but cannot be "
                                           "opened for reading and writing"),
                           {caption, device.path})
            : text::fillIn(text::translate("irx::link",
                                           "The meter cable \"%1\" was found at %2 but cannot be "
                                           "opened for reading and writing (%3)"),
                           {caption, device.path, text::systemErrorText(errorCode)});
    if (errorCode == 0 || errorCode == EACCES || errorCode == EPERM) {
        message += text::translate("irx::link",
                                   ". Install the udev rule 60-irx900.rules (see the README), "
                                   "then unplug the cable and plug it in again.");
    } else {
        message += text::translate("irx::link", ". Unplug the cable and plug it in again.");
    }
    return message + seen;
}

LinkControl::LinkControl(HidController& hidCtl, LinkTimer& timer2, LinkView& view,
                         notice::Notices& notices, ReportHandler readZM40)
    : hidCtl_(hidCtl),
      timer2_(timer2),
      view_(view),
      notices_(notices),
      readZM40_(std::move(readZM40)) {
    hidCtl_.setEvents(this);
    HidCtlDeviceChange();
}

LinkControl::~LinkControl() {
    hidCtl_.setEvents(nullptr);
    // A report that a stopping reader still hands over has nowhere left to go.
    closing_ = true;
    currentDevice_ = nullptr;
    // Destroying the entries can still run the handler for a last report, so closing_ has to be
    // set by now.
    devListBox_.clear();
}

HidDevice* LinkControl::selectedDevice() const {
    return itemIndex_ ? devListBox_[*itemIndex_].device.get() : nullptr;
}

void LinkControl::HidCtlDeviceChange() {
    // Goes first, as the release finds its device through itemIndex_ and the old list. usbConDown_
    // keeps its value: a running watchdog attaches the new selection on the tick that flips the
    // switch to down.
    releaseReader();
    // CurrentDevice would point into the objects freed here.
    currentDevice_ = nullptr;
    itemIndex_.reset();
    devListBox_.clear();
    hidCtl_.enumerate([this](const HidDeviceInfo& device, std::size_t index) {
        return HidCtlEnumerate(device, index);
    });
    // With no break, the last of several matching entries is selected; with no match the selection
    // stays empty.
    for (std::size_t i = 0; i < devListBox_.size(); ++i) {
        if (devListBox_[i].caption == kBridgeCaption)
            itemIndex_ = i;
    }
}

bool LinkControl::HidCtlEnumerate(const HidDeviceInfo& device, std::size_t index) {
    devListBox_.push_back({DeviceCaption(device), hidCtl_.checkOut(index)});
    return true;
}

void LinkControl::HidCtlArrival(const HidDeviceInfo& device) {
    log(std::string(kArrivalPrefix) + DeviceCaption(device));
}

void LinkControl::HidCtlRemoval(const HidDeviceInfo& device) {
    log(std::string(kRemovalPrefix) + DeviceCaption(device));
}

void LinkControl::HidCtlDeviceDataError(const HidDeviceInfo& /*device*/, int code,
                                        std::string_view message) {
    // The number is printed in hexadecimal: error 19 appears as "(13)".
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
    log("READ ERROR: " + std::string(message) + " (" + hex + ")");
}

void LinkControl::Panel2Click() {
    // An active timer would keep SetFeatureClick() from telling the user that no cable is there.
    timer2_.stop();
    USBConClick();
    // A report the stopping reader still handed over may have completed a frame and restarted
    // the watchdog, whose next tick would attach the link again behind a panel reading "Connect".
    timer2_.stop();
}

void LinkControl::USBConClick() {
    usbConDown_ = !usbConDown_;
    releaseReader();
    SetFeatureClick();
    attach(true);
    view_.setPanel2CaptionColorBlack();
    // Chosen last, since SetFeatureClick() and attach() clear the flag when there is no device or
    // it does not open; the panel then reads "Connect".
    panel2Caption_ = usbConDown_ ? "Disconnect" : "Connect";
    view_.setPanel2Caption(panel2Caption_);
}

void LinkControl::ReadBtnClick() {
    currentDevice_ = selectedDevice();
    // The access check opens a device that is not open yet, so even a release can open it.
    // Clearing the handler waits for the reader, and a last report may still run the old handler
    // and restart timer2_.
    if (currentDevice_ && currentDevice_->hasReadWriteAccess()) {
        currentDevice_->setDataHandler({});
    }
}

void LinkControl::SetFeatureClick() {
    currentDevice_ = selectedDevice();
    if (currentDevice_) {
        log(featureLogLine(kFeatureReport));
        currentDevice_->setFeature(kFeatureReport);
        return;
    }
    // While the timer runs, the switch stays down without a notice and the next tick flips it up.
    if (!timer2_.isActive() && usbConDown_) {
        notices_.tell(notice::Kind::Information,
                      text::translate("irx::link", kNotConnectedMessage.data()));
        usbConDown_ = false;
    }
}

void LinkControl::attach(bool fromToggle) {
    currentDevice_ = selectedDevice();
    if (!currentDevice_)
        return;
    HidDevice* device = currentDevice_;
    if (!device->hasReadWriteAccess()) {
        if (fromToggle && usbConDown_)
            notices_.tell(notice::Kind::Information,
                          noAccessMessage(device->info(), device->accessError()));
        // The next watchdog tick flips this back to true and so tries the device again; left down,
        // that tick would only release.
        usbConDown_ = false;
    } else if (usbConDown_) {
        device->setDataHandler([this, device](const InputReport& report) {
            if (closing_)
                return;
            const ReportHandled handled = readZM40_(report);
            if (handled.frameDelivered)
                timer2_.start();
            if (handled.frameAccepted)
                device->holdReading(kFramePause);
        });
    } else {
        device->setDataHandler({});
    }
}

// With the link down and silent, one tick flips it up and releases the reader, and the next flips
// it down and attaches again. The panel caption is not touched.
void LinkControl::Timer2Timer() {
    usbConDown_ = !usbConDown_;
    releaseReader();
    SetFeatureClick();
    attach(false);
}

void LinkControl::log(std::string line) {
    if (eventLog_.size() == kEventLogLimit)
        eventLog_.pop_front();
    eventLog_.push_back(std::move(line));
}

}  // namespace irx::link
