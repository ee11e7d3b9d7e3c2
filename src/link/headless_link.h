#pragma once

#include <QObject>
#include <memory>
#include <ostream>
#include <string_view>

#include "link/clock_timer.h"
#include "link/hid_controller.h"
#include "link/link_control.h"
#include "link/qt_link_timer.h"

class QCoreApplication;
class QSocketNotifier;

namespace irx::link {

// The link without a window, for the command line: the same LinkControl with its watchdog on a
// timer of `clock`, the panel's caption kept only in LinkControl, and messages written to a
// stream.
class HeadlessLink final : private LinkView, private notice::Notices {
  public:
    HeadlessLink(HidController& controller, ReportHandler readZM40, std::ostream& messages,
                 LinkClock& clock = systemClock());
    ~HeadlessLink() override;

    LinkControl& control() { return *control_; }
    ClockTimer& Timer2() { return timer2_; }

    // Clicks "Connect"; true when the link ended attached (false after the message said why).
    bool connect();
    // Releases the link; a report the reader had already fetched still reaches the handler,
    // which destroying the link would drop.
    void release();

  private:
    void setPanel2Caption(std::string_view /*caption*/) override {}
    void setPanel2CaptionColorBlack() override {}
    void tell(notice::Kind kind, std::string_view text) override;

    std::ostream& messages_;
    ClockTimer timer2_;
    ClockLinkTimer timer2Link_{timer2_};
    std::unique_ptr<LinkControl> control_;
};

// Quits the application's event loop on SIGINT, SIGTERM, SIGHUP or SIGQUIT. The signal handler only
// writes to a pipe; the quit happens on the event loop. One at a time; the old handlers come back
// after it.
class QuitOnInterrupt final : public QObject {
    Q_OBJECT
  public:
    QuitOnInterrupt();
    ~QuitOnInterrupt() override;

    bool interrupted() const { return interrupted_; }

  private:
    QSocketNotifier* notifier_ = nullptr;
    bool interrupted_ = false;
};

// A QCoreApplication for the headless event loop, unless the process has an application already
// (then nullptr).
std::unique_ptr<QCoreApplication> ensureCoreApplication();

}  // namespace irx::link
