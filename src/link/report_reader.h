#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "link/hid_controller.h"
#include "link/input_report.h"
#include "link/link_clock.h"

namespace irx::link {

// One read of a device, on the reading thread.
struct ReadResult {
    enum class Kind { Report, Nothing, Failed };

    Kind kind = Kind::Nothing;
    InputReport report;     // Kind::Report
    int errorCode = 0;      // Kind::Failed: the system's error number
    std::string errorText;  // Kind::Failed: the system's message for it

    static ReadResult nothing() { return {}; }
    static ReadResult of(InputReport report) { return {Kind::Report, std::move(report), 0, {}}; }
    static ReadResult failed(int code, std::string text) {
        return {Kind::Failed, {}, code, std::move(text)};
    }
};

// Where a reader fetches its reports. read() returns after at most about `timeout`.
class ReportSource {
  public:
    virtual ~ReportSource() = default;
    virtual ReadResult read(std::chrono::milliseconds timeout) = 0;
};

// How the reading thread reaches the GUI thread. Both are called on the reading thread and must
// only post: reportWaiting() asks the GUI thread to call ReportReader::deliver(), readFailed()
// carries a read error there.
class ReaderWakeup {
  public:
    virtual ~ReaderWakeup() = default;
    virtual void reportWaiting() = 0;
    virtual void readFailed(int code, const std::string& text) = 0;
};

// A device's reading thread. It only reads: each report waits until the GUI thread has run the
// handler with it (deliver()), and only then is the next one fetched. A failed read ends the
// thread after it has been reported.
class ReportReader {
  public:
    // Short, so that a stop request is seen promptly.
    static constexpr std::chrono::milliseconds kReadTimeout{50};

    // The pause after a frame is measured on `clock`.
    ReportReader(ReportSource& source, ReaderWakeup& wakeup, LinkClock& clock = systemClock());
    // stop(); within the handler its refusal ends the program.
    ~ReportReader();  // NOLINT(bugprone-exception-escape)

    ReportReader(const ReportReader&) = delete;
    ReportReader& operator=(const ReportReader&) = delete;

    // GUI thread. The handler is only ever called on the GUI thread, so it is swapped freely.
    void setHandler(DataHandler handler) { handler_ = std::move(handler); }
    // Starts the thread unless it runs; a thread that ended after a failed read is replaced.
    void start();
    // Asks the thread to end and waits for it. A report it has fetched meanwhile is still handed
    // to the handler here, so the wait cannot deadlock on it. From within the handler it throws
    // std::logic_error instead: the thread waits for that handler to return, so the wait would
    // never end.
    void stop();
    // Hands the waiting report, if there is one, to the handler. Calls left over from reports
    // already handed over do nothing.
    void deliver();
    // From within the handler: the thread fetches nothing for this long after it returns.
    void hold(std::chrono::milliseconds pause);

    bool running() const;

  private:
    void run();

    ReportSource& source_;
    ReaderWakeup& wakeup_;
    LinkClock& clock_;
    DataHandler handler_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stopRequested_ = false;
    bool ended_ = true;
    bool waiting_ = false;           // a fetched report waits for the handler
    bool inHandler_ = false;         // the handler is running with it
    std::thread::id handlerThread_;  // where, while it runs
    InputReport pending_;
    std::chrono::milliseconds hold_{0};
};

}  // namespace irx::link
