#include "link/report_reader.h"

#include <stdexcept>
#include <utility>

#include "util/scope_exit.h"

namespace irx::link {

ReportReader::ReportReader(ReportSource& source, ReaderWakeup& wakeup, LinkClock& clock)
    : source_(source), wakeup_(wakeup), clock_(clock) {}

// stop() throws only when called within the handler, where ending the program is meant.
ReportReader::~ReportReader() {  // NOLINT(bugprone-exception-escape)
    stop();
}

bool ReportReader::running() const {
    std::lock_guard lock(mutex_);
    return !ended_;
}

void ReportReader::start() {
    {
        std::lock_guard lock(mutex_);
        if (!ended_)
            return;
    }
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
    ended_ = false;
    waiting_ = false;
    inHandler_ = false;
    hold_ = std::chrono::milliseconds{0};
    // Counted before it runs, so that a clock of the tests never moves past its first read.
    clock_.threadStarting();
    thread_ = std::thread(&ReportReader::run, this);
}

void ReportReader::stop() {
    if (!thread_.joinable())
        return;
    std::unique_lock lock(mutex_);
    if (inHandler_ && handlerThread_ == std::this_thread::get_id()) {
        throw std::logic_error(
            "ReportReader::stop() called from within the reader's own handler: the reading thread "
            "waits for the handler to return, so stop the reader once it has returned");
    }
    stopRequested_ = true;
    changed_.notify_all();
    for (;;) {
        changed_.wait(lock, [this] { return ended_ || (waiting_ && !inHandler_); });
        if (ended_)
            break;
        lock.unlock();
        deliver();
        lock.lock();
    }
    lock.unlock();
    thread_.join();
}

void ReportReader::deliver() {
    std::unique_lock lock(mutex_);
    if (!waiting_ || inHandler_)
        return;
    inHandler_ = true;
    handlerThread_ = std::this_thread::get_id();
    const InputReport report = pending_;
    lock.unlock();

    // The thread waits for this, so it is released even when the handler throws.
    const util::ScopeExit release{[this] {
        std::lock_guard lock(mutex_);
        inHandler_ = false;
        waiting_ = false;
        changed_.notify_all();
    }};
    if (handler_)
        handler_(report);
}

void ReportReader::hold(std::chrono::milliseconds pause) {
    std::lock_guard lock(mutex_);
    hold_ = pause;
}

void ReportReader::run() {
    while (!stopRequested_) {
        ReadResult result = source_.read(kReadTimeout);
        if (result.kind == ReadResult::Kind::Nothing)
            continue;
        if (result.kind == ReadResult::Kind::Failed) {
            wakeup_.readFailed(result.errorCode, result.errorText);
            break;
        }
        std::unique_lock lock(mutex_);
        pending_ = std::move(result.report);
        waiting_ = true;
        // A stop() waiting on the GUI thread must hear of the report: it hands it over itself.
        changed_.notify_all();
        lock.unlock();
        wakeup_.reportWaiting();
        lock.lock();
        // A report once fetched is handed over even when a stop was asked for meanwhile.
        changed_.wait(lock, [this] { return !waiting_; });
        const auto pause = std::exchange(hold_, std::chrono::milliseconds{0});
        if (pause.count() > 0) {
            waitFor(clock_, lock, changed_, pause, [this] { return stopRequested_.load(); });
        }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
    clock_.threadEnded();
}

}  // namespace irx::link
