#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/bridge_feed.h"
#include "link/device_reader.h"
#include "link/hid_controller.h"

namespace irx::link {

// Shared by the bridge and the devices checked out from it, which the reading threads use.
struct SimulatedBridgeState;

// A meter cable without hardware: one device, "USB to Serial" 1a86:e008 without a serial number,
// that takes feature reports and streams its feed's reports to a reading thread the way the
// cable does. `irx900 --demo` feeds it from the simulated meter, `--replay` from a capture.
// Tests pull it out, plug it in again and make its reads fail.
class SimulatedBridge final : public QObject, public HidController {
    Q_OBJECT
  public:
    static HidDeviceInfo deviceInfo();

    // The feed's reports come due on `clock`.
    explicit SimulatedBridge(std::unique_ptr<BridgeFeed> feed, LinkClock& clock = systemClock(),
                             QObject* parent = nullptr);
    ~SimulatedBridge() override;

    void setEvents(HidControllerEvents* events) override;
    void enumerate(const EnumerateHandler& handler) override;
    std::unique_ptr<HidDevice> checkOut(std::size_t index) override;

    // The removal and arrival notices follow through the event loop, as the system's would. A
    // device object checked out before an unplug stays dead: its reads fail.
    void unplug();
    void plug();
    bool isPlugged() const;
    // Every read fails with EIO while set.
    void setReadsFail(bool fail);
    // The device cannot be opened for reading and writing while set (wrong permissions).
    void setAccessDenied(bool denied);

    std::vector<std::vector<std::uint8_t>> featureReports() const;
    std::size_t reportsSent() const;

  signals:
    // The feed has run out: every report of a replayed capture has been read.
    void feedEnded();

  private:
    void postNotice(bool arrival);

    std::shared_ptr<SimulatedBridgeState> state_;
    std::shared_ptr<NoticeTarget> notices_;
};

}  // namespace irx::link
