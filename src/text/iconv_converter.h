#pragma once

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace irx::text {

// One iconv conversion direction. The program's GBK, XML and date texts all convert through
// this one class, so that a code set means the same to each of them.
class IconvConverter {
  public:
    // Throws std::runtime_error when the system has no such conversion.
    IconvConverter(const char* to, const char* from);
    // nullopt when the system has no such conversion.
    static std::optional<IconvConverter> open(const char* to, const char* from);

    ~IconvConverter();
    IconvConverter(IconvConverter&& other) noexcept;
    IconvConverter& operator=(IconvConverter&& other) noexcept;
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts the whole of `in`, calling skip(rest, out) at each sequence that cannot be
    // converted; skip returns how many input bytes to drop and appends its stand-in to `out`.
    template <typename Skip>
    std::string convert(std::string_view in, Skip skip);

    // The conversion of the whole of `in`; nullopt when any of it does not convert.
    std::optional<std::string> convertExactly(std::string_view in);

    // One step of a conversion that goes on across pieces, as iconv(3) takes it: false with errno
    // set when it stopped early. endShift() writes the end of a stateful encoding's last shift.
    bool convertSome(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);
    bool endShift(char*& out, std::size_t& outLeft);

  private:
    explicit IconvConverter(iconv_t cd) : cd_(cd) {}
    void reset();

    iconv_t cd_;
};

template <typename Skip>
std::string IconvConverter::convert(std::string_view in, Skip skip) {
    reset();
    std::string out;
    out.resize(in.size() * 2 + 16);
    // iconv takes its input as char** but never writes through it.
    char* inPtr = const_cast<char*>(in.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    std::size_t inLeft = in.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const bool whole = convertSome(inPtr, inLeft, outPtr, outLeft);
        used = out.size() - outLeft;
        // A target with //IGNORE reports the dropped sequences only after it took everything.
        if (whole || inLeft == 0)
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
        reset();
    }
    out.resize(used);
    return out;
}

}  // namespace irx::text
