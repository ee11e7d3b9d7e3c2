#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace irx::notice {

// What a notice is; each kind has a box of its own (title, icon, buttons) in the window and a
// line of its own on a terminal.
enum class Kind {
    Message,      // a plain statement: the application's title, no icon, OK ("saved on …")
    Information,  // title "Information", information icon, OK
    Warning,      // something beside the task failed (a help file, the cable watch)
    SystemError,  // title "Error", error icon, OK, owned by no window (a file that cannot load)
    Failure,      // the standard error box: a handler could not do what it was asked
};

// The one channel through which every layer tells the user something. Below the window it is
// all a unit knows of the user; the window shows boxes, the command line writes to a stream,
// tests keep what was told.
class Notices {
  public:
    virtual ~Notices() = default;
    // `text` is UTF-8.
    virtual void tell(Kind kind, std::string_view text) = 0;
};

// For callers that report from a result instead (the command line's convert).
class NoNotices final : public Notices {
  public:
    void tell(Kind /*kind*/, std::string_view /*text*/) override {}
};

// The edge of a handler: what it throws is told as a Failure, and the program goes on. Below
// the edges, units throw what they cannot do and return what their caller must decide on.
template <typename Handler>
void runGuarded(Notices& notices, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        notices.tell(Kind::Failure, e.what());
    }
}

// A handler without arguments wrapped for a signal connection, guarded as runGuarded.
template <typename Handler>
auto guarded(Notices& notices, Handler handler) {
    return [&notices, handler = std::move(handler)]() { runGuarded(notices, handler); };
}

}  // namespace irx::notice
