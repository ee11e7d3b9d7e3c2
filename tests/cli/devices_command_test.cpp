// irx900-cli devices: what it says about the meter cable, and the command on the scripted
// hidapi of tests/link/fake_system.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/device_report.h"
#include "cli/node_access.h"
#include "cli/usb_power.h"
#include "command_args.h"
#include "fake_hidapi.h"

namespace irx::cli {
namespace {

using link::HidDeviceInfo;
using link::OpenFailure;
using test::Args;

// The defaults make a device that counts as the meter cable. The empty serial matters: the same
// product name and IDs with serial "0001" are refused as a cable in the table below.
HidDeviceInfo cableAt(std::string path, std::uint16_t vendorId = 0x1a86,
                      std::uint16_t productId = 0xe008) {
    return {std::move(path), "USB to Serial", "", vendorId, productId};
}
const HidDeviceInfo kMouse = {"/dev/hidraw0", "Optical Mouse", "", 0x046d, 0xc077};

// A device whose probe succeeded: there is no failure to report, and the power state is left
// unknown.
DeviceCheck opens(HidDeviceInfo device) {
    return {std::move(device), std::nullopt, "crw-rw----+ root root", std::nullopt};
}
// A device whose probe failed. The code decides which advice the report gives, as the cases for
// EACCES, EBUSY and EIO show, while the text is quoted in parentheses.
DeviceCheck refuses(HidDeviceInfo device, int code, std::string text) {
    return {std::move(device), OpenFailure{code, std::move(text)}, "crw------- root root",
            std::nullopt};
}

TEST(DeviceReportTest, SaysWhetherTheCableCanBeUsedAndWhatToDoWhenNot) {
    const std::string packaged = "/usr/lib/udev/rules.d/60-irx900.rules";
    struct Case {
        const char* what;
        std::vector<DeviceCheck> devices;
        // Path of the installed udev rule, or nullopt when it is not installed; a refused cable
        // gets different advice in each case.
        std::optional<std::string> rule;
        int exitStatus;
        std::vector<std::string> says;
    };
    // Status 0 needs the cable that "Connect" would use to open. With two cables the last one
    // listed is used, so the case with hidraw2 open and hidraw5 refused still ends with 1.
    const Case cases[] = {
        {"no devices",
         {},
         std::nullopt,
         1,
         {"No HID devices are visible to this program.", "No meter cable is plugged in",
          "suspended and\nresumed once"}},
        {"a mouse, and a device named like the cable that has a serial",
         {refuses(kMouse, EACCES, "Permission denied"),
          opens({"/dev/hidraw1", "USB to Serial", "0001", 0x1a86, 0xe008})},
         std::nullopt,
         1,
         {"no, has a serial", "No meter cable is plugged in"}},
        {"the cable opens",
         {refuses(kMouse, EACCES, "Permission denied"), opens(cableAt("/dev/hidraw3"))},
         packaged,
         0,
         {"The meter cable at /dev/hidraw3 opens for reading and writing",
          "suspended and\nresumed"}},
        {"refused, rule not installed",
         {refuses(cableAt("/dev/hidraw3"), EACCES, "Permission denied")},
         std::nullopt,
         1,
         {"cannot be opened for reading and writing (Permission denied)",
          "The node is crw------- root root.", "sudo cp 60-irx900.rules /etc/udev/rules.d/",
          "udevadm control --reload"}},
        {"refused, rule installed",
         {refuses(cableAt("/dev/hidraw3"), EACCES, "Permission denied")},
         packaged,
         1,
         {"The udev rule " + packaged + " gives the user logged in at the seat",
          "sudo udevadm trigger --subsystem-match=hidraw"}},
        {"refused, a cable the rule does not name",
         {refuses(cableAt("/dev/hidraw3", 0x1234, 0x5678), EPERM, "Operation not permitted")},
         packaged,
         1,
         {"The rule names the USB IDs 1a86:e008 and 04fa:2490; this cable is 1234:5678"}},
        {"busy",
         {refuses(cableAt("/dev/hidraw3"), EBUSY, "Device or resource busy")},
         packaged,
         1,
         {"is in use by another program (Device or resource busy)"}},
        {"another reason",
         {refuses(cableAt("/dev/hidraw3"), EIO, "Input/output error")},
         packaged,
         1,
         {"(Input/output error).\nUnplug the cable and plug it in again."}},
        {"two cables, the used one refused",
         {opens(cableAt("/dev/hidraw2")),
          refuses(cableAt("/dev/hidraw5"), EACCES, "Permission denied")},
         packaged,
         1,
         {"yes, not used",
          "2 meter cables are plugged in; \"Connect\" uses the last one listed, "
          "/dev/hidraw5.",
          "The meter cable at /dev/hidraw5 cannot be opened"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeviceReport report = describeDevices(c.devices, c.rule);
        EXPECT_EQ(report.exitStatus, c.exitStatus);
        // Only fragments are looked for, so the wording around them may change without touching
        // the table; the whole report is printed when one is missing.
        for (const std::string& part : c.says)
            EXPECT_NE(report.text.find(part), std::string::npos) << part << "\n" << report.text;
        // Talk of the udev rule would mislead when the cable already opens or when there is no
        // device at all, so the report must leave it out there.
        if (c.exitStatus == 0 || c.devices.empty()) {
            EXPECT_EQ(report.text.find("udev rule"), std::string::npos) << report.text;
        }
    }
}

TEST(DeviceReportTest, ListsOneDeviceALineInColumns) {
    const DeviceReport report =
        describeDevices({refuses(kMouse, EACCES, "Permission denied"),
                         opens({"/dev/hidraw12", "Messger\xC3\xA4t", "", 0x12ab, 0x0c3d}),
                         opens(cableAt("/dev/hidraw3"))},
                        std::nullopt);
    // Columns are padded by characters, not bytes. The umlaut takes two bytes, so the third
    // product has 9 characters in 10 bytes; it gets 6 spaces to reach the 15 columns that the 13
    // characters of "Optical Mouse" and a gap of 2 fill.
    const std::string table =
        "NODE           VID:PID    PRODUCT        SERIAL  METER CABLE  READ+WRITE\n"
        "/dev/hidraw0   046d:c077  Optical Mouse  -       no           no (Permission denied)\n"
        "/dev/hidraw12  12ab:0c3d  Messger\xC3\xA4t      -       no           yes\n"
        "/dev/hidraw3   1a86:e008  USB to Serial  -       yes          yes\n"
        "\n";
    // The comparison ends with the blank line after the table; the advice that follows is covered
    // by the cases above.
    EXPECT_EQ(report.text.substr(0, table.size()), table);
}

TEST(DeviceReportTest, ADevicesOwnTextsCannotSteerTheTerminalOrFloodIt) {
    // The text holds escape sequences that clear the screen and set the window title, then a flood
    // of letters. The letters are added as a separate string because an A straight after \x07
    // would be read as another hex digit.
    const std::string hostile = "Evil\x1b[2J\x1b]0;owned\x07" + std::string(5000, 'A');
    const DeviceReport report =
        describeDevices({opens({"/dev/hidraw0", hostile, hostile, 0x1111, 0x2222})}, std::nullopt);
    EXPECT_EQ(report.text.find('\x1b'), std::string::npos);
    EXPECT_EQ(report.text.find('\x07'), std::string::npos);
    // Each control byte turns into one question mark and the printable characters around it stay,
    // so the name can still be recognised.
    EXPECT_NE(report.text.find("Evil?[2J?]0;owned?AAAA"), std::string::npos) << report.text;
    // The text is both product and serial, over 10,000 bytes together, so a report below 2000
    // shows that both were cut.
    EXPECT_LT(report.text.size(), 2000u);
}

// One usable cable is described with three power states. Without a known USB device the commands
// carry a placeholder for the port; with one they name its folder and show the present values;
// with "auto" and a delay of 0 the report says that nothing is left to set.
TEST(DeviceReportTest, TheCureNamesTheCablesOwnUsbDeviceAndItsPowerNow) {
    DeviceCheck cable = opens(cableAt("/dev/hidraw3"));
    struct Case {
        const char* what;
        std::optional<UsbPower> power;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"unknown",
         std::nullopt,
         {"echo auto | sudo tee /sys/bus/usb/devices/<port>/power/control"}},
        {"kept on",
         UsbPower{"/sys/bus/usb/devices/1-2", "on", "2000"},
         {"echo auto | sudo tee /sys/bus/usb/devices/1-2/power/control\n",
          "echo 0 | sudo tee /sys/bus/usb/devices/1-2/power/autosuspend_delay_ms\n",
          "(now: power/control on, power/autosuspend_delay_ms 2000)"}},
        {"cured already",
         UsbPower{"/sys/bus/usb/devices/1-2", "auto", "0"},
         {"managed already with no delay (/sys/bus/usb/devices/1-2:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cable is shared by all rounds, so its power state is set afresh in each one.
        cable.usbPower = c.power;
        const DeviceReport report = describeDevices({cable}, std::nullopt);
        for (const std::string& part : c.says)
            EXPECT_NE(report.text.find(part), std::string::npos) << part << "\n" << report.text;
    }
}

// A sysfs tree as the kernel lays out a hidraw node of a USB device, and one of a device that
// is not on USB.
class FakeSysfs : public ::testing::Test {
  protected:
    // Builds the chain from a node to its USB device: class/hidraw/hidraw3 links into the devices
    // tree, the "device" link there leads back to the HID folder, and two levels above that lies
    // 1-2, the folder with idVendor and the power settings. The process ID in the root's name
    // keeps test programs running side by side apart.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("irx-sys-" + std::to_string(::getpid()));
        const auto usb = root / "devices/pci0000:00/0000:00:14.0/usb1/1-2";
        const auto hid = usb / "1-2:1.0/0003:1A86:E008.0001";
        write(usb / "idVendor", "1a86\n");
        // The files end in a newline as in the real sysfs; the test expects the values back
        // without it.
        write(usb / "power/control", "on\n");
        write(usb / "power/autosuspend_delay_ms", "2000\n");
        std::filesystem::create_directories(hid / "hidraw/hidraw3");
        std::filesystem::create_directory_symlink("../../../0003:1A86:E008.0001",
                                                  hid / "hidraw/hidraw3/device");
        // No folder above this node holds an idVendor, which is what makes it a device that is not
        // on USB.
        const auto virtualHid = root / "devices/virtual/misc/uhid/0005:046D:B00D.0002";
        std::filesystem::create_directories(virtualHid / "hidraw/hidraw4");
        std::filesystem::create_directory_symlink("../../../0005:046D:B00D.0002",
                                                  virtualHid / "hidraw/hidraw4/device");
        std::filesystem::create_directories(root / "class/hidraw");
        // The target is relative to the folder of the link, class/hidraw, so two steps up reach
        // the root of the tree.
        std::filesystem::create_directory_symlink(
            "../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:1A86:E008.0001/hidraw/"
            "hidraw3",
            root / "class/hidraw/hidraw3");
        std::filesystem::create_directory_symlink(
            "../../devices/virtual/misc/uhid/0005:046D:B00D.0002/hidraw/hidraw4",
            root / "class/hidraw/hidraw4");
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links within
    // the tree do no harm here.
    void TearDown() override { std::filesystem::remove_all(root); }

    // Makes the missing parent folders first, so the first file written also creates the whole
    // path down to the USB device.
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
};

TEST_F(FakeSysfs, FindsTheUsbDeviceBehindAHidrawNode) {
    const std::optional<UsbPower> power = usbPowerOf("/dev/hidraw3", root.string());
    ASSERT_TRUE(power);
    // The tree has no bus folder, so this path has to be composed from the device's name 1-2. The
    // root is made canonical because the temporary folder may itself be reached through a link.
    EXPECT_EQ(power->folder, (std::filesystem::canonical(root) / "bus/usb/devices/1-2").string());
    EXPECT_EQ(power->control, "on");
    EXPECT_EQ(power->autosuspendDelayMs, "2000");

    EXPECT_FALSE(usbPowerOf("/dev/hidraw4", root.string())) << "not on USB";
    EXPECT_FALSE(usbPowerOf("/dev/hidraw9", root.string())) << "no such node";
    EXPECT_FALSE(usbPowerOf("/dev/ttyUSB0", root.string())) << "no hidraw node";
    // A sysfs root that does not exist gives no result either, rather than an exception.
    EXPECT_FALSE(usbPowerOf("/dev/hidraw3", (root / "missing").string()));
}

TEST(NodeAccessTest, ShowsTypeBitsOwnerAndGroupAsLsDoes) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("irx-node-" + std::to_string(::getpid()));
    std::ofstream(file).put('x');
    // The mode is set explicitly because the one a new file gets depends on the umask. Octal 0640
    // reads as rw- for the owner, r-- for the group and --- for others.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string text = nodeAccessText(file);
    EXPECT_EQ(text.substr(0, 11), "-rw-r----- ") << text;
    // Type, bits and a space take 11 characters. An owner and a group of at least one letter each,
    // with a space between them, make 14 or more.
    EXPECT_GT(text.size(), 13u) << "owner and group follow: " << text;
    std::filesystem::remove(file);
    // A node that has gone, as when the cable is unplugged, gives an empty text and no error.
    EXPECT_EQ(nodeAccessText(file), "");
    EXPECT_EQ(nodeAccessText("/dev/null").substr(0, 11), "crw-rw-rw- ");
}

TEST(DevicesCommandTest, ProbesEachDeviceOnceAndExitsZeroOnlyForAUsableCable) {
    // The scripted bus is one instance for the whole program, so each round resets it before
    // plugging in its devices.
    fake::HidBus& bus = fake::HidBus::instance();
    // The cable's node is a real file, so that its owner and mode can be shown.
    const std::filesystem::path node =
        std::filesystem::temp_directory_path() / ("irx-hidraw-" + std::to_string(::getpid()));
    std::ofstream(node).put('x');
    ASSERT_EQ(::chmod(node.c_str(), 0600), 0);
    struct Case {
        const char* what;
        int openError;
        int exitStatus;
        std::string says;
    };
    const Case cases[] = {
        {"opens", 0, 0, "opens for reading and writing: \"Connect\" will use it."},
        {"refused", EACCES, 1, "The node is -rw------- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.reset();
        // The 3 is the number of collections the mouse shows up with and the 0 means that opening
        // succeeds; the report must fold the three into one line.
        bus.plug({"/dev/hidraw0", 0x046d, 0xc077, L"Optical Mouse", L"", 3, 0});
        bus.plug({node.string(), 0x1a86, 0xe008, L"USB to Serial", L"", 1, c.openError});
        std::ostringstream out;
        EXPECT_EQ(runDevices({}, out), c.exitStatus) << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        const std::string text = out.str();
        const std::size_t mouse = text.find("046d:c077  Optical Mouse");
        EXPECT_NE(mouse, std::string::npos) << text;
        // The search resumes right behind the first hit, whose text is 24 characters long: 9 for
        // the IDs, 2 spaces and 13 for the name.
        EXPECT_EQ(text.find("Optical Mouse", mouse + 24), std::string::npos)
            << "listed once though it has three collections:\n"
            << text;
        EXPECT_EQ(bus.openHandles(node.string()), 0) << "the probe closes what it opened";
        EXPECT_EQ(bus.faults(), std::vector<std::string>{});
    }
    std::filesystem::remove(node);

    std::ostringstream out;
    // Help and bad arguments leave runDevices as exceptions, not as a returned status.
    EXPECT_THROW(runDevices(Args({"--help"}).span(), out), HelpRequested);
    EXPECT_THROW(runDevices(Args({"extra"}).span(), out), UsageError);
}

}  // namespace
}  // namespace irx::cli
