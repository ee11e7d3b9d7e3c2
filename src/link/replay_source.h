#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/input_report.h"

namespace irx::link {

// Plays a capture's reports into the program on the GUI thread at the cable's pace: one report
// every few milliseconds, and after a report whose frame was interpreted the next one waits
// 500 ms. The wait holds back the reports, never the window.
class ReplaySource : public QObject {
    Q_OBJECT
  public:
    using Deliver = std::function<void(const InputReport&)>;

    static constexpr int kReportIntervalMs = 8;
    static constexpr int kFramePauseMs = 500;

    ReplaySource(std::vector<InputReport> reports, Deliver deliver, QObject* parent = nullptr);

    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    // Called while a report is being handled, when it completed an interpreted frame.
    void holdAfterFrame() { holdRequested_ = true; }

    std::size_t delivered() const { return next_; }

  signals:
    void finished();

  private:
    void deliverNext();

    std::vector<InputReport> reports_;
    Deliver deliver_;
    QTimer timer_;
    std::size_t next_ = 0;
    bool holdRequested_ = false;
};

// Reads a capture file, or standard input for "-"; throws std::runtime_error with a clear message.
std::vector<InputReport> readCaptureFile(const std::string& path);

}  // namespace irx::link
