#include "util/scope_exit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace irx::util {
namespace {

// Each leaves a guarded scope one way; the guard must run exactly once on every one of them.
void leaveAtTheEnd(int& runs) {
    const ScopeExit guard{[&runs] { ++runs; }};
}

void leaveByReturn(int& runs) {
    const ScopeExit guard{[&runs] { ++runs; }};
    if (runs == 0)
        return;
    runs = 100;
}

void leaveByBreak(int& runs) {
    for (;;) {
        const ScopeExit guard{[&runs] { ++runs; }};
        break;
    }
}

void leaveByException(int& runs) {
    try {
        const ScopeExit guard{[&runs] { ++runs; }};
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
}

struct WayOut {
    const char* description;
    void (*leave)(int& runs);
};

constexpr WayOut kWaysOut[] = {
    {"the end of the block", leaveAtTheEnd},
    {"an early return", leaveByReturn},
    {"a break out of a loop", leaveByBreak},
    {"an exception caught outside", leaveByException},
};

TEST(ScopeExit, RunsOnceOnEveryWayOut) {
    for (const WayOut& way : kWaysOut) {
        int runs = 0;
        way.leave(runs);
        EXPECT_EQ(runs, 1) << way.description;
    }
}

TEST(ScopeExit, RunsOnlyWhenTheScopeEnds) {
    int runs = 0;
    {
        const ScopeExit guard{[&runs] { ++runs; }};
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

// Guards undo their changes in the reverse order of making them: the later change may rest on
// the earlier one.
TEST(ScopeExit, NestedGuardsRunInsideOut) {
    std::string order;
    {
        const ScopeExit outer{[&order] { order += "outer "; }};
        const ScopeExit inner{[&order] { order += "inner "; }};
    }
    EXPECT_EQ(order, "inner outer ");
}

// The guard keeps its own copy of the action: captured values outlive the expression that made
// them, and an action that only moves (it owns what it frees) is taken too.
TEST(ScopeExit, KeepsTheActionAndWhatItCaptured) {
    std::string seen;
    {
        const ScopeExit guard{[&seen, text = std::string(64, 'x')] { seen = text; }};
    }
    EXPECT_EQ(seen, std::string(64, 'x'));

    auto owned = std::make_unique<int>(7);
    int* const watched = owned.get();
    int last = 0;
    {
        const ScopeExit guard{[&last, held = std::move(owned)] { last = *held; }};
        *watched = 8;
    }
    EXPECT_EQ(last, 8);
}

}  // namespace
}  // namespace irx::util
