#include "files/xml/xml_gbk_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk.h"

namespace irx::files {
namespace {

const XmlGbkCodec& codec() {
    return XmlGbkCodec::instance();
}

std::string toUtf8(std::string_view gbk) {
    std::string out;
    EXPECT_EQ(codec().appendUtf8(gbk, false, out), gbk.size());
    return out;
}

std::string toGbk(std::string_view utf8) {
    std::string out;
    codec().appendGbk(utf8, out);
    return out;
}

// XML 1.0 carries TAB, LF and CR of the control characters, and no others.
bool xmlCarries(std::string_view utf8) {
    for (unsigned char c : utf8) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

TEST(XmlGbkCodec, EveryByteAndBytePairSurvivesTheTrip) {
    // Pairs cover every GBK character, every lead byte before every non-trail byte (texts cut
    // inside a character), and every control byte.
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            // Printable runs around the pair take the eight-byte path as well.
            const std::string bytes = "printable" + std::string{static_cast<char>(first)} +
                                      static_cast<char>(second) + "and more text";
            const std::string utf8 = toUtf8(bytes);
            ASSERT_TRUE(xmlCarries(utf8)) << first << " " << second;
            ASSERT_EQ(toGbk(utf8), bytes) << first << " " << second;
        }
    }
}

TEST(XmlGbkCodec, DecodesCharactersAsTheSharedConverterDoes) {
    // The ohm sign and a CJK text read as the shared converter reads them.
    for (const std::string& gbk :
         {std::string("G\xA6\xB8"), std::string("\xCA\xB1\xBC\xE4 1"), std::string("\x95\\")}) {
        EXPECT_EQ(toUtf8(gbk), text::gbkToUtf8(gbk));
    }
}

TEST(XmlGbkCodec, EncodesTheOhmSignAsOmegaAndUnknownCharactersAsQuestionMarks) {
    EXPECT_EQ(toGbk("G\xE2\x84\xA6"), "G\xA6\xB8");  // U+2126 OHM SIGN
    EXPECT_EQ(toGbk("G\xCE\xA9"), "G\xA6\xB8");      // U+03A9 GREEK CAPITAL OMEGA
    EXPECT_EQ(toGbk("\xF0\x9F\x98\x80!"), "?!");     // outside the BMP
    EXPECT_EQ(toGbk("\xD8\xB9"), "?");               // Arabic, which GBK lacks
}

TEST(XmlGbkCodec, LeavesALeadByteAtTheEndOfAPieceForTheNext) {
    std::string out;
    EXPECT_EQ(codec().appendUtf8("ab\xA6", true, out), 2U);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(codec().appendUtf8("\xA6\xB8", true, out), 2U);  // a whole pair goes
    EXPECT_EQ(codec().appendUtf8("\xA6", false, out), 1U);     // the last piece keeps nothing
    EXPECT_EQ(toGbk(out), "ab\xA6\xB8\xA6");
}

}  // namespace
}  // namespace irx::files
