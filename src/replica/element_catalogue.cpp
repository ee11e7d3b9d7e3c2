/*
 * Holds the fixed layout of the LCD replica as compile-time tables, one row per element and one
 * per container. Small constexpr builders fill in what rows of one kind have in common, so a table
 * row states little more than what sets it apart. Checks run by the compiler tie the row order to
 * the enums, and the lookups by enum rely on this when they index the arrays directly; the lookup
 * by name scans the rows instead. The tables are constants, so the references handed out stay
 * valid for the whole run and no set-up call is needed.
 */
#include "replica/element_catalogue.h"

#include <algorithm>
#include <cstddef>

namespace irx::replica {
namespace {

using enum Element;
using enum Container;
using enum Alignment;

// Whether DispInit hides the element at the start of every frame.
enum class AtReset : bool { Keep, Hide };
using enum AtReset;

// Labels size themselves to their caption, but most bar segments keep hand-tuned boxes.
enum class Sizing : bool { Auto, Fixed };
using enum Sizing;

// The size is the character height without internal leading, so it is smaller than the box it goes
// with: the 21 px "USB" has a box 24 px high.
constexpr FontSpec arialBold(int px) {
    return {Face::Arial, px, true};
}
// Regular weight, used for the digits, the minus sign, the points and the colon; the unit signs
// take the bold variant below.
constexpr FontSpec sevenSegment(int px) {
    return {Face::SevenSegment, px, false};
}
constexpr FontSpec sevenSegmentBold(int px) {
    return {Face::SevenSegment, px, true};
}
// segmentsOf() has no segments for 'V' and returns 0, so the seven-segment face would leave this
// sign blank.
constexpr FontSpec voltSign(int px) {
    return {Face::VoltSign, px, true};
}
// Captions in this face select a shape in barPath() and are not read as text. Size and box top
// belong together, because the three shapes must end on one line: "!" at 27 px from top 26 ends at
// 26 + 0.93 * 27 = 51, and "|" and "{" at 64 px from top 14 end at 14 + 0.58 * 64 = 51. Changing
// one without the other makes the lit bar uneven.
constexpr FontSpec barGraph(int px) {
    return {Face::BarGraph, px, true};
}

// The empty font has Face::None, which together with the empty caption marks a row without text.
// The alignment has no effect here, since it only names the edge that a self-sizing label keeps.
constexpr ElementSpec picture(Element id, std::string_view name, Container parent, Rect bounds,
                              Picture what, AtReset reset) {
    // Designated initializers must follow the order in which ElementSpec declares its fields. A
    // field left out would compile and become zero or empty, so a new field needs a value in each
    // of the four builders.
    return {.id = id,
            .name = name,
            .kind = ElementKind::Picture,
            .parent = parent,
            .bounds = bounds,
            .font = {},
            .caption = {},
            .picture = what,
            .alignment = Left,
            .autoSize = false,
            .hiddenByDispInit = reset == Hide};
}

// A shape is a filled rectangle, so its bounds alone decide how it looks and Picture::None is
// correct here.
constexpr ElementSpec shape(Element id, std::string_view name, Container parent, Rect bounds,
                            AtReset reset) {
    return {.id = id,
            .name = name,
            .kind = ElementKind::Shape,
            .parent = parent,
            .bounds = bounds,
            .font = {},
            .caption = {},
            .picture = Picture::None,
            .alignment = Left,
            .autoSize = false,
            .hiddenByDispInit = reset == Hide};
}

// An annunciator or scale label in Arial; these always size themselves.
constexpr ElementSpec text(Element id, std::string_view name, Container parent, Rect bounds,
                           FontSpec font, std::string_view caption, AtReset reset,
                           Alignment alignment = Left) {
    // With autoSize set, the alignment decides which edge of the bounds stays put when the caption
    // sets the width. "S2" is right-aligned at left 61 with width 24, so its right edge stays at
    // 61 + 24 = 85.
    return {.id = id,
            .name = name,
            .kind = ElementKind::Text,
            .parent = parent,
            .bounds = bounds,
            .font = font,
            .caption = caption,
            .picture = Picture::None,
            .alignment = alignment,
            .autoSize = true,
            .hiddenByDispInit = reset == Hide};
}

// A digit, point, colon, unit sign, "V" sign or bar segment drawn in one of the LCD faces.
constexpr ElementSpec segment(Element id, std::string_view name, Container parent, Rect bounds,
                              FontSpec font, std::string_view caption, AtReset reset,
                              Alignment alignment = Left, Sizing sizing = Auto) {
    // Sizing defaults to Auto; the rows that pass Fixed are all bar segments, whose boxes keep the
    // width and height given in the table.
    return {.id = id,
            .name = name,
            .kind = ElementKind::Segment,
            .parent = parent,
            .bounds = bounds,
            .font = font,
            .caption = caption,
            .picture = Picture::None,
            .alignment = alignment,
            .autoSize = sizing == Auto,
            .hiddenByDispInit = reset == Hide};
}

// Builds the segments between the two ends, BAR1 to bar29; Bar0 and bar30 have other glyphs and
// sizes and call segment() themselves. Up to bar28 the left edge of segment n is 26 + 16 * n, so
// bar10 starts at 186. Some boxes are wider than this pitch and overlap the next one: bar12 spans
// 218 to 239 while bar13 starts at 234. The glyph starts at the left of its box and is about 7 px
// wide, so the strokes stay apart.
constexpr ElementSpec bar(Element id, std::string_view name, Rect bounds, Sizing sizing) {
    return segment(id, name, KD, bounds, barGraph(27), "!", Hide, Left, sizing);
}

// The infinity sign, U+221E, spelled out so the table does not depend on the source charset.
constexpr std::string_view kInfinity = "\xE2\x88\x9E";

// The row order is both the lookup index and the painting order, so a new row goes where its
// enumerator stands in Element, and the counts checked there and below change with it. Bounds are
// relative to the parent: LabelA at (60, -4) in DigitPanel at (202, 156) in Panel4 at (2, 30) lies
// at x = 2 + 202 + 60 = 264 and y = 30 + 156 - 4 = 182 in the window's client area.
constexpr std::array<ElementSpec, kElementCount> kCatalogue = {{
    // Panel4: status row. The battery bars follow IGPower so they paint over its outline.
    picture(IGPower, "IGPower", Panel4, {12, 9, 51, 25}, Picture::BatteryOutline, Hide),
    shape(powerV1, "powerV1", Panel4, {16, 13, 9, 17}, Hide),
    shape(powerv2, "powerv2", Panel4, {30, 13, 9, 17}, Hide),
    shape(powerv3, "powerv3", Panel4, {44, 13, 9, 17}, Hide),
    picture(IMoff, "IMoff", Panel4, {86, 6, 33, 29}, Picture::Ring, Hide),
    text(rsUSB, "rsUSB", Panel4, {452, 11, 43, 24}, arialBold(21), "USB", Keep),
    picture(IMmike, "IMmike", Panel4, {504, 10, 41, 25}, Picture::Mike, Hide),
    // The link-activity sign: two pictures on one spot, one lit and one dark.
    picture(CONok, "CONok", Panel4, {549, 5, 32, 32}, Picture::LinkLit, Keep),
    picture(CONokN, "CONokN", Panel4, {549, 5, 32, 32}, Picture::LinkDark, Keep),

    // Panel4: middle band
    text(Labng, "Labng", Panel4, {112, 109, 30, 24}, arialBold(21), "NG", Hide),
    picture(danger, "danger", Panel4, {198, 108, 27, 37}, Picture::Lightning, Hide),
    text(Labgood, "Labgood", Panel4, {452, 110, 63, 24}, arialBold(21), "GOOD", Hide),
    shape(Shape1, "Shape1", Panel4, {124, 148, 37, 5}, Hide),
    shape(Shape2, "Shape2", Panel4, {124, 156, 9, 5}, Hide),
    shape(Shape3, "Shape3", Panel4, {138, 156, 9, 5}, Hide),
    shape(Shape4, "Shape4", Panel4, {150, 156, 9, 5}, Hide),
    text(labdc, "labdc", Panel4, {126, 158, 34, 29}, arialBold(24), "DC", Hide),
    text(labac, "labac", Panel4, {164, 158, 34, 29}, arialBold(24), "AC", Hide),
    text(labt, "labt", Panel4, {172, 130, 17, 34}, arialBold(29), "~", Hide),

    // Panel4: unit column. "*" is the ohm sign of the seven-segment face.
    segment(Labo, "Labo", Panel4, {554, 154, 17, 27}, sevenSegmentBold(24), "*", Hide, Right),
    segment(Labv, "Labv", Panel4, {535, 156, 16, 29}, voltSign(24), "V", Hide, Right),
    segment(Labmo1, "Labmo1", Panel4, {537, 178, 38, 27}, sevenSegmentBold(24), "M*", Hide),
    segment(Labgo1, "Labgo1", Panel4, {529, 204, 45, 27}, sevenSegmentBold(24), " G*", Hide),
    segment(Labto, "Labto", Panel4, {541, 230, 33, 27}, sevenSegmentBold(24), "T*", Hide),

    // Panel4: bottom row
    picture(power, "power", Panel4, {6, 254, 27, 29}, Picture::Dial, Hide),
    text(labs1, "labs1", Panel4, {36, 260, 30, 24}, arialBold(20), "S1 ", Hide),
    text(labs2, "labs2", Panel4, {61, 260, 24, 24}, arialBold(20), "S2", Hide, Right),
    text(labs3, "labs3", Panel4, {90, 260, 24, 24}, arialBold(20), "S3", Hide, Right),
    text(labCOMP, "labCOMP", Panel4, {124, 258, 72, 29}, arialBold(24), "COMP", Hide),
    text(labTIME1, "labTIME1", Panel4, {206, 258, 69, 29}, arialBold(24), "Time1", Hide),
    text(labtime2, "labtime2", Panel4, {282, 259, 69, 29}, arialBold(24), "Time2", Hide),
    text(labsave, "labsave", Panel4, {364, 259, 63, 29}, arialBold(24), "SAVE", Hide),
    text(labLoad, "labLoad", Panel4, {444, 259, 67, 29}, arialBold(24), "LOAD", Hide),
    text(labp1, "labp1", Panel4, {530, 259, 23, 29}, arialBold(24), "PI", Hide),

    // DigitPanel: minus sign, four digits and the points between them. Negative tops are
    // intended: the tall digit cells start above the panel and are clipped there.
    segment(LabelF, "LabelF", DigitPanel, {30, 6, 28, 107}, sevenSegment(96), "-", Hide),
    segment(LabelA, "LabelA", DigitPanel, {60, -4, 40, 120}, sevenSegment(107), "8", Keep),
    segment(Point1, "Point1", DigitPanel, {104, 32, 12, 72}, sevenSegment(64), ".", Hide),
    segment(LabelB, "LabelB", DigitPanel, {120, -4, 40, 120}, sevenSegment(107), "8", Keep),
    segment(Point2, "Point2", DigitPanel, {166, 30, 12, 72}, sevenSegment(64), ".", Hide),
    segment(LabelC, "LabelC", DigitPanel, {184, -6, 40, 120}, sevenSegment(107), "8", Keep),
    segment(Point3, "Point3", DigitPanel, {222, 28, 12, 72}, sevenSegment(64), ".", Hide),
    segment(LabelD, "LabelD", DigitPanel, {240, -6, 40, 120}, sevenSegment(107), "8", Keep),

    // Panel8: test voltage
    segment(Label3, "Label3", Panel8, {18, 0, 18, 53}, sevenSegment(48), "0", Keep),
    segment(Label7, "Label7", Panel8, {53, 0, 18, 53}, sevenSegment(48), "0", Keep),
    segment(Label10, "Label10", Panel8, {82, 0, 18, 53}, sevenSegment(48), "0", Keep),
    segment(Label9, "Label9", Panel8, {116, 0, 18, 53}, sevenSegment(48), "0", Keep),
    segment(Label4, "Label4", Panel8, {151, 16, 13, 24}, voltSign(21), "V", Hide, Right),

    // Panel5: store count
    segment(stor1, "stor1", Panel5, {8, 0, 18, 53}, sevenSegment(48), "1", Hide),
    segment(stor2, "stor2", Panel5, {32, 0, 18, 53}, sevenSegment(48), "8", Keep),
    text(LabFUL, "LabFUL", Panel5, {68, 8, 32, 19}, arialBold(16), "FUL", Hide),
    text(Labclr, "Labclr", Panel5, {66, 26, 34, 19}, arialBold(16), "CLR", Hide),

    // Panel6: timer
    segment(H_Time1, "H_Time1", Panel6, {26, -6, 21, 63}, sevenSegment(56), "8", Keep),
    segment(H_Time2, "H_Time2", Panel6, {51, -6, 21, 63}, sevenSegment(56), "8", Keep),
    segment(T_dPoint1, "T_dPoint1", Panel6, {71, 0, 13, 53}, sevenSegment(48), ":", Hide),
    segment(M_Time1, "M_Time1", Panel6, {86, -6, 21, 63}, sevenSegment(56), "8", Keep),
    segment(M_Time2, "M_Time2", Panel6, {112, -6, 21, 63}, sevenSegment(56), "8", Keep),
    text(Labtime, "Labtime", Panel6, {35, 48, 89, 22}, arialBold(19), " min : sec", Hide),
    segment(labmo, "labmo", Panel6, {153, 8, 31, 21}, sevenSegmentBold(19), "M*", Hide, Right),
    segment(Labgo, "Labgo", Panel6, {152, 30, 30, 21}, sevenSegmentBold(19), "G*", Hide, Right),

    // KD: KD1 comes first so that it lies under everything else on the bar panel.
    picture(KD1, "KD1", KD, {0, 0, 575, 63}, Picture::Blank, Keep),
    segment(Bar0, "Bar0", KD, {6, 14, 32, 49}, barGraph(64), "|", Hide, Left, Fixed),
    bar(BAR1, "BAR1", {42, 26, 17, 36}, Fixed),
    bar(bar2, "bar2", {58, 26, 17, 36}, Fixed),
    bar(bar3, "bar3", {74, 26, 17, 36}, Fixed),
    bar(bar4, "bar4", {90, 26, 17, 30}, Fixed),
    bar(bar5, "bar5", {106, 26, 17, 33}, Fixed),
    bar(bar6, "bar6", {122, 26, 17, 33}, Fixed),
    bar(bar7, "bar7", {138, 26, 14, 35}, Fixed),
    bar(bar8, "bar8", {154, 26, 17, 32}, Fixed),
    bar(bar9, "bar9", {170, 26, 17, 32}, Fixed),
    bar(bar10, "bar10", {186, 26, 17, 34}, Fixed),
    bar(bar11, "bar11", {202, 26, 17, 31}, Fixed),
    bar(bar12, "bar12", {218, 26, 21, 33}, Fixed),
    bar(bar13, "bar13", {234, 26, 17, 36}, Fixed),
    bar(bar14, "bar14", {250, 26, 17, 31}, Fixed),
    bar(bar15, "bar15", {266, 26, 17, 35}, Fixed),
    bar(bar16, "bar16", {282, 26, 17, 30}, Fixed),
    bar(bar17, "bar17", {298, 26, 19, 32}, Fixed),
    bar(bar18, "bar18", {314, 26, 17, 31}, Fixed),
    bar(bar19, "bar19", {330, 26, 17, 34}, Fixed),
    bar(bar20, "bar20", {346, 26, 17, 30}, Fixed),
    bar(bar21, "bar21", {362, 26, 17, 30}, Fixed),
    bar(bar22, "bar22", {378, 26, 15, 29}, Fixed),
    bar(bar23, "bar23", {394, 26, 8, 32}, Auto),
    bar(bar24, "bar24", {410, 26, 8, 32}, Auto),
    bar(bar25, "bar25", {426, 26, 8, 32}, Auto),
    bar(bar26, "bar26", {442, 26, 8, 32}, Auto),
    bar(bar27, "bar27", {458, 26, 8, 32}, Auto),
    bar(bar28, "bar28", {474, 26, 8, 32}, Auto),
    // bar29 breaks the 16 px pitch to sit against the end segment.
    bar(bar29, "bar29", {492, 26, 8, 32}, Auto),
    segment(bar30, "bar30", KD, {514, 14, 39, 47}, barGraph(64), "{", Hide, Left, Fixed),
    // The axis and ticks come after the segments so they paint over the segments' tops.
    shape(Shape5, "Shape5", KD, {18, 26, 533, 5}, Keep),
    shape(Shape14, "Shape14", KD, {17, 18, 6, 11}, Keep),
    shape(Shape6, "Shape6", KD, {48, 20, 5, 9}, Keep),
    shape(Shape7, "Shape7", KD, {109, 20, 6, 9}, Keep),
    shape(Shape8, "Shape8", KD, {173, 20, 6, 11}, Keep),
    shape(Shape9, "Shape9", KD, {239, 18, 6, 9}, Keep),
    shape(Shape10, "Shape10", KD, {301, 16, 6, 13}, Keep),
    shape(Shape11, "Shape11", KD, {368, 18, 6, 11}, Keep),
    shape(Shape12, "Shape12", KD, {429, 18, 6, 11}, Keep),
    shape(Shape13, "Shape13", KD, {497, 14, 6, 13}, Keep),
    shape(Shape15, "Shape15", KD, {550, 18, 5, 13}, Keep),
    text(Label1, "Label1", KD, {14, 2, 8, 16}, arialBold(14), "0", Keep),
    text(Label2, "Label2", KD, {40, 2, 34, 16}, arialBold(14), "100K", Keep),
    text(Label8, "Label8", KD, {101, -1, 22, 19}, arialBold(16), "1M", Keep),
    text(Label11, "Label11", KD, {161, -1, 31, 19}, arialBold(16), "10M", Keep),
    text(Label12, "Label12", KD, {225, -1, 40, 19}, arialBold(16), "100M", Keep),
    text(Label13, "Label13", KD, {293, -1, 21, 19}, arialBold(16), "1G", Keep),
    text(Label14, "Label14", KD, {353, -1, 30, 19}, arialBold(16), "10G", Keep),
    text(Label15, "Label15", KD, {411, -1, 39, 19}, arialBold(16), "100G", Keep),
    text(Label16, "Label16", KD, {489, -1, 19, 19}, arialBold(16), "1T", Keep),
    text(Label17, "Label17", KD, {545, -6, 17, 29}, arialBold(24), kInfinity, Keep),
}};

// Rows are looked up by index, so a row out of place would silently describe another element;
// the reset count guards against a flag flipped on the wrong row.
consteval bool catalogueIsConsistent() {
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // Swapping the rows of CONok and CONokN would put id 8 at position 7 and stop the build. A
        // missing row is caught as well: the array would end in a zeroed row whose id is 0, the
        // value of IGPower.
        if (index(kCatalogue[i].id) != i) {
            return false;
        }
        if (kCatalogue[i].hiddenByDispInit) {
            ++hidden;
        }
    }
    // Made up of 43 elements outside the bar panel and the 31 bar segments. Switching a row
    // between Keep and Hide on purpose means changing this number too.
    return hidden == 74;
}
static_assert(catalogueIsConsistent());

// Panel4 holds the other five, so their bounds count from its corner: KD at (10, 40) lies at (12,
// 70) in the window's client area. The five inner panels do not overlap one another.
constexpr std::array<ContainerSpec, kContainerCount> kContainers = {{
    {Panel4, "Panel4", {2, 30, 615, 289}},
    {KD, "KD", {10, 40, 575, 63}},
    {Panel8, "Panel8", {230, 104, 189, 49}},
    {Panel5, "Panel5", {6, 116, 103, 47}},
    {DigitPanel, "DigitPanel", {202, 156, 311, 101}},
    {Panel6, "Panel6", {4, 182, 187, 71}},
}};

// Does for the containers what the id check above does for the elements, as entryOf(Container)
// indexes by position too. The cast is spelled out because index() has overloads for Element and
// Digit only.
consteval bool containersAreInOrder() {
    for (std::size_t i = 0; i < kContainers.size(); ++i) {
        if (static_cast<std::size_t>(kContainers[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(containersAreInOrder());

}  // namespace

const std::array<ElementSpec, kElementCount>& catalogue() {
    return kCatalogue;
}

// Does no range check, so the argument must be a real enumerator and, if computed, the intended
// one. barSegment() takes 0 to 30; barSegment(31) would land on Shape5 and return that row without
// complaint.
const ElementSpec& entryOf(Element e) {
    return kCatalogue[index(e)];
}

const std::array<ContainerSpec, kContainerCount>& containers() {
    return kContainers;
}

// The overload is picked by the argument's type; as with elements, the value must be one of the
// enumerators.
const ContainerSpec& entryOf(Container c) {
    return kContainers[static_cast<std::size_t>(c)];
}

// Compares the names exactly, including case, in a linear scan over the 112 rows. The mixed
// spelling matters: "BAR1" and "bar2" are found, while "bar1" gives nullopt. Container names such
// as "KD" are not elements and give nullopt too, as does an empty name.
std::optional<Element> elementByName(std::string_view name) {
    const auto found = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                    [name](const ElementSpec& e) { return e.name == name; });
    if (found == kCatalogue.end()) {
        return std::nullopt;
    }
    return found->id;
}

}  // namespace irx::replica
