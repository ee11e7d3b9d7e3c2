#pragma once

#include <array>
#include <bitset>

#include "replica/element.h"

namespace irx::replica {

// What the replica shows: which elements are lit, the caption of each digit label and whether the
// bar panel KD is shown. Plain state, so the frame interpreter and its tests need no widgets.
class ReplicaState {
  public:
    // The state before the first frame: every element lit but CONok, the design captions.
    ReplicaState();

    bool isVisible(Element e) const { return visible_[index(e)]; }
    void show(Element e) { visible_[index(e)] = true; }
    void hide(Element e) { visible_[index(e)] = false; }
    void setVisible(Element e, bool on) { visible_[index(e)] = on; }

    // Digit captions are one character: "0".."9", "@" (the letter L) or "-".
    char caption(Digit d) const { return captions_[index(d)]; }
    void setCaption(Digit d, char c) { captions_[index(d)] = c; }

    bool isBarPanelVisible() const { return barPanelVisible_; }
    void setBarPanelVisible(bool on) { barPanelVisible_ = on; }

    // Hides the 74 reset elements and nothing else.
    void DispInit();

    bool operator==(const ReplicaState&) const = default;

  private:
    std::bitset<kElementCount> visible_;
    std::array<char, kDigitCount> captions_{};
    bool barPanelVisible_ = true;
};

}  // namespace irx::replica
