/*
 * Checks the replica's state without a widget: what is lit at start-up, what DispInit hides, and
 * what it must leave alone. The helpers turn a state into a set of visible elements or a string of
 * captions, so whole states are compared at once and a stray change anywhere shows up. The reset
 * list is written by hand and compared with the catalogue's hiddenByDispInit flags, and the same
 * list then predicts the effect of DispInit. The fixture at the end calls DispInit in SetUp, so
 * its tests just compare the result with the copy taken before.
 */
#include "replica/replica_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "replica/element_catalogue.h"

namespace irx::replica {
namespace {

using enum Element;

// The reset elements, group by group, written out independently of the catalogue's flags.
const std::vector<std::vector<Element>> kResetGroups = {
    {Bar0,  BAR1,  bar2,  bar3,  bar4,  bar5,  bar6,  bar7,  bar8,  bar9,  bar10,
     bar11, bar12, bar13, bar14, bar15, bar16, bar17, bar18, bar19, bar20, bar21,
     bar22, bar23, bar24, bar25, bar26, bar27, bar28, bar29, bar30},
    {LabFUL, Labclr, Labng},
    {Shape1, Shape2, Shape3, Shape4, labdc, labt, labac},
    {labmo, Labgo},
    {Labv, Labo, Labmo1, Labgo1, Labto},
    {power, labs1, labs2, labs3, labCOMP, labTIME1, labtime2, Labtime, labsave, labLoad, labp1},
    {danger, IMoff, IMmike, IGPower, powerV1, powerv2, powerv3},
    {Point1, Point2, Point3, LabelF, Labgood, stor1, T_dPoint1, Label4},
};

// Merging into a set drops duplicates, which is what lets the count test below tell a repeated
// element from a distinct one.
std::set<Element> resetElements() {
    std::set<Element> all;
    for (const auto& group : kResetGroups) {
        all.insert(group.begin(), group.end());
    }
    return all;
}

// Collects the elements' own visibility flags. These do not take the bar panel into account: a
// segment on a hidden panel still counts as visible here.
std::set<Element> visibleElements(const ReplicaState& state) {
    std::set<Element> visible;
    for (const ElementSpec& e : catalogue()) {
        if (state.isVisible(e.id)) {
            visible.insert(e.id);
        }
    }
    return visible;
}

std::set<Element> allElements() {
    std::set<Element> all;
    for (const ElementSpec& e : catalogue()) {
        all.insert(e.id);
    }
    return all;
}

// Joins the captions in Digit order, one character per label, so a position in the string names a
// digit: index 1 is LabelB, index 7 Label9 and index 11 M_Time2.
std::string captions(const ReplicaState& state) {
    std::string text;
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        text += state.caption(static_cast<Digit>(d));
    }
    return text;
}

TEST(ReplicaStateStartUp, EverythingIsLitButTheLitLinkSign) {
    const ReplicaState state;
    std::set<Element> expected = allElements();
    expected.erase(CONok);
    EXPECT_EQ(visibleElements(state), expected);
    EXPECT_FALSE(state.isVisible(CONok));
    EXPECT_TRUE(state.isVisible(CONokN));
}

TEST(ReplicaStateStartUp, DigitsShowTheirDesignCaptions) {
    // Main reading 8888, test voltage 0000, timer 8888, store units 8.
    EXPECT_EQ(captions(ReplicaState{}), "8888000088888");
}

TEST(ReplicaStateStartUp, BarPanelIsShown) {
    EXPECT_TRUE(ReplicaState{}.isBarPanelVisible());
}

TEST(ReplicaStateDispInit, ResetGroupsHoldSeventyFourDistinctElements) {
    std::size_t listed = 0;
    for (const auto& group : kResetGroups) {
        listed += group.size();
    }
    // Both counts are needed. An element listed twice in place of another would still give 74
    // listed, but the set would shrink to 73.
    EXPECT_EQ(listed, 74u);
    EXPECT_EQ(resetElements().size(), 74u);
}

TEST(ReplicaStateDispInit, CatalogueFlagsMatchTheResetGroups) {
    const std::set<Element> reset = resetElements();
    for (const ElementSpec& e : catalogue()) {
        // Comparing the flag with membership catches both errors: a flagged element missing from
        // the list and a listed element without its flag.
        EXPECT_EQ(e.hiddenByDispInit, reset.contains(e.id)) << e.name;
    }
}

TEST(ReplicaStateDispInit, HidesExactlyTheResetElementsOfAFullyLitReplica) {
    ReplicaState state;
    // CONok is the one element dark at start-up. Lighting it first means that a DispInit which
    // wrongly hid it would be noticed.
    state.show(CONok);
    state.DispInit();

    std::set<Element> expected;
    for (Element e : allElements()) {
        if (!resetElements().contains(e)) {
            expected.insert(e);
        }
    }
    EXPECT_EQ(visibleElements(state), expected);
}

TEST(ReplicaStateDispInit, NeverShowsAnything) {
    ReplicaState state;
    for (Element e : allElements()) {
        // Starting from a dark replica, any element that DispInit switched on would be left in the
        // set.
        state.hide(e);
    }
    state.DispInit();
    EXPECT_TRUE(visibleElements(state).empty());
}

TEST(ReplicaStateDispInit, SecondCallChangesNothing) {
    ReplicaState once;
    // Moves the state away from its start-up values, so the comparison also covers a hidden digit
    // and a changed caption.
    once.hide(LabelB);
    once.setCaption(Digit::LabelC, '@');
    once.DispInit();

    // Copied after the first call, so the two objects differ by the second call alone.
    ReplicaState twice = once;
    twice.DispInit();
    EXPECT_EQ(twice, once);
}

// The frame decoder owns the digit labels, the link sign and the bar panel; a reset that touched
// them would make a digit flicker or blank the link sign on every frame.
class DispInitKeeps : public ::testing::Test {
  protected:
    // Gives each kept property a value other than its start-up one. A DispInit that put start-up
    // values back would otherwise look the same as one that left them alone.
    void SetUp() override {
        state_.hide(LabelA);
        state_.hide(stor2);
        state_.setCaption(Digit::LabelB, '@');
        state_.setCaption(Digit::Label9, '-');
        state_.setCaption(Digit::M_Time2, '5');
        state_.show(CONok);
        state_.hide(CONokN);
        state_.hide(rsUSB);
        state_.setBarPanelVisible(false);
        // The copy must come after the edits and before DispInit, or the comparisons would measure
        // the wrong step.
        before_ = state_;
        state_.DispInit();
    }

