/*
 * Owns an iconv descriptor and runs conversions through it, with kNone marking an object that
 * holds none. The descriptor carries shift state between calls: convertExactly() clears it first,
 * while convertSome() and endShift() build on what the previous call left.
 */
#include "text/iconv_converter.h"

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace irx::text {
namespace {

// iconv_open's failure, as its manual spells it.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast, performance-no-int-to-ptr)
const auto kNone = reinterpret_cast<iconv_t>(-1);

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == kNone) {
        throw std::runtime_error(std::string("no text conversion from ") + from + " to " + to);
    }
}

// Checks the descriptor before wrapping it, so a missing conversion costs no exception.
std::optional<IconvConverter> IconvConverter::open(const char* to, const char* from) {
    const auto cd = iconv_open(to, from);
    if (cd == kNone)
        return std::nullopt;
    return IconvConverter(cd);
}

IconvConverter::~IconvConverter() {
    // A moved-from object holds kNone, which iconv_close must not be given.
    if (cd_ != kNone)
        iconv_close(cd_);
}

IconvConverter::IconvConverter(IconvConverter&& other) noexcept
    : cd_(std::exchange(other.cd_, kNone)) {}

IconvConverter& IconvConverter::operator=(IconvConverter&& other) noexcept {
    // The old descriptor passes to `other`, whose destructor closes it.
    std::swap(cd_, other.cd_);
    return *this;
}

void IconvConverter::reset() {
    // With every buffer null, iconv only returns to its initial shift state.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
}

bool IconvConverter::convertSome(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    return iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
}

bool IconvConverter::endShift(char*& out, std::size_t& outLeft) {
    return iconv(cd_, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
}

std::optional<std::string> IconvConverter::convertExactly(std::string_view in) {
    reset();
    // Room for the widest code set (four bytes a character) and a shift sequence.
    std::string out(in.size() * 4 + 16, '\0');
    // iconv takes its input as char** but never writes through it.
    char* inPtr = const_cast<char*>(in.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    // A positive result from iconv, its count of irreversible conversions, still passes as
    // success.
    if (!convertSome(inPtr, inLeft, outPtr, outLeft) || inLeft != 0)
        return std::nullopt;
    // Three input bytes get 28 bytes of room; with 22 left over, the text is 6 bytes long.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace irx::text
