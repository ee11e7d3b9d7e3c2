/*
 * Pins down what a press of a paging button does: PressPageButton takes the command, the current
 * page, the page count and the button states, and gives back the new page with the new states. A
 * table covers single presses, and a second test feeds each result into the next press. A press at
 * the end of the range moves nothing but disables the two buttons that point that way.
 */
#include "chart/page_buttons.h"

#include <gtest/gtest.h>

#include <vector>

namespace irx::chart {
namespace {

// The first two flags belong to First and Previous, the last two to Next and Last.
constexpr PageButtons kAll{true, true, true, true};
constexpr PageButtons kForwardOnly{false, false, true, true};
constexpr PageButtons kBackOnly{true, true, false, false};

struct ButtonCase {
    const char* what;
    PageCommand command;
    std::size_t page;
    std::size_t pageCount;
    // Chosen so that a change shows: Previous from page 3 starts with kBackOnly and must end with
    // kAll, so Next and Last have to be switched on.
    PageButtons before;
    PageMove after;
};

TEST(PageButtons, EachPressMovesAndEnablesAsItsRowSays) {
    const std::vector<ButtonCase> cases = {
        {"First from page 3", PageCommand::First, 3, 5, kAll, {1, kForwardOnly}},
        {"First on page 1", PageCommand::First, 1, 5, kBackOnly, {1, kForwardOnly}},
        {"Previous on page 1 only changes buttons",
         PageCommand::Previous,
         1,
         5,
         kAll,
         {1, kForwardOnly}},
        {"Previous from page 3 enables Next and Last, disables none",
         PageCommand::Previous,
         3,
         5,
         kBackOnly,
         {2, kAll}},
        {"Previous from page 2 leaves First and Previous enabled",
         PageCommand::Previous,
         2,
         5,
         kAll,
         {1, kAll}},
        {"Next on the only page", PageCommand::Next, 1, 1, kAll, {1, kBackOnly}},
        {"Next on the last page", PageCommand::Next, 5, 5, kForwardOnly, {5, kBackOnly}},
        {"Next from page 3 enables First and Previous, disables none",
         PageCommand::Next,
         3,
         5,
         kForwardOnly,
         {4, kAll}},
        {"Next onto the last page leaves Next and Last enabled",
         PageCommand::Next,
         4,
         5,
         kAll,
         {5, kAll}},
        {"Last from page 2", PageCommand::Last, 2, 5, kForwardOnly, {5, kBackOnly}},
        {"Last with a single page", PageCommand::Last, 1, 1, kAll, {1, kBackOnly}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PressPageButton(c.command, c.page, c.pageCount, c.before), c.after);
    }
}

TEST(PageButtons, StepsBackToPageOneThenDisableOnlyOnTheNextPress) {
    PageMove state{3, kAll};
    for (PageCommand press : {PageCommand::Previous, PageCommand::Previous}) {
        state = PressPageButton(press, state.page, 3, state.buttons);
    }
    EXPECT_EQ(state, (PageMove{1, kAll}));
    // Two presses led from 3 over 2 to 1; this third one stays on page 1 and turns First and
    // Previous off.
    state = PressPageButton(PageCommand::Previous, state.page, 3, state.buttons);
    EXPECT_EQ(state, (PageMove{1, kForwardOnly}));
}

TEST(PageButtons, CaptionIsThePageInDecimal) {
    EXPECT_EQ(PageCaption(1), "1");
    EXPECT_EQ(PageCaption(10000), "10000");
}

}  // namespace
}  // namespace irx::chart
