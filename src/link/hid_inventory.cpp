/*
 * Turns hidapi's linked list of devices into owned HidDeviceInfo values, with the wide texts
 * converted to UTF-8 on the way.
 */
#include "link/hid_inventory.h"

#include <hidapi.h>

#include <algorithm>

namespace irx::link {

std::string utf8FromWide(const wchar_t* text) {
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text) {
        auto c = static_cast<char32_t>(*text);
        // Surrogates and values above the Unicode range have no valid UTF-8 form.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9, for example, gives C3 A9: the top bits 3 go into the lead byte and the low
            // six bits, 29 hex, into the second.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const char* hidapiVersion() {
    return hid_version_str();
}

std::vector<HidDeviceInfo> listHidDevices() {
    std::vector<HidDeviceInfo> devices;
    // Zero for vendor and product matches any device.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d; d = d->next) {
        if (!d->path)
            continue;
        const std::string path = d->path;
        // The first entry for a path wins, so the texts and IDs come from the first collection
        // hidapi lists for that node.
        if (std::any_of(devices.begin(), devices.end(),
                        [&](const HidDeviceInfo& known) { return known.path == path; })) {
            continue;
        }
        devices.push_back({path, utf8FromWide(d->product_string), utf8FromWide(d->serial_number),
                           d->vendor_id, d->product_id});
    }
    // Safe to free only now: the strings belong to the list, and the loop above has copied them.
    hid_free_enumeration(list);
    return devices;
}

}  // namespace irx::link
