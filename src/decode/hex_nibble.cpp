/*
 * Turns a single uppercase hex character into its value through the compile-time table, and throws
 * with the text quoted for anything else.
 */
#include "decode/hex_nibble.h"

#include <stdexcept>
#include <string>

namespace irx::decode {

int HexNibble(std::string_view text) {
    if (text.size() == 1) {
        const int value = kHexValue[static_cast<unsigned char>(text[0])];
        if (value >= 0)
            return value;
    }
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace irx::decode
