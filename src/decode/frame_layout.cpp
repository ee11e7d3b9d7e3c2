/*
 * Holds the wiring of the meter's display frame as two compile-time tables: one row for each
 * indicator bit, and one for each digit with the two text positions that make up its byte. Callers
 * get the tables as spans, or a single digit row through its enum value. Two static_asserts guard
 * the data, so a digit row out of place, or a frame bit claimed twice or left out, stops the
 * build.
 */
#include "decode/frame_layout.h"

#include <array>

namespace irx::decode {
namespace {

using replica::Digit;
using E = replica::Element;
using Fx = IndicatorEffect;

// A row gives position, bit, effect, element count and elements. Places in the element array past
// the listed names are zero filled, so the count must match the names. A character '5' at position
// 8 has bits 1 and 4 set and so matches both the Dc and the Minus row. The asserts below check who
// owns a bit, not the order of these rows, so a new row has to be put in testing order by hand.
constexpr IndicatorBit kIndicatorBits[] = {
    // Bar graph, byte 1 to 4.
    {1, 1, Fx::None, 1, {E::bar6}},
    {1, 2, Fx::None, 1, {E::bar5}},
    {1, 4, Fx::None, 1, {E::bar4}},
    {1, 8, Fx::None, 1, {E::bar3}},
    {2, 1, Fx::None, 1, {E::bar7}},
    {2, 2, Fx::None, 1, {E::bar8}},
    {2, 4, Fx::None, 1, {E::bar9}},
    {2, 8, Fx::None, 1, {E::bar10}},
    {3, 1, Fx::None, 1, {E::bar14}},
    {3, 2, Fx::None, 1, {E::bar13}},
    {3, 4, Fx::None, 1, {E::bar12}},
    {3, 8, Fx::None, 1, {E::bar11}},
    {4, 1, Fx::None, 1, {E::bar15}},
    {4, 2, Fx::None, 1, {E::bar16}},
    {4, 4, Fx::None, 1, {E::bar17}},
    {4, 8, Fx::None, 1, {E::bar18}},
    {5, 1, Fx::None, 1, {E::bar22}},
    {5, 2, Fx::None, 1, {E::bar21}},
    {5, 4, Fx::None, 1, {E::bar20}},
    {5, 8, Fx::None, 1, {E::bar19}},
    {6, 1, Fx::None, 1, {E::bar23}},
    {6, 2, Fx::None, 1, {E::bar24}},
    {6, 4, Fx::None, 1, {E::bar25}},
    {6, 8, Fx::None, 1, {E::bar26}},
    {7, 1, Fx::None, 1, {E::bar30}},
    {7, 2, Fx::None, 1, {E::bar29}},
    {7, 4, Fx::None, 1, {E::bar28}},
    {7, 8, Fx::None, 1, {E::bar27}},
    // Function and sign.
    {8, 1, Fx::Dc, 5, {E::labdc, E::Shape1, E::Shape2, E::Shape3, E::Shape4}},
    {8, 2, Fx::Ac, 2, {E::labt, E::labac}},
    {8, 4, Fx::Minus, 1, {E::LabelF}},
    {8, 8, Fx::None, 1, {E::labmo}},
    // Bit 8 of position 9 is also the flag of the M_Time2 digit byte.
    {9, 8, Fx::None, 1, {E::Labgo}},
    // The first bar segments and the status row.
    {39, 1, Fx::None, 1, {E::IMoff}},
    {39, 2, Fx::None, 1, {E::Bar0}},
    {39, 4, Fx::None, 1, {E::BAR1}},
    {39, 8, Fx::None, 1, {E::bar2}},
    {40, 1, Fx::None, 1, {E::IGPower}},
    {40, 2, Fx::None, 1, {E::powerv3}},
    {40, 4, Fx::None, 1, {E::powerv2}},
    {40, 8, Fx::None, 1, {E::powerV1}},
    // Units of the main reading.
    {29, 1, Fx::UnitV, 1, {E::Labv}},
    {29, 2, Fx::UnitOhm, 1, {E::Labo}},
    {29, 4, Fx::UnitMOhm, 1, {E::Labmo1}},
    {29, 8, Fx::UnitGOhm, 1, {E::Labgo1}},
    // Bottom row.
    {20, 1, Fx::None, 1, {E::labLoad}},
    {20, 2, Fx::None, 1, {E::labsave}},
    {20, 4, Fx::None, 1, {E::labtime2}},
    {20, 8, Fx::None, 1, {E::labTIME1}},
    {19, 1, Fx::Timed, 1, {E::power}},
    {19, 2, Fx::None, 1, {E::labs1}},
    {19, 4, Fx::None, 1, {E::labs2}},
    {19, 8, Fx::None, 1, {E::labs3}},
    {38, 1, Fx::None, 1, {E::IMmike}},
    {38, 4, Fx::Pi, 1, {E::labp1}},
    {38, 8, Fx::None, 1, {E::stor1}},
};

// The high nibble's position comes first in a row, but not always in the frame: the first eight
// digits have the low nibble at the earlier position, the last five the high one. A plain 5 is
// byte 5B in the Second map, so LabelA finds 'B' at 21 and '5' at 22, while M_Time1 finds '5' at
// 11 and 'B' at 12.
constexpr DigitSlot kDigitSlots[] = {
    {Digit::LabelA, 22, 21, SegmentMap::Second, 1, {E::Point1}},
    {Digit::LabelB, 24, 23, SegmentMap::Second, 1, {E::Point2}},
    {Digit::LabelC, 26, 25, SegmentMap::Second, 1, {E::Point3}},
    {Digit::LabelD, 28, 27, SegmentMap::Second, 1, {E::Labto}},
    {Digit::Label3, 31, 30, SegmentMap::First, 1, {E::danger}},
    {Digit::Label7, 33, 32, SegmentMap::First, 1, {E::Labng}},
    {Digit::Label10, 35, 34, SegmentMap::First, 1, {E::Labgood}},
    {Digit::Label9, 37, 36, SegmentMap::First, 1, {E::Label4}},
    {Digit::H_Time1, 15, 16, SegmentMap::Second, 1, {E::Labclr}},
    {Digit::H_Time2, 13, 14, SegmentMap::Second, 2, {E::Labtime, E::T_dPoint1}},
    {Digit::M_Time1, 11, 12, SegmentMap::Second, 1, {E::labCOMP}},
    {Digit::M_Time2, 9, 10, SegmentMap::Second, 1, {E::Labgo}},
    {Digit::stor2, 17, 18, SegmentMap::Second, 1, {E::LabFUL}},
};

// slotOf indexes the table with the enum value, so row i must hold the digit whose index is i, and
// no digit may lack a row.
constexpr bool slotsInDigitOrder() {
    for (std::size_t i = 0; i < std::size(kDigitSlots); ++i) {
        if (replica::index(kDigitSlots[i].digit) != i)
            return false;
    }
    return std::size(kDigitSlots) == replica::kDigitCount;
}
static_assert(slotsInDigitOrder());

// Each state bit of the frame has exactly one meaning: a digit segment or flag, or an
// indicator (bit 8 of position 9 is both, by design of the meter).
constexpr bool everyBitOwnedOnce() {
    // One counter for each of the 160 state bits, four to a position: bit 8 of position 9 is
    // counter 8 * 4 + 3 = 35. A position outside 1..40 would index out of the array, which
    // constant evaluation rejects.
    std::array<int, kStatePositions * 4> owners{};
    for (const IndicatorBit& b : kIndicatorBits) {
        const int bitIndex = b.bit == 1 ? 0 : b.bit == 2 ? 1 : b.bit == 4 ? 2 : 3;
        ++owners[(b.position - 1) * 4 + bitIndex];
    }
    for (const DigitSlot& s : kDigitSlots) {
        // A digit byte uses both its positions in full: seven segments and the flag make eight
        // bits.
        for (int bitIndex = 0; bitIndex < 4; ++bitIndex) {
            ++owners[(s.highPosition - 1) * 4 + bitIndex];
            ++owners[(s.lowPosition - 1) * 4 + bitIndex];
        }
    }
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const bool position9Bit8 = i == (9 - 1) * 4 + 3;
        const bool position38Bit2 = i == (38 - 1) * 4 + 1;  // unused by the meter
        const int expected = position9Bit8 ? 2 : position38Bit2 ? 0 : 1;
        if (owners[i] != expected)
            return false;
    }
    return true;
}
static_assert(everyBitOwnedOnce());

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const IndicatorBit> indicatorBits() {
    return kIndicatorBits;
}
std::span<const DigitSlot> digitSlots() {
    return kDigitSlots;
}
// A direct index instead of a search, which holds because slotsInDigitOrder is asserted.
const DigitSlot& slotOf(replica::Digit digit) {
    return kDigitSlots[replica::index(digit)];
}

}  // namespace irx::decode
