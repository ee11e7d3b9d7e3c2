/*
 * Translates a reading, voltage, time, bar length or count into digits and elements of a
 * MeterDisplay. Each function touches only its own part, so they can be called in any order on one
 * display. Those for voltage, timer and count set glyphs alone and leave the digits' flags as they
 * were.
 */
#include "decode/display_builder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace irx::decode {

using replica::Digit;
using replica::Element;

void setMainReading(MeterDisplay& display, std::string_view text) {
    // A lone "-" and the text "----" stay as dashes in the digits; "-0.56" loses its first
    // character here and lights LabelF instead.
    const bool minus = text.starts_with('-') && text.size() > 1 && text != "----";
    if (minus)
        text.remove_prefix(1);
    std::vector<DigitGlyph> glyphs;
    for (char c : text) {
        if (c == '.' && !glyphs.empty()) {
            glyphs.back().flag = true;
        } else {
            glyphs.push_back({c, false});
        }
    }
    // Counted once sign and points are gone, so "-1.234" fits. The check also keeps the unsigned
    // subtraction for blanks from wrapping around.
    if (glyphs.size() > 4)
        throw std::invalid_argument("a main reading has four digits");
    constexpr Digit kMain[] = {Digit::LabelA, Digit::LabelB, Digit::LabelC, Digit::LabelD};
    const std::size_t blanks = 4 - glyphs.size();
    for (std::size_t i = 0; i < 4; ++i) {
        // "0L" gives two blanks, then 0 and L. A blank replaces the whole DigitGlyph, so an
        // earlier point goes out too.
        display.digit(kMain[i]) = i < blanks ? DigitGlyph{} : glyphs[i - blanks];
    }
    display.light(Element::LabelF, minus);
}

void setTestVoltage(MeterDisplay& display, int volts) {
    constexpr Digit kVoltage[] = {Digit::Label3, Digit::Label7, Digit::Label10, Digit::Label9};
    int divisor = 1000;
    bool leading = true;
    for (Digit d : kVoltage) {
        const int digit = volts / divisor % 10;
        divisor /= 10;
        // 500 splits into 0, 5, 0, 0: the first is blanked, the 5 ends the leading run and the
        // later zeros show. Label9 is exempt, so 0 volts still shows one 0.
        leading = leading && digit == 0 && d != Digit::Label9;
        display.digit(d).glyph = leading ? ' ' : static_cast<char>('0' + digit);
    }
    display.light(Element::Label4);
}

void setTimer(MeterDisplay& display, int minutes, int seconds) {
    display.digit(Digit::H_Time1).glyph = static_cast<char>('0' + minutes / 10 % 10);
    display.digit(Digit::H_Time2).glyph = static_cast<char>('0' + minutes % 10);
    // Seconds past 59 wrap without a carry into the minutes: 75 shows as 15.
    display.digit(Digit::M_Time1).glyph = static_cast<char>('0' + seconds / 10 % 6);
    display.digit(Digit::M_Time2).glyph = static_cast<char>('0' + seconds % 10);
    display.light(Element::Labtime);
}

void setBarLength(MeterDisplay& display, int segments) {
    segments = std::clamp(segments, 0, replica::kBarSegmentCount);
    for (int n = 0; n < replica::kBarSegmentCount; ++n) {
        // Segments beyond the length are switched off, so a shorter bar replaces a longer one.
        display.light(replica::barSegment(n), n < segments);
    }
}

void setStoreCount(MeterDisplay& display, int count) {
    count = std::clamp(count, 0, 19);
    // 12 lights stor1 and shows 2; 7 shows 7 with stor1 dark.
    display.light(Element::stor1, count >= 10);
    display.digit(Digit::stor2).glyph = static_cast<char>('0' + count % 10);
}

}  // namespace irx::decode
