// Each indicator bit of the frame lights its own elements and nothing else.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interpreter_rig.h"

namespace irx::decode::testing {
namespace {

using enum Element;

struct IndicatorCase {
    int position;
    int bit;
    std::vector<Element> elements;
};

// clang-format off
// The meter's position table, bit by bit.
const IndicatorCase kIndicators[] = {
    {1, 1, {bar6}}, {1, 2, {bar5}}, {1, 4, {bar4}}, {1, 8, {bar3}},
    {2, 1, {bar7}}, {2, 2, {bar8}}, {2, 4, {bar9}}, {2, 8, {bar10}},
    {3, 1, {bar14}}, {3, 2, {bar13}}, {3, 4, {bar12}}, {3, 8, {bar11}},
    {4, 1, {bar15}}, {4, 2, {bar16}}, {4, 4, {bar17}}, {4, 8, {bar18}},
    {5, 1, {bar22}}, {5, 2, {bar21}}, {5, 4, {bar20}}, {5, 8, {bar19}},
    {6, 1, {bar23}}, {6, 2, {bar24}}, {6, 4, {bar25}}, {6, 8, {bar26}},
    {7, 1, {bar30}}, {7, 2, {bar29}}, {7, 4, {bar28}}, {7, 8, {bar27}},
    {8, 1, {labdc, Shape1, Shape2, Shape3, Shape4}},
    {8, 2, {labt, labac}},
    {8, 4, {LabelF}},
    {8, 8, {labmo}},
    {9, 1, {}}, {9, 2, {}}, {9, 4, {}}, {9, 8, {Labgo}},  // bits 1, 2, 4: M_Time2 segments
    {19, 1, {power}}, {19, 2, {labs1}}, {19, 4, {labs2}}, {19, 8, {labs3}},
    {20, 1, {labLoad}}, {20, 2, {labsave}}, {20, 4, {labtime2}}, {20, 8, {labTIME1}},
    {29, 1, {Labv}}, {29, 2, {Labo}}, {29, 4, {Labmo1}}, {29, 8, {Labgo1}},
    {38, 1, {IMmike}}, {38, 2, {}}, {38, 4, {labp1}}, {38, 8, {stor1}},
    {39, 1, {IMoff}}, {39, 2, {Bar0}}, {39, 4, {BAR1}}, {39, 8, {bar2}},
    {40, 1, {IGPower}}, {40, 2, {powerv3}}, {40, 4, {powerv2}}, {40, 8, {powerV1}},
};
// clang-format on

class IndicatorBit : public ::testing::TestWithParam<IndicatorCase> {};

TEST_P(IndicatorBit, LightsItsElementsOnly) {
    const IndicatorCase& c = GetParam();
    InterpreterRig rig;
    rig.show(kBlankFrame);  // hides the digits, so an unknown pattern cannot show one
    rig.show(withPositions(kBlankFrame, {{c.position, "0123456789ABCDEF"[c.bit]}}));

    std::set<std::string> expected;
    for (Element e : c.elements)
        expected.insert(nameOf(e));
    EXPECT_EQ(litNames(rig.replica), expected);
}

INSTANTIATE_TEST_SUITE_P(PositionTable, IndicatorBit, ::testing::ValuesIn(kIndicators),
                         [](const auto& info) {
                             return "Position" + std::to_string(info.param.position) + "Bit" +
                                    std::to_string(info.param.bit);
                         });

// The bar graph runs from Bar0 to bar30 with no gap: lighting positions 1..7 and 39 fully lights
// all 31 segments.
TEST(BarGraph, AllBitsLightEverySegment) {
    InterpreterRig rig;
    rig.show(withPositions(
        kBlankFrame,
        {{1, 'F'}, {2, 'F'}, {3, 'F'}, {4, 'F'}, {5, 'F'}, {6, 'F'}, {7, 'F'}, {39, 'E'}}));
    std::set<std::string> expected;
    for (int n = 0; n < replica::kBarSegmentCount; ++n) {
        expected.insert(nameOf(replica::barSegment(n)));
    }
    EXPECT_EQ(litNames(rig.replica), expected);
}

}  // namespace
}  // namespace irx::decode::testing
