/*
 * Checks the table that describes the elements of the display: name, kind, font, caption, picture,
 * alignment and sizing. An entry is reached by position through catalogue, by id through entryOf
 * or by text through elementByName, and the first tests check that these agree. The others hold
 * the entries against rules, such as which kinds may have a font, and against fixed lists of ids.
 * Where a property is compared with membership in a list, an entry missing from the list fails
 * just as one wrongly in it does.
 */
#include "replica/element_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace irx::replica {
namespace {

using enum Element;

// Relies on the bar elements having consecutive indexes from Bar0 to bar30; another element placed
// between them would be taken for a bar.
bool isBarSegment(Element e) {
    return index(e) >= index(Bar0) && index(e) <= index(bar30);
}

TEST(ElementNames, AreUniqueAndRoundTrip) {
    std::set<std::string_view> seen;
    for (const ElementSpec& e : catalogue()) {
        // The second part of insert's result is false when the name is already in the set, which
        // is how a duplicate shows.
        EXPECT_TRUE(seen.insert(e.name).second) << "duplicate " << e.name;
        EXPECT_EQ(elementByName(e.name), e.id) << e.name;
        EXPECT_EQ(entryOf(e.id).name, e.name);
    }
}

// The decoder finds elements by these names, and the meter's names mix their case freely; a
// "tidied" spelling anywhere would leave that element dark.
TEST(ElementNames, SpellTheMetersNamesInCreationOrder) {
    const std::string_view kNames[] = {
        "IGPower", "powerV1", "powerv2", "powerv3", "IMoff",   "rsUSB",     "IMmike",   "CONok",
        "CONokN",  "Labng",   "danger",  "Labgood", "Shape1",  "Shape2",    "Shape3",   "Shape4",
        "labdc",   "labac",   "labt",    "Labo",    "Labv",    "Labmo1",    "Labgo1",   "Labto",
        "power",   "labs1",   "labs2",   "labs3",   "labCOMP", "labTIME1",  "labtime2", "labsave",
        "labLoad", "labp1",   "LabelF",  "LabelA",  "Point1",  "LabelB",    "Point2",   "LabelC",
        "Point3",  "LabelD",  "Label3",  "Label7",  "Label10", "Label9",    "Label4",   "stor1",
        "stor2",   "LabFUL",  "Labclr",  "H_Time1", "H_Time2", "T_dPoint1", "M_Time1",  "M_Time2",
        "Labtime", "labmo",   "Labgo",   "KD1",     "Bar0",    "BAR1",      "bar2",     "bar3",
        "bar4",    "bar5",    "bar6",    "bar7",    "bar8",    "bar9",      "bar10",    "bar11",
        "bar12",   "bar13",   "bar14",   "bar15",   "bar16",   "bar17",     "bar18",    "bar19",
        "bar20",   "bar21",   "bar22",   "bar23",   "bar24",   "bar25",     "bar26",    "bar27",
        "bar28",   "bar29",   "bar30",   "Shape5",  "Shape14", "Shape6",    "Shape7",   "Shape8",
        "Shape9",  "Shape10", "Shape11", "Shape12", "Shape13", "Shape15",   "Label1",   "Label2",
        "Label8",  "Label11", "Label12", "Label13", "Label14", "Label15",   "Label16",  "Label17",
    };
    // The loop indexes both lists with one counter, so their sizes have to match before it starts.
    // A new element needs its name here at the same position as in the catalogue.
    ASSERT_EQ(std::size(kNames), catalogue().size());
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        EXPECT_EQ(catalogue()[i].name, kNames[i]) << "entry " << i;
    }
}

