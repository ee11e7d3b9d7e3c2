#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "link/link_clock.h"

namespace irx::link {

// A QTimer whose time is a LinkClock's. On the system clock it is the QTimer itself; on a
// clock that moves on its own it fires when that clock reaches its deadline.
class ClockTimer final : public QObject, private ClockAlarm {
    Q_OBJECT
  public:
    explicit ClockTimer(LinkClock& clock = systemClock(), QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(std::chrono::milliseconds interval);
    void setSingleShot(bool singleShot);
    // (Re)starts a full interval.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    bool isActive() const;
    std::chrono::milliseconds interval() const { return interval_; }

  signals:
    void timeout();

  private:
    void clockMoved() override;
    void armFor(LinkClock::time_point due);
    void fired();

    LinkClock& clock_;
    QTimer timer_;
    std::chrono::milliseconds interval_{0};
    bool singleShot_ = false;
    std::optional<LinkClock::time_point> due_;  // on a clock that moves on its own
};

}  // namespace irx::link
