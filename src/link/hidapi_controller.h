#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/device_reader.h"
#include "link/hid_controller.h"
#include "link/hid_inventory.h"
#include "link/udev_monitor.h"

class QSocketNotifier;

namespace irx::link {

// The HID devices of this PC through hidapi's hidraw backend. Devices are found and opened by
// their device node; each attached device reads on a thread of its own. Arrivals and removals
// come from a udev monitor on the hidraw subsystem, served by the GUI thread's event loop.
class HidapiController final : public QObject, public HidController {
    Q_OBJECT
  public:
    // The readers pause after a frame on `clock`.
    explicit HidapiController(LinkClock& clock = systemClock(), QObject* parent = nullptr);
    ~HidapiController() override;

    void setEvents(HidControllerEvents* events) override;
    void enumerate(const EnumerateHandler& handler) override;
    std::unique_ptr<HidDevice> checkOut(std::size_t index) override;
    // False where the udev monitor could not be opened (no udev, a container).
    bool watchesArrivals() const override;

  private:
    void readUdevEvents();

    LinkClock& clock_;
    UdevMonitor monitor_;
    QSocketNotifier* notifier_ = nullptr;
    std::shared_ptr<NoticeTarget> notices_;
    std::vector<HidDeviceInfo> offered_;
    // What each device node said about itself, so that a removal can still name the device.
    std::map<std::string, HidDeviceInfo> known_;
};

}  // namespace irx::link
