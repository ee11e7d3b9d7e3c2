/*
 * Reads two facts off the replica of the meter's display: the time on its timer, and whether a
 * unit label is lit. Both functions are stateless queries, so an answer holds only for the replica
 * as it stands at the call.
 */
#include "session/meter_display.h"

#include <array>

namespace irx::session {

std::optional<int> meterTimerSeconds(const replica::ReplicaState& replica) {
    using replica::Digit;
    using replica::Element;
    if (!replica.isVisible(Element::Labtime))
        return std::nullopt;
    constexpr std::array<std::pair<Element, Digit>, 4> kDigits = {{
        {Element::H_Time1, Digit::H_Time1},
        {Element::H_Time2, Digit::H_Time2},
        {Element::M_Time1, Digit::M_Time1},
        {Element::M_Time2, Digit::M_Time2},
    }};
    std::array<int, 4> value{};
    for (std::size_t i = 0; i < kDigits.size(); ++i) {
        const char c = replica.caption(kDigits[i].second);
        // One hidden or non-numeric position voids the whole timer, so a partial time never gets
        // out.
        if (!replica.isVisible(kDigits[i].first) || c < '0' || c > '9')
            return std::nullopt;
        value[i] = c - '0';
    }
    // Digits 0, 1, 0, 5 give (0 * 10 + 1) * 60 + 0 * 10 + 5 = 65 seconds.
    return (value[0] * 10 + value[1]) * 60 + value[2] * 10 + value[3];
}

bool readingShowsUnit(const replica::ReplicaState& replica) {
    using replica::Element;
    return replica.isVisible(Element::Labv) || replica.isVisible(Element::Labo) ||
           replica.isVisible(Element::Labmo1) || replica.isVisible(Element::Labgo1);
}

}  // namespace irx::session
