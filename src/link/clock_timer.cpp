/*
 * Runs a timer either directly on a QTimer or against the deadline `due_` of a clock that moves on
 * its own. In the second case the QTimer is only a wake-up: armFor() records the deadline and
 * registers it with the clock, clockMoved() sets the wake-up from the time left, and fired()
 * decides whether the deadline has really come.
 */
#include "link/clock_timer.h"

#include <algorithm>

namespace irx::link {

ClockTimer::ClockTimer(LinkClock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    connect(&timer_, &QTimer::timeout, this, [this] { fired(); });
    if (clock_.movesOnItsOwn())
        timer_.setSingleShot(true);
}

// Withdraws the alarm, since the clock was given a reference to this object.
ClockTimer::~ClockTimer() {
    if (clock_.movesOnItsOwn())
        clock_.setAlarm(*this, std::nullopt);
}

void ClockTimer::setInterval(std::chrono::milliseconds interval) {
    interval_ = interval;
    if (!clock_.movesOnItsOwn())
        timer_.setInterval(interval);
}

void ClockTimer::setSingleShot(bool singleShot) {
    singleShot_ = singleShot;
    if (!clock_.movesOnItsOwn())
        timer_.setSingleShot(singleShot);
}

void ClockTimer::start() {
    if (!clock_.movesOnItsOwn()) {
        timer_.start();
        return;
    }
    armFor(clock_.now() + interval_);
}

void ClockTimer::start(std::chrono::milliseconds interval) {
    setInterval(interval);
    start();
}

void ClockTimer::stop() {
    timer_.stop();
    if (clock_.movesOnItsOwn()) {
        due_.reset();
        clock_.setAlarm(*this, std::nullopt);
    }
}

bool ClockTimer::isActive() const {
    return clock_.movesOnItsOwn() ? due_.has_value() : timer_.isActive();
}

void ClockTimer::armFor(LinkClock::time_point due) {
    due_ = due;
    clock_.setAlarm(*this, due_);
    clockMoved();
}

void ClockTimer::clockMoved() {
    if (!due_)
        return;
    // Rounded up so the wake-up isn't early: 0.4 ms left waits 1 ms. A deadline already past waits
    // 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(std::max(*due_ - clock_.now(), LinkClock::duration::zero()));
    timer_.start(left);
}

void ClockTimer::fired() {
    if (clock_.movesOnItsOwn()) {
        if (!due_)
            return;
        const LinkClock::time_point now = clock_.now();
        // The QTimer ran out before the clock got there, so wait again for what is left.
        if (now < *due_) {
            clockMoved();
            return;
        }
        if (singleShot_) {
            due_.reset();
            clock_.setAlarm(*this, std::nullopt);
        } else {
            // Like a QTimer that fell behind: the next interval counts from now.
            armFor(*due_ + interval_ > now ? *due_ + interval_ : now + interval_);
        }
    }
    // Emitted last, when the next deadline is already settled, so a slot may call stop() or
    // start() and have it stick.
    emit timeout();
}

}  // namespace irx::link
