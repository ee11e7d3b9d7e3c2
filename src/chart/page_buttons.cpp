/*
 * Works out where a page button leads and which buttons stay enabled; the state comes in by value
 * and goes back in the result.
 */
#include "chart/page_buttons.h"

namespace irx::chart {

PageMove PressPageButton(PageCommand command, std::size_t page, std::size_t pageCount,
                         PageButtons buttons) {
    auto backward = [&buttons](bool atStart) {
        buttons.next = buttons.last = true;
        if (atStart)
            buttons.first = buttons.previous = false;
    };
    auto forward = [&buttons](bool atEnd) {
        buttons.first = buttons.previous = true;
        if (atEnd)
            buttons.next = buttons.last = false;
    };

    switch (command) {
        case PageCommand::First:
            backward(true);
            return {1, buttons};
        case PageCommand::Previous:
            // Tests the page before the move: from page 2 it goes to 1 with both buttons still
            // enabled, and a further press stays on 1 and disables them.
            backward(page <= 1);
            return {page <= 1 ? page : page - 1, buttons};
        case PageCommand::Next:
            forward(page >= pageCount);
            return {page >= pageCount ? page : page + 1, buttons};
        case PageCommand::Last:
            forward(true);
            return {pageCount, buttons};
    }
    return {page, buttons};
}

std::string PageCaption(std::size_t page) {
    return std::to_string(page);
}

}  // namespace irx::chart
