#include "link/headless_link.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <iterator>
#include <stdexcept>

namespace irx::link {

HeadlessLink::HeadlessLink(HidController& controller, ReportHandler readZM40,
                           std::ostream& messages, LinkClock& clock)
    : messages_(messages), timer2_(clock) {
    timer2_.setInterval(kWatchdogInterval);
    LinkView& view = *this;
    notice::Notices& notices = *this;
    control_ =
        std::make_unique<LinkControl>(controller, timer2Link_, view, notices, std::move(readZM40));
    QObject::connect(&timer2_, &ClockTimer::timeout, [this] { control_->Timer2Timer(); });
}

HeadlessLink::~HeadlessLink() {
    timer2_.stop();
    control_.reset();
}

void HeadlessLink::release() {
    timer2_.stop();
    control_->releaseReader();
    timer2_.stop();
}

bool HeadlessLink::connect() {
    control_->Panel2Click();
    return control_->USBConDown();
}

void HeadlessLink::tell(notice::Kind /*kind*/, std::string_view text) {
    messages_ << text << '\n';
}

std::unique_ptr<QCoreApplication> ensureCoreApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    // The application keeps these for its whole life.
    static int argc = 1;
    static char name[] = "irx900-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

namespace {

// The signals that end a headless run: Ctrl-C, kill, a closed terminal, the quit key.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handler writes to and what it replaced: a handler reaches nothing else.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
int interruptPipe[2] = {-1, -1};
struct sigaction previousActions[std::size(kEndSignals)];
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

extern "C" void onInterrupt(int /*signal*/) {
    const char byte = 1;
    // Nothing to do when the pipe is full: a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[1], &byte, 1);
}

}  // namespace

QuitOnInterrupt::QuitOnInterrupt() {
    if (interruptPipe[0] != -1)
        throw std::logic_error("QuitOnInterrupt is already watching");
    if (::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot watch for Ctrl-C");
    }
    notifier_ = new QSocketNotifier(interruptPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(interruptPipe[0], &byte, 1) == 1) {
        }
        interrupted_ = true;
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // A second Ctrl-C while the table is being written ends the program the default way.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &action, &previousActions[i]);
}

QuitOnInterrupt::~QuitOnInterrupt() {
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(interruptPipe[0]);
    ::close(interruptPipe[1]);
    interruptPipe[0] = interruptPipe[1] = -1;
}

}  // namespace irx::link
