/*
 * Renders single digit labels and reads the pixels back to see which of the seven segments are lit
 * and where the ink falls. A state with one visible label goes through render, and the image is
 * then probed at seven points or counted pixel by pixel. The "8" serves as the measure for the
 * other glyphs: it lights all seven segments, so its ink gives both the probe positions and the
 * cell the others must stay in.
 */
#include <gtest/gtest.h>

#include <string>

#include "replica/element_catalogue.h"
#include "replica_render.h"

namespace irx::replica {
namespace {

using testing::boxOf;
using testing::render;

// A replica showing one digit label and nothing else.
ReplicaState lone(Digit d, char caption) {
    // The cast relies on the element values running from 0 to kElementCount - 1 without gaps. The
    // wanted label must be shown after the loop, which hides it along with the rest.
    ReplicaState state;
    for (std::size_t i = 0; i < kElementCount; ++i) {
        state.hide(static_cast<Element>(i));
    }
    state.show(elementOf(d));
    state.setCaption(d, caption);
    return state;
}

// Returns the smallest rectangle round the ink in the area. It begins as a null rectangle, which
// has no effect on a union, and stays null if no ink is found. QRect's right and bottom are the
// last pixels inside, hence the <= in the loops.
QRect inkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (testing::isInk(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Reads the lit segments off a rendered digit, at the middle of each segment of the digit's "8".
std::string litSegments(const QImage& image, const QRect& eight) {
    // The probes sit a little inside the edges, to land within the strokes. For an "8" at left 10
    // and 25 wide, the right edge is 34 and the side probes fall at 13 and 31.
    const double l = eight.left() + 0.12 * eight.width();
    const double r = eight.right() - 0.12 * eight.width();
    const double cx = eight.center().x();
    const double top = eight.top() + 0.05 * eight.height();
    const double upper = eight.top() + 0.27 * eight.height();
    const double middle = eight.center().y();
    const double lower = eight.top() + 0.73 * eight.height();
    const double bottom = eight.bottom() - 0.05 * eight.height();
    const struct {
        char segment;
        // Probed from a to g, so the result comes out in alphabetical order; the strings in
        // kGlyphs must be written in that order to match.
        double x, y;
    } kProbes[] = {{'a', cx, top},  {'b', r, upper}, {'c', r, lower},  {'d', cx, bottom},
                   {'e', l, lower}, {'f', l, upper}, {'g', cx, middle}};
    std::string lit;
    for (const auto& probe : kProbes) {
        if (testing::isInk(image.pixel(qRound(probe.x), qRound(probe.y)))) {
            lit += probe.segment;
        }
    }
    return lit;
}

// The expected shapes: '@' stands for an L (left side and bottom), '-' is the middle bar alone,
// '6' keeps its top bar and '9' its bottom bar.
constexpr struct {
    char caption;
    const char* segments;
} kGlyphs[] = {
    {'0', "abcdef"}, {'1', "bc"},  {'2', "abdeg"},   {'3', "abcdg"},  {'4', "bcfg"}, {'5', "acdfg"},
    {'6', "acdefg"}, {'7', "abc"}, {'8', "abcdefg"}, {'9', "abcdfg"}, {'@', "def"},  {'-', "g"},
};

// The main reading, the test voltage, the timer and the store count use four sizes.
constexpr Digit kSizes[] = {Digit::LabelA, Digit::Label7, Digit::M_Time2, Digit::stor2};

TEST(DigitGlyphs, LightTheSegmentsOfTheirCaption) {
    for (Digit d : kSizes) {
        const QRect box = boxOf(elementOf(d));
        const QRect eight = inkBox(render(lone(d, '8')), box);
        // Also stops the test when no ink was found: a null rectangle has height and width 0, and
        // 0 is not greater than 0.
        ASSERT_GT(eight.height(), eight.width()) << entryOf(elementOf(d)).name;
        for (const auto& glyph : kGlyphs) {
            EXPECT_EQ(litSegments(render(lone(d, glyph.caption)), eight), glyph.segments)
                << entryOf(elementOf(d)).name << " showing " << glyph.caption;
        }
    }
}

// Digits are monospaced: every caption, the L and the dash included, stays within the cell of
// the "8", so a changing reading does not jitter.
TEST(DigitGlyphs, StayWithinTheCellOfTheEight) {
    for (Digit d : kSizes) {
        const QImage eight = render(lone(d, '8'));
        for (const auto& glyph : kGlyphs) {
            const QImage other = render(lone(d, glyph.caption));
            int strays = 0;
            for (int y = 0; y < other.height(); ++y) {
                for (int x = 0; x < other.width(); ++x) {
                    // Counts ink the "8" does not have, over the whole image. Ink common to both
                    // images, whatever drew it, cancels out.
                    if (testing::isInk(other.pixel(x, y)) && !testing::isInk(eight.pixel(x, y))) {
                        ++strays;
                    }
                }
            }
            EXPECT_EQ(strays, 0) << entryOf(elementOf(d)).name << " showing " << glyph.caption;
        }
    }
}

TEST(DigitGlyphs, EveryDigitLabelShowsItsCaptionInItsOwnBox) {
    for (std::size_t i = 0; i < kDigitCount; ++i) {
        const auto d = static_cast<Digit>(i);
        const QImage image = render(lone(d, '8'));
        const QRect box = boxOf(elementOf(d));
        EXPECT_GE(testing::inkIn(image, box), 60) << entryOf(elementOf(d)).name;
        // Equal counts for the whole image and for the box mean that no ink lies anywhere else.
        EXPECT_EQ(testing::inkIn(image, image.rect()), testing::inkIn(image, box))
            << entryOf(elementOf(d)).name << " inks outside its box";
    }
}

TEST(DigitGlyphs, HiddenDigitLabelShowsNothingWhateverItsCaption) {
    ReplicaState state = lone(Digit::LabelC, '8');
    // The caption stays '8', so an empty image can come from the visibility flag alone.
    state.hide(Element::LabelC);
    const QImage image = render(state);
    // Leaves out a three-pixel border, where the widget's two bevels run.
    EXPECT_EQ(testing::inkIn(image, image.rect().adjusted(3, 3, -3, -3)), 0);
}

}  // namespace
}  // namespace irx::replica
