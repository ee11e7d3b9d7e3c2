// Several controllers as one device list: how the window lists the simulated cable after the
// real devices.

#include "link/composite_controller.h"

#include <gtest/gtest.h>

#include "fake_hid.h"

namespace irx::link {
namespace {

using testing::bridgeAt;
using testing::FakeController;
using testing::FakeTimer;
using testing::FakeView;
using testing::mouseAt;

// Puts a CompositeController made of FakeControllers under a LinkControl and checks listing,
// checking out and notices. The devices of the parts follow one another in one list, so with two
// real devices and one simulated, index 2 is the first device of the simulated part.
TEST(CompositeControllerTest, ListsThePartsInOrderAndChecksOutFromTheRightOne) {
    FakeController real({{mouseAt("/dev/hidraw0")}, {bridgeAt("/dev/hidraw1")}});
    FakeController simulated({{bridgeAt("simulated")}});
    // The null entry must be passed over without taking a place in the list.
    CompositeController both({&real, nullptr, &simulated});
    FakeTimer timer2;
    FakeView view;
    LinkControl link(both, timer2, view, view, [](const InputReport&) { return ReportHandled{}; });

    ASSERT_EQ(link.DevListBox().size(), 3u);
    EXPECT_EQ(link.itemIndex(), 2u) << "the part given last comes last, so it is selected";
    EXPECT_EQ(link.DevListBox()[2].device->info().path, "simulated");
    link.Panel2Click();
    EXPECT_TRUE(simulated.attached("simulated"));
    EXPECT_FALSE(real.attached("/dev/hidraw1"));
    // Three devices have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(both.checkOut(3), nullptr);
}

TEST(CompositeControllerTest, PassesOnTheNoticesOfEveryPart) {
    FakeController real;
    FakeController simulated({{bridgeAt("simulated")}});
    CompositeController both({&real, &simulated});
    FakeTimer timer2;
    FakeView view;
    LinkControl link(both, timer2, view, view, [](const InputReport&) { return ReportHandled{}; });

    // This removes the sole device, so no selection is left; the next one comes from the other
    // part and gets index 0.
    simulated.unplug("simulated");
    EXPECT_FALSE(link.itemIndex());
    real.plug({bridgeAt("/dev/hidraw4")});
    EXPECT_EQ(link.itemIndex(), 0u);
    EXPECT_EQ(link.eventLog(),
              (std::deque<std::string>{"Removal of USB to Serial", "Arrival of USB to Serial"}));
}

}  // namespace
}  // namespace irx::link
