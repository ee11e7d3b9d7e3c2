#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace irx::decode {

// Value of an uppercase hexadecimal character, or -1 for anything else. Frame texts are
// uppercase by construction, so lower case counts as foreign here.
inline constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i)
        table['A' + i] = static_cast<std::int8_t>(10 + i);
    return table;
}();

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// One character of a frame text as a nibble 0..15. Throws std::invalid_argument with the
// message "'<text>' is not a valid integer value" for a text that is no single hex digit.
int HexNibble(std::string_view text);

}  // namespace irx::decode
