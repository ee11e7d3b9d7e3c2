/*
 * Renders and reads times of day through strftime_l and strptime_l under a pattern and a private
 * locale. Copies of a format share one immutable locale object, which is freed with the last of
 * them. Outside this class the texts are GBK, so `append` and `parse` convert at the boundary when
 * the locale works in UTF-8, and skip that for pure ASCII, which is the same in both.
 */
#include "files/time_text.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "files/gbk.h"
#include "files/regional_settings.h"

namespace irx::files {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// A locale object of its own, so that neither formatting nor parsing touches the process locale.
struct TimeTextFormat::Locale {
    locale_t handle;
    bool utf8;  // the locale's texts (pattern, AM/PM names) are UTF-8 and need converting

    // An unknown locale name falls back to the C locale. LC_CTYPE is in the mask because the
    // CODESET query below reads it; with LC_TIME alone the answer would not be the named locale's.
    explicit Locale(const char* name) {
        constexpr int kMask = LC_TIME_MASK | LC_CTYPE_MASK;
        handle = newlocale(kMask, name, static_cast<locale_t>(nullptr));
        if (handle == static_cast<locale_t>(nullptr)) {
            handle = newlocale(kMask, "C", static_cast<locale_t>(nullptr));
        }
        if (handle == static_cast<locale_t>(nullptr)) {
            throw std::runtime_error("cannot create a locale for time texts");
        }
        utf8 = std::strcmp(nl_langinfo_l(CODESET, handle), "UTF-8") == 0;
    }
    ~Locale() { freelocale(handle); }
    // A copy would free the same handle twice.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
};

TimeTextFormat::TimeTextFormat(std::string pattern, const char* localeName)
    : locale_(std::make_shared<const Locale>(localeName)), pattern_(std::move(pattern)) {}

TimeTextFormat TimeTextFormat::regional() {
    return TimeTextFormat(GetLongTimeFormat(), "");
}

TimeTextFormat TimeTextFormat::fixed(std::string pattern, const char* localeName) {
    return TimeTextFormat(std::move(pattern), localeName);
}

// For example, 45296789 gives 45296 seconds, shown as 12:34:56 under "%H:%M:%S".
void TimeTextFormat::append(std::int32_t timeMs, std::string& out) const {
    const std::int32_t seconds = timeMs / 1000;
    tm parts{};
    parts.tm_hour = seconds / 3600;
    parts.tm_min = seconds / 60 % 60;
    parts.tm_sec = seconds % 60;
    std::array<char, 256> text{};
    const std::size_t length =
        strftime_l(text.data(), text.size(), pattern_.c_str(), &parts, locale_->handle);
    // strftime_l returns 0 when the text does not fit the buffer, leaving its content unspecified;
    // the length then makes this an empty view and nothing is appended.
    const std::string_view rendered(text.data(), length);
    if (locale_->utf8 && !isAscii(rendered)) {
        out += utf8ToGbk(rendered);
    } else {
        out += rendered;
    }
}

std::string TimeTextFormat::format(std::int32_t timeMs) const {
    std::string out;
    append(timeMs, out);
    return out;
}

std::optional<std::int32_t> TimeTextFormat::parse(std::string_view gbk) const {
    const std::string converted =
        locale_->utf8 && !isAscii(gbk) ? gbkToUtf8(gbk) : std::string(gbk);
    // strptime wants a terminated string and would stop at an embedded NUL; such a text is no
    // time anyway.
    if (converted.find('\0') != std::string::npos)
        return std::nullopt;
    tm parts{};
    const char* end = strptime_l(converted.c_str(), pattern_.c_str(), &parts, locale_->handle);
    // Text left over after the pattern fails the parse, so "12:34:56x" is no time under
    // "%H:%M:%S".
    if (end == nullptr || end != converted.c_str() + converted.size())
        return std::nullopt;
    // strptime admits a leap second; the table's day has none.
    if (parts.tm_hour < 0 || parts.tm_hour > 23 || parts.tm_min < 0 || parts.tm_min > 59 ||
        parts.tm_sec < 0 || parts.tm_sec > 59) {
        return std::nullopt;
    }
    // 12:34:56 becomes 45296 seconds, returned as 45296000. A field the pattern lacks stays 0 from
    // the initialisation of `parts`.
    return ((parts.tm_hour * 60 + parts.tm_min) * 60 + parts.tm_sec) * 1000;
}

}  // namespace irx::files
