#pragma once

#include <QTimer>

#include "link/clock_timer.h"
#include "link/link_control.h"

namespace irx::link {

// The window's Timer2 as the link's watchdog timer.
class QtLinkTimer final : public LinkTimer {
  public:
    explicit QtLinkTimer(QTimer& timer) : timer_(timer) {}

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer& timer_;
};

// A ClockTimer as the link's watchdog timer.
class ClockLinkTimer final : public LinkTimer {
  public:
    explicit ClockLinkTimer(ClockTimer& timer) : timer_(timer) {}

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    ClockTimer& timer_;
};

}  // namespace irx::link
