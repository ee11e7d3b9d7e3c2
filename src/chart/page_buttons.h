#pragma once

#include <cstddef>
#include <string>

namespace irx::chart {

// Which of the four page buttons can be pressed. All four can at start-up.
struct PageButtons {
    bool first = true;
    bool previous = true;
    bool next = true;
    bool last = true;

    bool operator==(const PageButtons&) const = default;
};

enum class PageCommand { First, Previous, Next, Last };

// Where a page button leads and which buttons are enabled afterwards.
struct PageMove {
    std::size_t page = 1;
    PageButtons buttons;

    bool operator==(const PageMove&) const = default;
};

// A press of a page button on `page` of `pageCount`. The buttons only change as each press says:
// stepping back onto page 1 leaves First and Previous enabled until Previous is pressed there
// once more, and Next and Last behave alike at the last page.
PageMove PressPageButton(PageCommand command, std::size_t page, std::size_t pageCount,
                         PageButtons buttons);

// The page number as the page button between Previous and Next shows it.
std::string PageCaption(std::size_t page);

}  // namespace irx::chart
