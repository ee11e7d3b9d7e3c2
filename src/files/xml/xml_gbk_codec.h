#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace irx::files {

// Table-driven GBK <-> UTF-8 for the XML datapacket, fast enough for files of a million rows
// and lossless for any bytes the table may hold: a byte that starts no GBK character (a text cut
// inside a character, 0x80, 0xFF) and a control byte that XML cannot carry become the
// private-use character U+F700 + byte, which turns back into that byte. So a table that the
// program writes as raw GBK bytes reads back byte for byte.
class XmlGbkCodec {
  public:
    static const XmlGbkCodec& instance();

    // Appends the UTF-8 form of `gbk`. With `more` set, a last byte that may start a character
    // continued in the next piece is left over; returns how many bytes were consumed.
    std::size_t appendUtf8(std::string_view gbk, bool more, std::string& out) const;

    // Appends the GBK bytes of the UTF-8 text `utf8`; characters GBK lacks become '?', and
    // U+2126 OHM SIGN becomes the omega A6 B8.
    void appendGbk(std::string_view utf8, std::string& out) const;

  private:
    XmlGbkCodec();

    static constexpr unsigned kLeadFirst = 0x81, kLeadLast = 0xFE;
    static constexpr unsigned kTrailFirst = 0x40, kTrailLast = 0xFE;
    static constexpr unsigned kTrailCount = kTrailLast - kTrailFirst + 1;

    static bool isTrail(unsigned char byte) {
        return byte >= kTrailFirst && byte <= kTrailLast && byte != 0x7F;
    }

    // Code point of each two-byte character, 0 where GBK defines none.
    std::vector<std::uint16_t> toUnicode_;
    // GBK bytes (lead << 8 | trail) of each BMP code point, 0 where GBK has none.
    std::vector<std::uint16_t> toGbk_;
    // Whether a byte below 0x80 passes as itself; XML carries TAB, LF, CR and printable ASCII.
    std::array<bool, 0x80> asciiPasses_{};
};

}  // namespace irx::files
