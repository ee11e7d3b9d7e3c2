#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "replica/element.h"

namespace irx::replica {

// The white sub-panels of the replica. They group elements and clip them; they are not elements.
enum class Container : std::uint8_t { Panel4, KD, Panel8, Panel5, DigitPanel, Panel6 };
inline constexpr std::size_t kContainerCount = 6;

enum class ElementKind : std::uint8_t {
    Text,     // a label drawn as text (Arial annunciators, scale labels)
    Segment,  // a label drawn in the seven-segment or bar-graph style (digits, points, units, bars)
    Picture,  // a drawn picture
    Shape,    // a black filled rectangle
};

// What a Picture element shows; the widget draws each with QPainter.
enum class Picture : std::uint8_t {
    None,
    BatteryOutline,  // IGPower
    Ring,            // IMoff
    Mike,            // IMmike
    LinkLit,         // CONok
    LinkDark,        // CONokN
    Lightning,       // danger
    Dial,            // power
    Blank,           // KD1: holds no picture
};

enum class Alignment : std::uint8_t { Left, Right };

// The face a caption is drawn in. The meter's LCD faces are not shipped; the widget draws them.
enum class Face : std::uint8_t {
    None,
    Arial,
    SevenSegment,  // digits, points, colon, unit signs ("*" reads as the ohm sign)
    VoltSign,      // the two "V" signs
    BarGraph,      // bar segments "|", "!", "{"
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FontSpec {
    Face face = Face::None;
    int pixelSize = 0;  // character height in pixels, without internal leading
    bool bold = false;
};

struct ElementSpec {
    Element id;
    std::string_view name;
    ElementKind kind;
    Container parent;
    Rect bounds;               // relative to the parent container, bevels included
    FontSpec font;             // Face::None for pictures and shapes
    std::string_view caption;  // UTF-8; empty for pictures and shapes
    Picture picture;
    Alignment alignment;
    bool autoSize;          // sizes itself to its caption, keeping the edge its alignment names
    bool hiddenByDispInit;  // one of the 74 reset elements
};

struct ContainerSpec {
    Container id;
    std::string_view name;
    Rect bounds;  // Panel4 relative to the window's client area, the others relative to Panel4
};

// All 112 elements, indexed by Element (creation order).
const std::array<ElementSpec, kElementCount>& catalogue();
const ElementSpec& entryOf(Element e);

// The six containers, indexed by Container.
const std::array<ContainerSpec, kContainerCount>& containers();
const ContainerSpec& entryOf(Container c);

std::optional<Element> elementByName(std::string_view name);

}  // namespace irx::replica
