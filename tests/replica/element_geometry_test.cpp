/*
 * Checks the catalogue's layout data against literal numbers and against the relations between
 * rows, without drawing anything. The tests look rows up through entryOf, for elements and
 * containers alike, or walk catalogue() and containers() when a rule covers the whole table.
 * Element positions are relative to the parent panel, and sub-panel positions to Panel4, which is
 * why the containment tests compare them with a panel's width and height and not with its left and
 * top. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "replica/element_catalogue.h"

namespace irx::replica {
namespace {

using enum Element;

// Rect has no comparison of its own; an array compares and prints all four numbers at once.
std::array<int, 4> box(const Rect& r) {
    // The last two numbers are sizes, not right and bottom edges, so the expected arrays below
    // must be written the same way.
    return {r.left, r.top, r.width, r.height};
}

TEST(BarGeometry, NumberedSegmentsStandSixteenPixelsApart) {
    for (int n = 1; n <= 28; ++n) {
        const ElementSpec& e = entryOf(barSegment(n));
        EXPECT_EQ(e.bounds.left, 42 + 16 * (n - 1)) << e.name;
        EXPECT_EQ(e.bounds.top, 26) << e.name;
    }
    // A literal cross-check of the formula's far end: 42 + 16 * 27 = 474.
    EXPECT_EQ(entryOf(bar28).bounds.left, 474);
}

TEST(BarGeometry, LastNumberedSegmentBreaksThePitch) {
    // The pitch would put this segment at 42 + 16 * 28 = 490; it stands at 492 and is 8 wide, so
    // the loop above stops at 28.
    EXPECT_EQ(box(entryOf(bar29).bounds), (std::array{492, 26, 8, 32}));
}

TEST(BarGeometry, EndSegmentsAreTallAndFixed) {
    EXPECT_EQ(box(entryOf(Bar0).bounds), (std::array{6, 14, 32, 49}));
    // Bar0 covers 6 to 38, clear of the first numbered segment at 42, and bar30 ends at 514 + 39 =
    // 553, within the 575 of KD. Their heights differ, 49 against 47.
    EXPECT_EQ(box(entryOf(bar30).bounds), (std::array{514, 14, 39, 47}));
}

TEST(BarGeometry, AllSegmentsSitOnTheBarPanel) {
    // Starts at 0 and runs to the count, so the two end segments are covered as well as the
    // numbered ones.
    for (int n = 0; n < kBarSegmentCount; ++n) {
        EXPECT_EQ(entryOf(barSegment(n)).parent, Container::KD) << entryOf(barSegment(n)).name;
    }
}

// Each group of elements is contiguous in creation order, so the parent follows from the index.
Container expectedParent(Element e) {
    // Each test gives just the upper end of a group; the lower end comes from the tests before it
    // having failed. The checks must therefore stay in rising index order, and an element moved
    // across one of these boundary names changes its expected parent.
    if (index(e) <= index(labp1)) {
        return Container::Panel4;
    }
    if (index(e) <= index(LabelD)) {
        return Container::DigitPanel;
    }
    if (index(e) <= index(Label4)) {
        return Container::Panel8;
    }
    if (index(e) <= index(Labclr)) {
        return Container::Panel5;
    }
    if (index(e) <= index(Labgo)) {
        return Container::Panel6;
    }
    // Whatever comes after Labgo in creation order belongs to the bar panel.
    return Container::KD;
}

TEST(ElementGeometry, EachElementHasItsParent) {
    for (const ElementSpec& e : catalogue()) {
        EXPECT_EQ(e.parent, expectedParent(e.id)) << e.name;
    }
}

TEST(ElementGeometry, SpotChecksAcrossTheTables) {
    const struct {
        Element id;
        std::array<int, 4> box;
    } kCases[] = {
        {IGPower, {12, 9, 51, 25}},    {powerv3, {44, 13, 9, 17}},   {IMmike, {504, 10, 41, 25}},
        {danger, {198, 108, 27, 37}},  {Shape3, {138, 156, 9, 5}},   {labt, {172, 130, 17, 34}},
        {Labgo1, {529, 204, 45, 27}},  {Labv, {535, 156, 16, 29}},   {labs3, {90, 260, 24, 24}},
        {labLoad, {444, 259, 67, 29}}, {Point2, {166, 30, 12, 72}},  {LabelC, {184, -6, 40, 120}},
        {Label10, {82, 0, 18, 53}},    {Label4, {151, 16, 13, 24}},  {Labclr, {66, 26, 34, 19}},
        {T_dPoint1, {71, 0, 13, 53}},  {M_Time2, {112, -6, 21, 63}}, {Labgo, {152, 30, 30, 21}},
        {bar7, {138, 26, 14, 35}},     {bar17, {298, 26, 19, 32}},   {Shape5, {18, 26, 533, 5}},
        {Shape10, {301, 16, 6, 13}},   {Label8, {101, -1, 22, 19}},  {Label17, {545, -6, 17, 29}},
    };
    // A negative top, such as the -6 of LabelC, is a legal value here; the horizontal rule further
    // down does not apply to tops.
    for (const auto& c : kCases) {
        EXPECT_EQ(box(entryOf(c.id).bounds), c.box) << entryOf(c.id).name;
    }
}

TEST(ElementGeometry, LinkSignsShareOneSpot) {
    // With equal boxes, hiding one sign and showing the other swaps the picture in place.
    EXPECT_EQ(box(entryOf(CONok).bounds), box(entryOf(CONokN).bounds));
}

TEST(ElementGeometry, BlankPictureFillsTheBarPanel) {
    const Rect& kd = entryOf(Container::KD).bounds;
    EXPECT_EQ(box(entryOf(KD1).bounds), (std::array{0, 0, kd.width, kd.height}));
}

// Tall digit cells overhang their panel vertically by design, so only the width is bounded.
TEST(ElementGeometry, EveryElementFitsItsPanelHorizontally) {
    for (const ElementSpec& e : catalogue()) {
        // The panel's own left and top stay out of the sums because element bounds already count
        // from the panel's corner.
        const Rect& panel = entryOf(e.parent).bounds;
        EXPECT_GE(e.bounds.left, 0) << e.name;
        EXPECT_LE(e.bounds.left + e.bounds.width, panel.width) << e.name;
        EXPECT_GT(e.bounds.width, 0) << e.name;
        EXPECT_GT(e.bounds.height, 0) << e.name;
    }
}

// A swapped row between the tick and label tables would put a tick beside the wrong number.
TEST(ScaleGeometry, EachTickStandsUnderItsLabelLeftToRight) {
    const struct {
        Element label;
        Element tick;
    } kMarks[] = {
        {Label1, Shape14},  {Label2, Shape6},   {Label8, Shape7},   {Label11, Shape8},
        {Label12, Shape9},  {Label13, Shape10}, {Label14, Shape11}, {Label15, Shape12},
        {Label16, Shape13}, {Label17, Shape15},
    };
    // Below any left edge the containment test allows, so even a first tick at 0 would pass the
    // strict comparison. Two ticks at the same left edge fail it.
    int previousTick = -1;
    for (const auto& m : kMarks) {
        const Rect& label = entryOf(m.label).bounds;
        const Rect& tick = entryOf(m.tick).bounds;
        // Whole-number division: Shape10, at 301 and 6 wide, has its centre at 304, which must
        // fall within the span of Label13.
        const int centre = tick.left + tick.width / 2;
        EXPECT_GE(centre, label.left) << entryOf(m.tick).name;
        EXPECT_LE(centre, label.left + label.width) << entryOf(m.tick).name;
        EXPECT_GT(tick.left, previousTick) << entryOf(m.tick).name;
        previousTick = tick.left;
    }
}

TEST(Containers, NamesAndBounds) {
    const struct {
        Container id;
        std::string_view name;
        std::array<int, 4> box;
    } kCases[] = {
        {Container::Panel4, "Panel4", {2, 30, 615, 289}},
        {Container::KD, "KD", {10, 40, 575, 63}},
        {Container::Panel8, "Panel8", {230, 104, 189, 49}},
        {Container::Panel5, "Panel5", {6, 116, 103, 47}},
        {Container::DigitPanel, "DigitPanel", {202, 156, 311, 101}},
        {Container::Panel6, "Panel6", {4, 182, 187, 71}},
    };
    // The table has to name as many containers as the catalogue holds, so a container added there
    // without a row here stops the test.
    ASSERT_EQ(std::size(kCases), containers().size());
    for (const auto& c : kCases) {
        const ContainerSpec& s = entryOf(c.id);
        // Shows that the lookup returned the row asked for, not a neighbour in the table.
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(box(s.bounds), c.box) << c.name;
    }
}

TEST(Containers, SubPanelsLieWithinTheReplica) {
    const Rect& replica = entryOf(Container::Panel4).bounds;
    for (const ContainerSpec& c : containers()) {
        // Panel4 is the frame the others are measured in, and its own position is not relative to
        // itself: 2 + 615 = 617 would exceed its width of 615.
        if (c.id == Container::Panel4) {
            continue;
        }
        EXPECT_GE(c.bounds.left, 0) << c.name;
        EXPECT_GE(c.bounds.top, 0) << c.name;
        // KD, for example, ends at 10 + 575 = 585 of 615, and DigitPanel reaches down to 156 + 101
        // = 257 of 289.
        EXPECT_LE(c.bounds.left + c.bounds.width, replica.width) << c.name;
        EXPECT_LE(c.bounds.top + c.bounds.height, replica.height) << c.name;
    }
}

}  // namespace
}  // namespace irx::replica
