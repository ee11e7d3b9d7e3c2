#include "text/gbk.h"

#include <algorithm>

#include "text/iconv_converter.h"

namespace irx::text {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kOhmSignUtf8 = "\xE2\x84\xA6";
constexpr std::string_view kOmegaUtf8 = "\xCE\xA9";

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk))
        return std::string(gbk);
    // Opened once per thread.
    thread_local IconvConverter converter("UTF-8", "GBK");
    // Dropping a single byte lets decoding resume at the very next one.
    return converter.convert(gbk, [](std::string_view, std::string& out) {
        out.append(kReplacementUtf8);
        return std::size_t{1};
    });
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    std::string text(utf8);
    // The replacement does not contain the sign, so searching again from the same position still
    // ends.
    for (std::size_t at = text.find(kOhmSignUtf8); at != std::string::npos;
         at = text.find(kOhmSignUtf8, at)) {
        text.replace(at, kOhmSignUtf8.size(), kOmegaUtf8);
    }
    thread_local IconvConverter converter("GBK", "UTF-8");
    // Dropping the whole sequence gives one "?" per character; with one byte dropped, each
    // continuation byte would add its own.
    return converter.convert(text, [](std::string_view rest, std::string& out) {
        out.push_back('?');
        return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
    });
}

}  // namespace irx::text
