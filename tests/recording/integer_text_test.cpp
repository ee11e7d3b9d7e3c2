/*
 * Checks the conversion of decimal text to a 32-bit integer from both sides: texts that must give
 * a number, and texts that must be refused with an error quoting them unchanged. Each side is a
 * parameterised test fed by its own list, so a new case is one more list entry.
 */
#include "recording/integer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace irx::recording {
namespace {

struct ValidCase {
    std::string text;
    std::int32_t expected;
};

class ParseInt32Valid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ParseInt32Valid, GivesTheNumber) {
    EXPECT_EQ(ParseInt32(GetParam().text), GetParam().expected);
}

// The lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit in 32 bits.
// Leading zeros must not count towards overflow.
INSTANTIATE_TEST_SUITE_P(Cases, ParseInt32Valid,
                         ::testing::Values(ValidCase{"0", 0}, ValidCase{"10", 10},
                                           ValidCase{"+7", 7}, ValidCase{"-5", -5},
                                           ValidCase{"-0", 0}, ValidCase{"007", 7},
                                           ValidCase{"2147483647", 2147483647},
                                           ValidCase{"+2147483647", 2147483647},
                                           ValidCase{"-2147483648", -2147483647 - 1},
                                           ValidCase{"000000000000002147483647", 2147483647}));

class ParseInt32Invalid : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseInt32Invalid, ThrowsNamingTheTextAsGiven) {
    const std::string& text = GetParam();
    try {
        ParseInt32(text);
        FAIL() << "'" << text << "' was accepted";
    } catch (const InvalidIntegerError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// 2147483648 and -2147483649 lie one past each limit, and 4294967296 would wrap to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ParseInt32Invalid,
                         ::testing::Values("", "+", "-", " 5", "5 ", "5a", "0x10", "1.5", "+-5",
                                           "--5", "2147483648", "-2147483649", "99999999999",
                                           "-99999999999", "4294967296", "\xA6\xB8"));

}  // namespace
}  // namespace irx::recording
