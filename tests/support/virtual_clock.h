#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "link/clock_timer.h"
#include "link/link_clock.h"

namespace irx::test {

// The link's time for a test: it runs with the wall clock, and whenever the GUI thread would
// block and every reading thread waits on this clock, it leaps to the nearest deadline (a
// reader's wait or a timer of this clock). A run of many seconds of the cable takes the time its
// work takes, and its order of events stays that of the real clock. Build it on the GUI thread,
// after the application and before anything that runs on it.
class VirtualClock final : public link::LinkClock {
  public:
    VirtualClock() {
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &context_,
                         [this] { leapWhenIdle(); });
    }
    ~VirtualClock() override = default;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    time_point now() const override {
        std::lock_guard guard(mutex_);
        return std::chrono::steady_clock::now() + offset_;
    }

    // How far the clock has leapt ahead of the wall clock.
    duration leapt() const {
        std::lock_guard guard(mutex_);
        return offset_;
    }

    void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                   time_point until) override {
        Sleeper sleeper{until, &changed, lock.mutex()};
        std::chrono::steady_clock::time_point wallUntil;
        {
            std::lock_guard guard(mutex_);
            sleepers_.push_back(&sleeper);
            wallUntil = until - offset_;
            becameIdle();
        }
        changed.wait_until(lock, wallUntil);
        std::lock_guard guard(mutex_);
        std::erase(sleepers_, &sleeper);
        if (!sleeper.woken)
            ++busy_;
    }

    // Serves the event loop until `done()` holds or `timeout` has passed on this clock, as
    // QTest::qWaitFor does on the wall clock; returns done().
    template <typename Done>
    bool runUntil(Done done, std::chrono::milliseconds timeout) {
        if (done())
            return true;
        // Looked at before every leap too: a state that holds only until the next deadline (a
        // read in progress) must be seen before the clock leaps past it.
        waits_.emplace_back(done);
        const auto forget = qScopeGuard([this] { waits_.pop_back(); });
        QEventLoop loop;
        link::ClockTimer limit(*this);
        limit.setSingleShot(true);
        QObject::connect(&limit, &link::ClockTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                             if (done())
                                 loop.quit();
                         });
        limit.start(timeout);
        loop.exec();
        return done();
    }
    // Serves the event loop for `span` of this clock, as QTest::qWait does on the wall clock.
    void runFor(std::chrono::milliseconds span) {
        runUntil([] { return false; }, span);
    }

    bool movesOnItsOwn() const override { return true; }

    void setAlarm(link::ClockAlarm& alarm, std::optional<time_point> due) override {
        std::lock_guard guard(mutex_);
        if (due) {
            alarms_[&alarm] = *due;
        } else {
            alarms_.erase(&alarm);
        }
    }

    void threadStarting() override {
        std::lock_guard guard(mutex_);
        ++busy_;
    }
    void threadEnded() override {
        std::lock_guard guard(mutex_);
        becameIdle();
    }

  private:
    struct Sleeper {
        time_point until;
        std::condition_variable* changed;
        std::mutex* mutex;
        bool woken = false;
    };

    // Under mutex_: a reading thread now waits on the clock. When none runs any more, the GUI
    // thread is woken so that its next wait can leap.
    void becameIdle() {
        if (--busy_ > 0 || checkPosted_)
            return;
        checkPosted_ = true;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                std::lock_guard guard(mutex_);
                checkPosted_ = false;
            },
            Qt::QueuedConnection);
    }

    // GUI thread, about to wait for events.
    void leapWhenIdle() {
        for (const auto& done : waits_)
            if (done())
                return;  // the wait ends first; no time may pass
        std::vector<Sleeper> woken;
        {
            std::lock_guard guard(mutex_);
            if (busy_ > 0)
                return;
            std::optional<time_point> next;
            for (const Sleeper* s : sleepers_)
                next = next ? std::min(*next, s->until) : s->until;
            for (const auto& [alarm, due] : alarms_)
                next = next ? std::min(*next, due) : due;
            const time_point now = std::chrono::steady_clock::now() + offset_;
            if (!next || *next <= now)
                return;
            offset_ += *next - now;
            // Every sleeper looks at the clock again: the wall time it waits for has moved.
            for (Sleeper* s : sleepers_) {
                s->woken = true;
                ++busy_;
                woken.push_back(*s);
            }
            sleepers_.clear();
        }
        for (const Sleeper& s : woken) {
            // Taken once the sleeper waits, so that the notice cannot come before its wait.
            { std::lock_guard taken(*s.mutex); }
            s.changed->notify_all();
        }
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                std::vector<link::ClockAlarm*> alarms;
                {
                    std::lock_guard guard(mutex_);
                    for (const auto& entry : alarms_)
                        alarms.push_back(entry.first);
                }
                for (link::ClockAlarm* alarm : alarms)
                    alarm->clockMoved();
            },
            Qt::QueuedConnection);
    }

    mutable std::mutex mutex_;
    duration offset_{0};
    int busy_ = 0;  // reading threads that run, not waiting on this clock
    bool checkPosted_ = false;
    std::vector<Sleeper*> sleepers_;
    std::map<link::ClockAlarm*, time_point> alarms_;
    std::vector<std::function<bool()>> waits_;  // of runUntil, innermost last; GUI thread only
    QObject context_;  // lives on the GUI thread; what is posted to it goes with the clock
};

}  // namespace irx::test
