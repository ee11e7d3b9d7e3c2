/*
 * Sets up the starting state, with digit captions from the element catalogue, and masks lit
 * elements on reset.
 */
#include "replica/replica_state.h"

#include "replica/element_catalogue.h"

namespace irx::replica {
namespace {

std::bitset<kElementCount> keptByDispInit() {
    std::bitset<kElementCount> kept;
    for (const ElementSpec& e : catalogue()) {
        kept[index(e.id)] = !e.hiddenByDispInit;
    }
    return kept;
}

}  // namespace

ReplicaState::ReplicaState() {
    visible_.set();
    hide(Element::CONok);
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        // front() needs a non-empty caption in the catalogue entry of every digit label.
        captions_[d] = entryOf(elementOf(static_cast<Digit>(d))).caption.front();
    }
}

void ReplicaState::DispInit() {
    static const std::bitset<kElementCount> kKept = keptByDispInit();
    // ANDing can only clear bits, so elements already hidden stay hidden.
    visible_ &= kKept;
}

}  // namespace irx::replica
