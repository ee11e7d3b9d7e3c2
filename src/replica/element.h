#pragma once

#include <cstddef>
#include <cstdint>

namespace irx::replica {

// Every element of the LCD replica, in creation order: within one container this is also the
// painting order (later elements paint over earlier ones). The enumerators carry the element
// names the rest of the program speaks of, so they keep the meter's own mixed spelling.
enum class Element : std::uint8_t {
    // Panel4: status row
    IGPower,
    powerV1,
    powerv2,
    powerv3,
    IMoff,
    rsUSB,
    IMmike,
    CONok,
    CONokN,
    // Panel4: middle band
    Labng,
    danger,
    Labgood,
    Shape1,
    Shape2,
    Shape3,
    Shape4,
    labdc,
    labac,
    labt,
    // Panel4: unit column
    Labo,
    Labv,
    Labmo1,
    Labgo1,
    Labto,
    // Panel4: bottom row
    power,
    labs1,
    labs2,
    labs3,
    labCOMP,
    labTIME1,
    labtime2,
    labsave,
    labLoad,
    labp1,
    // DigitPanel: main reading
    LabelF,
    LabelA,
    Point1,
    LabelB,
    Point2,
    LabelC,
    Point3,
    LabelD,
    // Panel8: test voltage
    Label3,
    Label7,
    Label10,
    Label9,
    Label4,
    // Panel5: store count
    stor1,
    stor2,
    LabFUL,
    Labclr,
    // Panel6: timer
    H_Time1,
    H_Time2,
    T_dPoint1,
    M_Time1,
    M_Time2,
    Labtime,
    labmo,
    Labgo,
    // KD: bar graph, its axis, ticks and scale labels
    KD1,
    Bar0,
    BAR1,
    bar2,
    bar3,
    bar4,
    bar5,
    bar6,
    bar7,
    bar8,
    bar9,
    bar10,
    bar11,
    bar12,
    bar13,
    bar14,
    bar15,
    bar16,
    bar17,
    bar18,
    bar19,
    bar20,
    bar21,
    bar22,
    bar23,
    bar24,
    bar25,
    bar26,
    bar27,
    bar28,
    bar29,
    bar30,
    Shape5,
    Shape14,
    Shape6,
    Shape7,
    Shape8,
    Shape9,
    Shape10,
    Shape11,
    Shape12,
    Shape13,
    Shape15,
    Label1,
    Label2,
    Label8,
    Label11,
    Label12,
    Label13,
    Label14,
    Label15,
    Label16,
    Label17,
};

inline constexpr std::size_t kElementCount = static_cast<std::size_t>(Element::Label17) + 1;
static_assert(kElementCount == 112);

constexpr std::size_t index(Element e) {
    return static_cast<std::size_t>(e);
}

// The bar segment n (0 = Bar0 at the zero end, 30 = bar30 at the infinity end).
constexpr Element barSegment(int n) {
    return static_cast<Element>(static_cast<int>(Element::Bar0) + n);
}
inline constexpr int kBarSegmentCount = 31;

// The thirteen digit labels whose caption follows the frame, in the order the frame carries them.
enum class Digit : std::uint8_t {
    LabelA,
    LabelB,
    LabelC,
    LabelD,
    Label3,
    Label7,
    Label10,
    Label9,
    H_Time1,
    H_Time2,
    M_Time1,
    M_Time2,
    stor2,
};

inline constexpr std::size_t kDigitCount = 13;

constexpr std::size_t index(Digit d) {
    return static_cast<std::size_t>(d);
}

constexpr Element elementOf(Digit d) {
    constexpr Element kElements[kDigitCount] = {
        Element::LabelA,  Element::LabelB,  Element::LabelC, Element::LabelD,  Element::Label3,
        Element::Label7,  Element::Label10, Element::Label9, Element::H_Time1, Element::H_Time2,
        Element::M_Time1, Element::M_Time2, Element::stor2,
    };
    return kElements[index(d)];
}

}  // namespace irx::replica
