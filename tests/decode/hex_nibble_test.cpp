/*
 * Checks that HexNibble turns a one-character text into its value, 0 to 15, and throws
 * std::invalid_argument for each listed text that holds no uppercase hex digit.
 */
#include "decode/hex_nibble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace irx::decode {
namespace {

TEST(HexNibble, ReadsEveryUppercaseHexDigit) {
    // The index of a character is its expected value: 'A' stands at index 10 and must give 10.
    const std::string_view digits = "0123456789ABCDEF";
    for (std::size_t value = 0; value < digits.size(); ++value) {
        const std::string text(1, digits[value]);
        SCOPED_TRACE(text);
        EXPECT_EQ(HexNibble(text), static_cast<int>(value));
    }
}

TEST(HexNibble, EdgeValues) {
    EXPECT_EQ(HexNibble("A"), 10);
    EXPECT_EQ(HexNibble("F"), 15);
    EXPECT_EQ(HexNibble("9"), 9);
    EXPECT_EQ(HexNibble("0"), 0);
}

// Frame texts are uppercase; anything else is a conversion error, lower case included.
TEST(HexNibble, RefusesWhatIsNoUppercaseHexDigit) {
    // The NUL case needs the explicit length 1; without it the view would be empty and repeat the
    // empty text.
    const struct {
        const char* description;
        std::string_view text;
    } cases[] = {
        {"lower-case a", "a"},
        {"lower-case f", "f"},
        {"letter after F", "G"},
        {"blank", " "},
        {"empty text", ""},
        {"sign", "-"},
        {"NUL byte", std::string_view("\0", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_THROW(HexNibble(c.text), std::invalid_argument);
    }
}

}  // namespace
}  // namespace irx::decode
