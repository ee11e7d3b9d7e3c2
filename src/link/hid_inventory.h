#pragma once

#include <string>
#include <vector>

#include "link/hid_controller.h"

namespace irx::link {

// The HID devices plugged in now, one entry per device node (hidapi lists a device once for
// each of its top-level collections), in hidapi's order.
std::vector<HidDeviceInfo> listHidDevices();

// The version of the hidapi library the program runs with, e.g. "0.13.1".
const char* hidapiVersion();

// hidapi's wide texts (UTF-32 here) as UTF-8; a code point that is not one becomes U+FFFD.
std::string utf8FromWide(const wchar_t* text);

}  // namespace irx::link
