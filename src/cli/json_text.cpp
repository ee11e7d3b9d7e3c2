/*
 * Quotes text as JSON and checks it for UTF-8, both by means of validSequence, which measures one
 * multi-byte sequence. The two callers deal with bytes below 0x80 themselves and advance by the
 * length it returns. On a 0, jsonString puts in a replacement character and goes on, while
 * isValidUtf8 stops.
 */
#include "cli/json_text.h"

#include <cstdint>

namespace irx::cli {
namespace {

// The length of the UTF-8 sequence at `at` when it is a valid one, else 0.
std::size_t validSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    // C0 and C1 could only start overlong forms and F5 to FF only codes past U+10FFFF, so they
    // fall through to 0, as do stray continuation bytes. `least` is the smallest code that needs
    // the length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
        least = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0U) != 0x80U)
            return 0;
        // For E2 82 AC the code goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        code = code << 6 | (byte(at + i) & 0x3FU);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = validSequence(text, i);
            json += length ? text.substr(i, length) : "\xEF\xBF\xBD";  // U+FFFD
            // Skips a single byte when the sequence is invalid, so valid text after it is kept: C3
            // followed by "A" gives U+FFFD and then "A".
            i += length ? length : 1;
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (c < 0x20) {
                    json += "\\u00";
                    json += kHex[c >> 4];
                    json += kHex[c & 0xF];
                } else {
                    json += static_cast<char>(c);
                }
        }
    }
    return json + '"';
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = validSequence(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}  // namespace irx::cli
