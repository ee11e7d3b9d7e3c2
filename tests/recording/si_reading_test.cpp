/*
 * Checks the conversion between a reading's text and a number in ohms or volts, in both
 * directions. A table feeds siReading with value, unit and separator texts and expects either an
 * exact reading or none. A generated run then compares scaledDecimal, which takes the power of ten
 * as a number, with the standard library's own parse. The last table covers putSiValue, which
 * turns a number back into text. The tests share only the ohm sign's bytes, so their order does
 * not matter.
 */
#include "recording/si_reading.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace irx::recording {
namespace {

// Raw bytes, not valid UTF-8; the cases put the prefix letter in front of them.
const std::string kOhm = "\xA6\xB8";

TEST(SiReading, ReadsTheValueWithTheTablesSeparatorAndTheUnitsPrefix) {
    struct Case {
        const char* what;
        std::string value, unit, separator;
        // Empty when the texts must be refused rather than read as some number.
        std::optional<SiReading> expected;
    };
    // The prefix moves the decimal point: 963.8 with M is 963.8 times 10^6, so 963'800'000. The
    // literal with the two-byte separator is split because a hex escape would otherwise take the 5
    // after it as one more digit.
    const Case cases[] = {
        {"giga", "1.234", "G" + kOhm, ".", SiReading{1'234'000'000, SiUnit::Ohm}},
        {"mega", "963.8", "M" + kOhm, ".", SiReading{963'800'000, SiUnit::Ohm}},
        {"plain ohms", "12", kOhm, ".", SiReading{12, SiUnit::Ohm}},
        {"kilo", "2.2", "k" + kOhm, ".", SiReading{2200, SiUnit::Ohm}},
        {"tera", "1.5", "T" + kOhm, ".", SiReading{1.5e12, SiUnit::Ohm}},
        {"volts", "0.35", "V", ".", SiReading{0.35, SiUnit::Volt}},
        {"millivolts", "250", "mV", ".", SiReading{0.25, SiUnit::Volt}},
        {"negative", "-0.56", "M" + kOhm, ".", SiReading{-560'000, SiUnit::Ohm}},
        {"decimal comma", "1,234", "G" + kOhm, ",", SiReading{1'234'000'000, SiUnit::Ohm}},
        {"two-byte separator",
         "1\xA1\xA4"
         "5",
         "V", "\xA1\xA4", SiReading{1.5, SiUnit::Volt}},
        {"point lit on the last digit", "12.", "M" + kOhm, ".", SiReading{12e6, SiUnit::Ohm}},
        {"blanks around", " 1.5 ", " V ", ".", SiReading{1.5, SiUnit::Volt}},
        {"negative zero has no sign", "-0.000", "V", ".", SiReading{0, SiUnit::Volt}},
        {"overload L", "L", "M" + kOhm, ".", std::nullopt},
        {"overload 0L", "0L", "G" + kOhm, ".", std::nullopt},
        {"overload OL", "OL", kOhm, ".", std::nullopt},
        {"point where the separator is a comma", "1.234", "G" + kOhm, ",", std::nullopt},
        {"two separators", "1.2.3", "V", ".", std::nullopt},
        {"empty value", "", "V", ".", std::nullopt},
        {"sign alone", "-", "V", ".", std::nullopt},
        {"separator alone", ".", "V", ".", std::nullopt},
        {"no unit", "1.5", "", ".", std::nullopt},
        {"NULL unit of a text file", "1.5", "NULL", ".", std::nullopt},
        {"unknown prefix", "1.5", "x" + kOhm, ".", std::nullopt},
        {"two prefixes", "1.5", "kM" + kOhm, ".", std::nullopt},
        {"other unit", "1.5", "A", ".", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(siReading(c.value, c.unit, c.separator), c.expected) << c.what;
    // Read as a decimal and rounded once: no trace of a binary multiplication.
    EXPECT_EQ(siReading("0.3", "k" + kOhm, ".")->value, 300.0);
    EXPECT_EQ(siReading("1.1", "M" + kOhm, ".")->value, 1'100'000.0);
}

// Every text of digits, a sign and a separator reads as from_chars reads the same decimal number
// with its exponent, to the last bit: short ones and long ones, small powers and large ones.
TEST(SiReading, ScaledDecimalsAreTheNearestDoubles) {
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    unsigned state = 2024;
    auto roll = [&state](unsigned sides) {
        state = state * 1103515245U + 12345U;
        // The low bits of such a generator repeat after short periods, so the upper ones are used;
        // the result lies in 0 to sides - 1.
        return (state >> 16) % sides;
    };
    for (int i = 0; i < 20'000; ++i) {
        std::string value = roll(3) == 0 ? "-" : "";
        // Every tenth text may have up to 22 digits, more than a double can hold exactly.
        const unsigned digits = 1 + roll(i % 10 == 0 ? 22 : 8);
        // With 3 digits, 0 puts the separator first, 3 puts it last and 4 leaves it out.
        const unsigned point = roll(digits + 2);  // past the digits: none
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point)
                value += ',';
            value += static_cast<char>('0' + roll(10));
        }
        // The loop ends before this position, so a trailing separator is added here.
        if (point == digits)
            value += ',';
        const int exponent = static_cast<int>(roll(40)) - 20;

        // from_chars accepts only a point, whatever the locale: "-12,5" with exponent 3 becomes
        // "-12.5e3".
        std::string plain = value;
        if (const std::size_t comma = plain.find(','); comma != std::string::npos)
            plain[comma] = '.';
        plain += 'e' + std::to_string(exponent);
        double expected = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        const std::optional<double> read = scaledDecimal(value, ",", exponent);
        ASSERT_TRUE(read) << value;
        // Negative and positive zero compare equal, so the sign needs its own check.
        ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << value << " e" << exponent;
        ASSERT_EQ(*read, expected) << value << " e" << exponent;
    }
}

TEST(SiReading, WritesPlainDecimalsThatReadBackAsTheSameNumber) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1'234'000'000, "1234000000"},
        {963'800'000, "963800000"},
        {0.35, "0.35"},
        {-560'000, "-560000"},
        {1.5e12, "1500000000000"},
        {0, "0"},
        {1e-22, "0.0000000000000000000001"},
    };
    for (const Case& c : cases) {
        // The call's result marks where the text ends, so the string does not depend on a
        // terminator in the buffer.
        char text[kSiValueTextBytes];
        EXPECT_EQ(std::string(text, putSiValue(text, c.value)), c.text);
    }
}

}  // namespace
}  // namespace irx::recording