TEST(ElementNames, LookupRejectsUnknownAndMiscasedNames) {
    // Lookup is exact in case and blanks: BAR1 is a name but bar1 is not, bar2 is one but BAR2 is
    // not. bar31 is one past the last bar.
    for (std::string_view name :
         {"", "bar1", "BAR2", "bar0", "Bar30", "labelA", "LABELA", "LabelA ", " LabelA", "bar31",
          "KD", "Panel4", "DigitPanel", "Label5", "conok"}) {
        EXPECT_EQ(elementByName(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(ElementLook, KindFollowsTheFace) {
    for (const ElementSpec& e : catalogue()) {
        // Pictures and shapes share a branch because neither may carry a font, a caption or
        // automatic sizing.
        switch (e.kind) {
            case ElementKind::Text:
                EXPECT_EQ(e.font.face, Face::Arial) << e.name;
                break;
            case ElementKind::Segment:
                EXPECT_TRUE(e.font.face == Face::SevenSegment || e.font.face == Face::VoltSign ||
                            e.font.face == Face::BarGraph)
                    << e.name;
                break;
            case ElementKind::Picture:
            case ElementKind::Shape:
                EXPECT_EQ(e.font.face, Face::None) << e.name;
                EXPECT_EQ(e.font.pixelSize, 0) << e.name;
                EXPECT_TRUE(e.caption.empty()) << e.name;
                EXPECT_FALSE(e.autoSize) << e.name;
                break;
        }
        // Compares two conditions, so a picture entry without a picture fails, and so does an
        // entry of another kind that names one.
        EXPECT_EQ(e.kind == ElementKind::Picture, e.picture != Picture::None) << e.name;
        if (e.kind == ElementKind::Text || e.kind == ElementKind::Segment) {
            EXPECT_FALSE(e.caption.empty()) << e.name;
            EXPECT_GT(e.font.pixelSize, 0) << e.name;
        }
    }
}

TEST(ElementLook, BarFaceOnlyOnBarSegmentsAndVoltFaceOnlyOnTheVSigns) {
    for (const ElementSpec& e : catalogue()) {
        EXPECT_EQ(e.font.face == Face::BarGraph, isBarSegment(e.id)) << e.name;
        EXPECT_EQ(e.font.face == Face::VoltSign, e.id == Labv || e.id == Label4) << e.name;
    }
}

TEST(ElementLook, PicturesAreTheEightDrawnOnes) {
    const struct {
        Element id;
        Picture picture;
    } kCases[] = {
        {IGPower, Picture::BatteryOutline},
        {IMoff, Picture::Ring},
        {IMmike, Picture::Mike},
        {CONok, Picture::LinkLit},
        {CONokN, Picture::LinkDark},
        {danger, Picture::Lightning},
        {power, Picture::Dial},
        {KD1, Picture::Blank},
    };
    // Counting the picture entries makes the list above complete: a ninth one in the catalogue
    // would fail the count, while the loop over the cases would not notice it.
    std::size_t pictures = 0;
    for (const ElementSpec& e : catalogue()) {
        pictures += e.kind == ElementKind::Picture ? 1 : 0;
    }
    EXPECT_EQ(pictures, std::size(kCases));
    for (const auto& c : kCases) {
        EXPECT_EQ(entryOf(c.id).kind, ElementKind::Picture) << entryOf(c.id).name;
        EXPECT_EQ(entryOf(c.id).picture, c.picture) << entryOf(c.id).name;
    }
}

TEST(ElementLook, ShapesAreBatteryBarsDcSignAxisAndTicks) {
    std::set<Element> shapes;
    for (const ElementSpec& e : catalogue()) {
        if (e.kind == ElementKind::Shape) {
            shapes.insert(e.id);
        }
    }
    const std::set<Element> expected = {powerV1, powerv2, powerv3, Shape1,  Shape2,  Shape3,
                                        Shape4,  Shape5,  Shape14, Shape6,  Shape7,  Shape8,
                                        Shape9,  Shape10, Shape11, Shape12, Shape13, Shape15};
    // Comparing whole sets catches missing and extra shapes alike, and the order of the list above
    // does not matter.
    EXPECT_EQ(shapes, expected);
}

// Right-aligned labels keep their right edge when a substitute face changes their width.
TEST(ElementLook, OnlyTheSevenRightAlignedLabelsAlignRight) {
    const std::set<Element> right = {labs2, labs3, Labo, Labv, labmo, Labgo, Label4};
    for (const ElementSpec& e : catalogue()) {
        EXPECT_EQ(e.alignment == Alignment::Right, right.contains(e.id)) << e.name;
    }
}

TEST(ElementLook, LabelsSizeThemselvesExceptTheHandSizedBars) {
    for (const ElementSpec& e : catalogue()) {
        if (e.kind != ElementKind::Text && e.kind != ElementKind::Segment) {
            continue;
        }
        // Bars 0 to 22 and bar 30 have a fixed size, while bars 23 to 29 size themselves like the
        // other labels. For bar29 the index is above that of bar22 and the id is not bar30, so
        // autoSize must be true.
        const bool fixedBar = isBarSegment(e.id) && (index(e.id) <= index(bar22) || e.id == bar30);
        EXPECT_EQ(e.autoSize, !fixedBar) << e.name;
    }
}

// One expected look; face, pixelSize and bold are compared with the font inside the entry, the
// rest with the entry itself.
struct LookCase {
    Element id;
    ElementKind kind;
    Face face;
    int pixelSize;
    bool bold;
    std::string_view caption;
};

TEST(ElementLook, SpotChecksAcrossTheTables) {
    // The end bars Bar0 and bar30 have 64 pixels and characters of their own, while the sampled
    // bars between them, BAR1 and bar29, have 27 and share one. The caption of Label17 is the
    // infinity sign as three UTF-8 bytes.
    const LookCase kCases[] = {
        {rsUSB, ElementKind::Text, Face::Arial, 21, true, "USB"},
        {labt, ElementKind::Text, Face::Arial, 29, true, "~"},
        {labs1, ElementKind::Text, Face::Arial, 20, true, "S1 "},
        {Labtime, ElementKind::Text, Face::Arial, 19, true, " min : sec"},
        {LabFUL, ElementKind::Text, Face::Arial, 16, true, "FUL"},
        {Label2, ElementKind::Text, Face::Arial, 14, true, "100K"},
        {Label15, ElementKind::Text, Face::Arial, 16, true, "100G"},
        {Label17, ElementKind::Text, Face::Arial, 24, true, "\xE2\x88\x9E"},
        {Labo, ElementKind::Segment, Face::SevenSegment, 24, true, "*"},
        {Labgo1, ElementKind::Segment, Face::SevenSegment, 24, true, " G*"},
        {Labv, ElementKind::Segment, Face::VoltSign, 24, true, "V"},
        {LabelF, ElementKind::Segment, Face::SevenSegment, 96, false, "-"},
        {LabelD, ElementKind::Segment, Face::SevenSegment, 107, false, "8"},
        {Point3, ElementKind::Segment, Face::SevenSegment, 64, false, "."},
        {Label9, ElementKind::Segment, Face::SevenSegment, 48, false, "0"},
        {Label4, ElementKind::Segment, Face::VoltSign, 21, true, "V"},
        {stor1, ElementKind::Segment, Face::SevenSegment, 48, false, "1"},
        {T_dPoint1, ElementKind::Segment, Face::SevenSegment, 48, false, ":"},
        {H_Time2, ElementKind::Segment, Face::SevenSegment, 56, false, "8"},
        {labmo, ElementKind::Segment, Face::SevenSegment, 19, true, "M*"},
        {Bar0, ElementKind::Segment, Face::BarGraph, 64, true, "|"},
        {BAR1, ElementKind::Segment, Face::BarGraph, 27, true, "!"},
        {bar29, ElementKind::Segment, Face::BarGraph, 27, true, "!"},
        {bar30, ElementKind::Segment, Face::BarGraph, 64, true, "{"},
    };
    for (const LookCase& c : kCases) {
        const ElementSpec& e = entryOf(c.id);
        // Puts the element's name into each failure message of this pass, since the checks below
        // do not give it.
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.font.face, c.face);
        EXPECT_EQ(e.font.pixelSize, c.pixelSize);
        EXPECT_EQ(e.font.bold, c.bold);
        EXPECT_EQ(e.caption, c.caption);
    }
}

TEST(ElementLook, DigitLabelsStartWithOneCharacterCaptions) {
    // Goes through the digit numbers from 0 to kDigitCount - 1 instead of listing ids, so
    // elementOf is exercised for each digit and a digit added to the count is covered as well.
    for (std::size_t d = 0; d < kDigitCount; ++d) {
        const ElementSpec& e = entryOf(elementOf(static_cast<Digit>(d)));
        EXPECT_EQ(e.caption.size(), 1u) << e.name;
        EXPECT_EQ(e.kind, ElementKind::Segment) << e.name;
        EXPECT_FALSE(e.hiddenByDispInit) << e.name;
    }
}

}  // namespace
}  // namespace irx::replica
