#pragma once

#include <string_view>

namespace irx::util {

// Codes 0 to 32: the blank and the control characters, which the meter's texts and the table's
// files pad with and never mean.
constexpr bool isBlankByte(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The text without blank bytes at either end.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace irx::util
