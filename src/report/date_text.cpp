#include "report/date_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace irx::report {
namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A locale whose code set is not UTF-8 (a GBK locale, say) names its months and eras in that
// code set; the report speaks UTF-8. Bytes that do not convert are dropped.
std::string toUtf8(const std::string& text, const char* codeSet) {
    const iconv_t cd = iconv_open("UTF-8//IGNORE", codeSet);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

// A locale object of its own, so that formatting never touches the process locale.
struct DateTextFormat::Locale {
    locale_t handle;
    std::string codeSet;

    explicit Locale(const char* name) {
        constexpr int kMask = LC_TIME_MASK | LC_CTYPE_MASK;
        handle = newlocale(kMask, name, static_cast<locale_t>(nullptr));
        if (handle == static_cast<locale_t>(nullptr)) {
            handle = newlocale(kMask, "C", static_cast<locale_t>(nullptr));
        }
        if (handle == static_cast<locale_t>(nullptr)) {
            throw std::runtime_error("cannot create a locale for date texts");
        }
        codeSet = nl_langinfo_l(CODESET, handle);
    }
    ~Locale() { freelocale(handle); }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
};

DateTextFormat::DateTextFormat(const char* localeName, std::string pattern)
    : locale_(std::make_shared<const Locale>(localeName)), pattern_(std::move(pattern)) {
    if (pattern_.empty()) {
        const char* regional = nl_langinfo_l(D_FMT, locale_->handle);
        pattern_ = regional != nullptr && *regional != '\0' ? regional : "%m/%d/%y";
    }
}

DateTextFormat DateTextFormat::regional() {
    return DateTextFormat("", "");
}

DateTextFormat DateTextFormat::fixed(std::string pattern, const char* localeName) {
    return DateTextFormat(localeName, std::move(pattern));
}

std::string DateTextFormat::format(const std::tm& date) const {
    std::tm parts{};
    parts.tm_year = date.tm_year;
    parts.tm_mon = date.tm_mon;
    parts.tm_mday = date.tm_mday;
    // The weekday and day of the year, for patterns that name them.
    std::tm normal = parts;
    normal.tm_hour = 12;
    if (timegm(&normal) != static_cast<std::time_t>(-1)) {
        parts.tm_wday = normal.tm_wday;
        parts.tm_yday = normal.tm_yday;
    }
    std::array<char, 256> text{};
    const std::size_t length =
        strftime_l(text.data(), text.size(), pattern_.c_str(), &parts, locale_->handle);
    std::string rendered(text.data(), length);
    if (isAscii(rendered) || locale_->codeSet == "UTF-8")
        return rendered;
    return toUtf8(rendered, locale_->codeSet.c_str());
}

std::string DateTextFormat::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return format(local);
}

}  // namespace irx::report
