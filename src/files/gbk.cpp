#include "files/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace irx::files {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kOhmSignUtf8 = "\xE2\x84\xA6";
constexpr std::string_view kOmegaUtf8 = "\xCE\xA9";

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One iconv conversion direction, opened once per thread.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no text conversion from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, calling skip() at each sequence that cannot be converted; skip returns how many
    // input bytes to drop and appends its stand-in to the output.
    template <typename Skip>
    std::string convert(std::string_view in, Skip skip) {
        // The descriptor is reused, so it goes back to its initial state before each text.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        // Two GBK bytes become at most three in UTF-8, so this normally suffices: 10 bytes of
        // input get 36.
        out.resize(in.size() * 2 + 16);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        std::size_t used = 0;
        while (inLeft > 0) {
            // Taken afresh on each turn, since a resize may have moved the buffer.
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            // On an error too, iconv has moved its pointers past what it did convert, so that part
            // counts and is not converted again.
            used = out.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: a sequence that cannot be converted, or one cut short at the end.
            out.resize(used);
            const std::size_t drop = std::min(inLeft, skip(std::string_view(inPtr, inLeft), out));
            used = out.size();
            out.resize(used + inLeft * 2 + 16);
            inPtr += drop;
            inLeft -= drop;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

  private:
    iconv_t cd_;
};

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    // ASCII and stray continuation bytes (0x80 to 0xBF) count as one, so the loop always moves on.
    return 1;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk))
        return std::string(gbk);
    thread_local Converter converter("UTF-8", "GBK");
    return converter.convert(gbk, [](std::string_view, std::string& out) {
        out.append(kReplacementUtf8);
        // Only one byte is dropped, so the byte after a bad one is tried on its own: 0xFF before
        // '5' keeps the '5'.
        return std::size_t{1};
    });
}

std::string utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    std::string text(utf8);
    // GBK has the Greek omega but not the separate ohm sign, which would otherwise end up as '?'.
    for (std::size_t at = text.find(kOhmSignUtf8); at != std::string::npos;
         at = text.find(kOhmSignUtf8, at)) {
        text.replace(at, kOhmSignUtf8.size(), kOmegaUtf8);
    }
    thread_local Converter converter("GBK", "UTF-8");
    return converter.convert(text, [](std::string_view rest, std::string& out) {
        out.push_back('?');
        return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
    });
}

}  // namespace irx::files
