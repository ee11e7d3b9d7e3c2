#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "notice/notices.h"

namespace irx::notice {
namespace {

struct Told {
    Kind kind;
    std::string text;
    bool operator==(const Told&) const = default;
};

class Kept final : public Notices {
  public:
    std::vector<Told> told;
    void tell(Kind kind, std::string_view text) override {
        told.push_back({kind, std::string(text)});
    }
};

// A handler's edge: what it throws is told once, as a Failure with its own words, and the
// caller goes on; what it tells itself passes through untouched; a handler that succeeds tells
// nothing.
TEST(GuardedHandler, TellsWhatAHandlerThrowsAsAFailureAndGoesOn) {
    const struct {
        const char* what;
        std::function<void(Notices&)> handler;
        std::vector<Told> expected;
    } cases[] = {
        {"succeeds", [](Notices&) {}, {}},
        {"throws",
         [](Notices&) { throw std::runtime_error("Cannot create file \"a.png\". No space left"); },
         {{Kind::Failure, "Cannot create file \"a.png\". No space left"}}},
        {"tells, then throws",
         [](Notices& n) {
             n.tell(Kind::Information, "graphic has saved on a.bmp");
             throw std::invalid_argument("MaxPointsPerPage must be >= 0");
         },
         {{Kind::Information, "graphic has saved on a.bmp"},
          {Kind::Failure, "MaxPointsPerPage must be >= 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kept kept;
        EXPECT_NO_THROW(runGuarded(kept, [&] { c.handler(kept); }));
        EXPECT_EQ(kept.told, c.expected);

        // The wrapped form, as a signal connection calls it, twice.
        Kept wrappedKept;
        const auto wrapped = guarded(wrappedKept, [&] { c.handler(wrappedKept); });
        wrapped();
        wrapped();
        std::vector<Told> twice = c.expected;
        twice.insert(twice.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(wrappedKept.told, twice);
    }
}

}  // namespace
}  // namespace irx::notice
