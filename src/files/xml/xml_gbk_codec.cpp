/*
 * Converts between raw GBK bytes and UTF-8 in both directions with two tables built once, so that
 * the bytes survive the trip through an XML parser. A byte pair that has an entry becomes its
 * character; a byte that cannot be read as part of one becomes a private code point, U+F700 plus
 * the byte, and turns back into that byte on the way out. Going back, a character without a GBK
 * entry turns into a question mark.
 */
#include "files/xml/xml_gbk_codec.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "text/iconv_converter.h"

namespace irx::files {
namespace {

constexpr char32_t kByteEscapeBase = 0xF700;
constexpr char32_t kOhmSign = 0x2126;
constexpr std::uint16_t kOmegaGbk = 0xA6B8;

// Writes one to three bytes, enough since the callers pass nothing above 0xFFFF. The escape of
// byte 0x80, U+F780, becomes EF 9E 80.
void appendUtf8CodePoint(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `text[at]`; a malformed one yields 0xFFFD for one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A stray continuation byte, a lead that UTF-8 never uses and a sequence cut off by the end of
    // the text count as malformed.
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || at + length > text.size()))
        length = 0;
    char32_t cp = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 0;
            break;
        }
        // E2 84 A6 builds up as 0x2, 0x84 and 0x2126.
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    if (length == 0) {
        // One byte is still consumed, so the caller's loop moves on over malformed text.
        ++at;
        return 0xFFFD;
    }
    at += length;
    return cp;
}

// Skips printable ASCII (0x20 to 0x7F) eight bytes at a time and returns where the first block
// holding anything else starts.
std::size_t printableRunEnd(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    // The last seven bytes or fewer are left to the caller, which goes on byte by byte.
    while (at + 8 <= text.size()) {
        std::uint64_t block = 0;
        std::memcpy(&block, text.data() + at, sizeof block);
        // A byte of 0x80 or more, or one below 0x20 (it borrows when 0x20 is subtracted).
        if (((block | ((block - kBlanks) & ~block)) & kHighBits) != 0)
            break;
        at += 8;
    }
    return at;
}

}  // namespace

const XmlGbkCodec& XmlGbkCodec::instance() {
    // Built on first use, at the cost of one conversion per byte pair; the language makes sure
    // that threads arriving together build it once.
    static const XmlGbkCodec codec;
    return codec;
}

// Asks iconv once for every two-byte character, so that GBK means here what it means to text/gbk.h.
XmlGbkCodec::XmlGbkCodec()
    : toUnicode_(static_cast<std::size_t>(kLeadLast - kLeadFirst + 1) * kTrailCount, 0),
      toGbk_(0x10000, 0) {
    // The LE form gives plain four-byte units with no byte order mark, so a size of 4 below means
    // exactly one character.
    std::optional<text::IconvConverter> toUtf32 = text::IconvConverter::open("UTF-32LE", "GBK");
    if (!toUtf32)
        throw std::runtime_error("no GBK conversion");
    for (unsigned lead = kLeadFirst; lead <= kLeadLast; ++lead) {
        for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
            if (trail == 0x7F)
                continue;
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> converted =
                toUtf32->convertExactly(std::string_view(in, 2));
            if (!converted || converted->size() != 4)
                continue;
            const auto out = [&](std::size_t i) {
                return static_cast<char32_t>(static_cast<unsigned char>((*converted)[i]));
            };
            const char32_t cp = out(0) | out(1) << 8 | out(2) << 16 | out(3) << 24;
            // Only BMP characters outside the escape range can make the trip back unchanged.
            if (cp < 0x80 || cp > 0xFFFF ||
                (cp >= kByteEscapeBase && cp < kByteEscapeBase + 0x100)) {
                continue;
            }
            if (toGbk_[cp] != 0)
                continue;  // a second spelling of a character reads as a byte pair
            // Zero means no entry in both tables. No real entry is zero, as cp is at least 0x80
            // and the lead byte is not 0.
            toUnicode_[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)] =
                static_cast<std::uint16_t>(cp);
            toGbk_[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    // One way only: the ohm sign is written as these bytes, but reading them still gives the
    // character iconv named.
    if (toGbk_[kOhmSign] == 0)
        toGbk_[kOhmSign] = kOmegaGbk;
    // XML 1.0 allows no control characters below 0x20 but tab and the line breaks, so the others
    // travel as escapes.
    for (unsigned c = 0x20; c < 0x80; ++c)
        asciiPasses_[c] = true;
    asciiPasses_['\t'] = asciiPasses_['\n'] = asciiPasses_['\r'] = true;
}

// Returns how many bytes were used. With `more` set, a lead byte at the very end is left for the
// caller to hand in again with what follows; without it, that byte is escaped.
std::size_t XmlGbkCodec::appendUtf8(std::string_view gbk, bool more, std::string& out) const {
    std::size_t at = 0;
    while (at < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        if (lead < 0x80) {
            // Copy a run of ASCII at once: it is most of every file.
            std::size_t end = printableRunEnd(gbk, at);
            while (end < gbk.size() && static_cast<unsigned char>(gbk[end]) < 0x80 &&
                   asciiPasses_[static_cast<unsigned char>(gbk[end])]) {
                ++end;
            }
            if (end == at) {
                appendUtf8CodePoint(kByteEscapeBase + lead, out);
                ++at;
            } else {
                out.append(gbk, at, end - at);
                at = end;
            }
            continue;
        }
        if (lead >= kLeadFirst && lead <= kLeadLast) {
            if (at + 1 == gbk.size() && more)
                break;
            if (at + 1 < gbk.size()) {
                const auto trail = static_cast<unsigned char>(gbk[at + 1]);
                const std::uint16_t cp =
                    isTrail(trail)
                        ? toUnicode_[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)]
                        : 0;
                if (cp != 0) {
                    appendUtf8CodePoint(cp, out);
                    at += 2;
                    continue;
                }
            }
        }
        // Only this one byte is escaped; the next is looked at afresh, so a quote after a stray
        // lead byte still counts as a quote.
        appendUtf8CodePoint(kByteEscapeBase + lead, out);
        ++at;
    }
    return at;
}

void XmlGbkCodec::appendGbk(std::string_view utf8, std::string& out) const {
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            std::size_t end = at + 1;
            while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80)
                ++end;
            out.append(utf8, at, end - at);
            at = end;
            continue;
        }
        const char32_t cp = nextCodePoint(utf8, at);
        // Escapes have no entry in toGbk_, so they are told apart first. The bound on cp in the
        // next test keeps four-byte characters from reaching past the table's 0x10000 entries.
        if (cp >= kByteEscapeBase && cp < kByteEscapeBase + 0x100) {
            out += static_cast<char>(cp - kByteEscapeBase);
        } else if (cp <= 0xFFFF && toGbk_[cp] != 0) {
            out += static_cast<char>(toGbk_[cp] >> 8);
            out += static_cast<char>(toGbk_[cp] & 0xFF);
        } else {
            out += '?';
        }
    }
}

}  // namespace irx::files