    ReplicaState state_;
    ReplicaState before_;
};

TEST_F(DispInitKeeps, DigitVisibilityAndCaptions) {
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        const auto digit = static_cast<Digit>(d);
        EXPECT_EQ(state_.isVisible(elementOf(digit)), before_.isVisible(elementOf(digit)))
            << entryOf(elementOf(digit)).name;
    }
    EXPECT_EQ(captions(state_), captions(before_));
    // The literal proves that the edits were really in place: start-up 8888000088888 with '@' at
    // index 1, '-' at index 7 and '5' at index 11.
    EXPECT_EQ(captions(state_), "8@88000-88858");
}

TEST_F(DispInitKeeps, LinkSignAndUsbLabel) {
    EXPECT_TRUE(state_.isVisible(CONok));
    EXPECT_FALSE(state_.isVisible(CONokN));
    EXPECT_FALSE(state_.isVisible(rsUSB));
}

TEST_F(DispInitKeeps, HiddenBarPanel) {
    EXPECT_FALSE(state_.isBarPanelVisible());
}

TEST_F(DispInitKeeps, BarPanelFurnitureOtherThanTheSegments) {
    // SetUp has hidden the bar panel, yet these still report visible, because hiding the panel
    // leaves the flags of the elements on it untouched.
    for (Element e : {KD1,     Shape5,  Shape14, Shape6,  Shape7,  Shape8, Shape9, Shape10,
                      Shape11, Shape12, Shape13, Shape15, Label1,  Label2, Label8, Label11,
                      Label12, Label13, Label14, Label15, Label16, Label17}) {
        EXPECT_TRUE(state_.isVisible(e)) << entryOf(e).name;
    }
}

}  // namespace
}  // namespace irx::replica
