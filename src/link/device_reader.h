#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "link/hid_controller.h"
#include "link/report_reader.h"

namespace irx::link {

// Where the devices of a controller send their read errors. Shared, so a device that outlives
// its controller's notices finds them switched off instead of gone.
struct NoticeTarget {
    HidControllerEvents* events = nullptr;
};

// Carries the reading thread's news to the GUI thread as queued signals.
class ReaderSignals final : public QObject, public ReaderWakeup {
    Q_OBJECT
  public:
    void reportWaiting() override { emit reportFetched(); }
    void readFailed(int code, const std::string& text) override {
        emit readError(code, QString::fromStdString(text));
    }

  signals:
    void reportFetched();
    void readError(int code, const QString& message);
};

// A device's reader with its hand-over to the GUI thread, for the backends. Build it on the GUI
// thread, and declare it after everything its source reads, so it stops before those go.
class DeviceReader {
  public:
    // `onReadError` runs on the GUI thread after a failed read has ended the thread.
    DeviceReader(ReportSource& source, std::function<void(int, const std::string&)> onReadError,
                 LinkClock& clock = systemClock());
    ~DeviceReader();

    // The data handler of HidDevice: a handler starts the thread, an empty one stops it.
    void setDataHandler(DataHandler handler);
    void hold(std::chrono::milliseconds pause) { reader_.hold(pause); }
    bool running() const { return reader_.running(); }

  private:
    ReaderSignals signals_;
    ReportReader reader_;
};

// A device's read errors as the controller's notice.
std::function<void(int, const std::string&)> readErrorNotice(std::shared_ptr<NoticeTarget> target,
                                                             HidDeviceInfo device);

}  // namespace irx::link
