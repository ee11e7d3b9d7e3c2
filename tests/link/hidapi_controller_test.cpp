// The hidapi backend on a machine without the meter cable.

#include "link/hidapi_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/link_control.h"

namespace irx::link {
namespace {

// Never active and never ticking, so nothing happens on the link beyond what the test does itself.
class NoTimer final : public LinkTimer {
  public:
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};

// One object plays both the view and the notices, which is why the test passes it to LinkControl
// twice. The texts arrive as views and are copied into strings, to be compared after the call.
class MessageView final : public LinkView, public notice::Notices {
  public:
    void setPanel2Caption(std::string_view caption) override { this->caption = caption; }
    void setPanel2CaptionColorBlack() override {}
    void tell(notice::Kind, std::string_view text) override { messages.emplace_back(text); }
    std::string caption;
    std::vector<std::string> messages;
};

TEST(HidapiControllerTest, WithNoCablePresentConnectSaysSoAndStaysReleased) {
    const std::vector<HidDeviceInfo> present = listHidDevices();
    if (std::any_of(present.begin(), present.end(), isMeterCable)) {
        GTEST_SKIP() << "a meter cable is plugged in";
    }
    HidapiController controller;
    NoTimer timer2;
    MessageView view;
    LinkControl link(controller, timer2, view, view,
                     [](const InputReport&) { return ReportHandled{}; });
    // Other HID devices may well be plugged in, so the count is compared with the list taken
    // above, not with zero.
    EXPECT_EQ(link.DevListBox().size(), present.size());
    EXPECT_FALSE(link.itemIndex());

    link.Panel2Click();
    EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kNotConnectedMessage)});
    EXPECT_FALSE(link.USBConDown());
    EXPECT_EQ(view.caption, "Connect");
}

TEST(HidapiControllerTest, OffersEachDeviceNodeOnceAndChecksOutOnlyWhatItOffered) {
    HidapiController controller;
    std::vector<std::string> paths;
    controller.enumerate([&](const HidDeviceInfo& device, std::size_t index) {
        // The index must equal the number of devices seen before it: 0 for the first, then up by
        // one without gaps.
        EXPECT_EQ(index, paths.size());
        paths.push_back(device.path);
        return true;
    });
    std::vector<std::string> unique = paths;
    std::sort(unique.begin(), unique.end());
    // After sorting, equal paths are neighbours, and std::unique returns the end only when it
    // finds none.
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    // The first index past those offered; on a machine without HID devices this is 0.
    EXPECT_EQ(controller.checkOut(paths.size()), nullptr);
}

}  // namespace
}  // namespace irx::link
