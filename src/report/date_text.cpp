#include "report/date_text.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "text/iconv_converter.h"
#include "text/locale_handle.h"

namespace irx::report {
namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A locale whose code set is not UTF-8 (a GBK locale, say) names its months and eras in that
// code set; the report speaks UTF-8. Bytes that do not convert are dropped.
std::string toUtf8(const std::string& text, const char* codeSet) {
    std::optional<text::IconvConverter> converter =
        text::IconvConverter::open("UTF-8//IGNORE", codeSet);
    if (!converter)
        return text;
    return converter->convert(text, [](std::string_view, std::string&) { return std::size_t{1}; });
}

}  // namespace

// A locale object of its own, so that formatting never touches the process locale.
struct DateTextFormat::Locale {
    text::LocaleHandle handle;
    std::string codeSet;

    explicit Locale(const char* name)
        : handle(text::LocaleHandle::orC(LC_TIME_MASK | LC_CTYPE_MASK, name)) {
        if (!handle) {
            throw std::runtime_error("cannot create a locale for date texts");
        }
        codeSet = nl_langinfo_l(CODESET, handle.get());
    }
};

DateTextFormat::DateTextFormat(const char* localeName, std::string pattern)
    : locale_(std::make_shared<const Locale>(localeName)), pattern_(std::move(pattern)) {
    if (pattern_.empty()) {
        const char* regional = nl_langinfo_l(D_FMT, locale_->handle.get());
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
        strftime_l(text.data(), text.size(), pattern_.c_str(), &parts, locale_->handle.get());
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
