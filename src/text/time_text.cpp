/*
 * Turns milliseconds since midnight into GBK text and back. TimeTextFormat applies its pattern
 * through strftime and strptime under a locale object of its own, converting to or from UTF-8 when
 * that locale uses it. The portable format adds the milliseconds itself and reads through
 * parsePortableTime(), a hand-written scanner that needs no locale and also serves as the fallback
 * of parseAnyAccount().
 */
#include "text/time_text.h"

#include <langinfo.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "text/gbk.h"
#include "text/locale_handle.h"
#include "text/regional_settings.h"

namespace irx::text {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// A locale object of its own, so that neither formatting nor parsing touches the process locale.
struct TimeTextFormat::Locale {
    LocaleHandle handle;
    bool utf8;  // the locale's texts (pattern, AM/PM names) are UTF-8 and need converting

    // LC_CTYPE is in the mask because CODESET, read below, belongs to that category; LC_TIME alone
    // would not select the named locale's code set.
    explicit Locale(const char* name)
        : handle(LocaleHandle::orC(LC_TIME_MASK | LC_CTYPE_MASK, name)) {
        if (!handle) {
            throw std::runtime_error("cannot create a locale for time texts");
        }
        utf8 = std::strcmp(nl_langinfo_l(CODESET, handle.get()), "UTF-8") == 0;
    }
};

// Copies of a format share the one immutable locale object through the pointer.
TimeTextFormat::TimeTextFormat(std::string pattern, const char* localeName, bool milliseconds)
    : locale_(std::make_shared<const Locale>(localeName)),
      pattern_(std::move(pattern)),
      milliseconds_(milliseconds) {}

// The empty name selects the environment's locale, the one GetLongTimeFormat() asks for the
// pattern, so pattern and AM/PM names agree.
TimeTextFormat TimeTextFormat::regional() {
    return TimeTextFormat(GetLongTimeFormat(), "");
}

TimeTextFormat TimeTextFormat::fixed(std::string pattern, const char* localeName) {
    return TimeTextFormat(std::move(pattern), localeName);
}

TimeTextFormat TimeTextFormat::portable() {
    return TimeTextFormat("%H:%M:%S", "C", true);
}

// Expects a time within one day. For 45296789 the whole seconds are 45296, which split into
// 12:34:56, and the portable format adds ".789".
void TimeTextFormat::append(std::int32_t timeMs, std::string& out) const {
    const std::int32_t seconds = timeMs / 1000;
    tm parts{};
    parts.tm_hour = seconds / 3600;
    parts.tm_min = seconds / 60 % 60;
    parts.tm_sec = seconds % 60;
    std::array<char, 256> text{};
    // strftime_l returns 0 when the text does not fit, and then no time text is appended.
    const std::size_t length =
        strftime_l(text.data(), text.size(), pattern_.c_str(), &parts, locale_->handle.get());
    const std::string_view rendered(text.data(), length);
    if (locale_->utf8 && !isAscii(rendered)) {
        out += utf8ToGbk(rendered);
    } else {
        out += rendered;
    }
    if (milliseconds_) {
        const std::int32_t ms = timeMs % 1000;
        // Each digit is written separately to keep leading zeros: 7 ms becomes ".007".
        out += '.';
        out += static_cast<char>('0' + ms / 100);
        out += static_cast<char>('0' + ms / 10 % 10);
        out += static_cast<char>('0' + ms % 10);
    }
}

std::string TimeTextFormat::format(std::int32_t timeMs) const {
    std::string out;
    append(timeMs, out);
    return out;
}

std::optional<std::int32_t> TimeTextFormat::parse(std::string_view gbk) const {
    // The pattern covers whole seconds only, so text with milliseconds has to go to the scanner.
    if (milliseconds_)
        return parsePortableTime(gbk);
    // The pattern and the AM/PM names are in the locale's code set, so the text must be brought
    // into it before strptime compares them.
    const std::string converted =
        locale_->utf8 && !isAscii(gbk) ? gbkToUtf8(gbk) : std::string(gbk);
    // strptime wants a terminated string and would stop at an embedded NUL; such a text is no
    // time anyway.
    if (converted.find('\0') != std::string::npos)
        return std::nullopt;
    tm parts{};
    const char* end =
        strptime_l(converted.c_str(), pattern_.c_str(), &parts, locale_->handle.get());
    // strptime returns where it stopped; anything short of the end means trailing text, as in
    // "12:00:00x", and is refused.
    if (end == nullptr || end != converted.c_str() + converted.size())
        return std::nullopt;
    // strptime admits a leap second; the table's day has none.
    if (parts.tm_hour < 0 || parts.tm_hour > 23 || parts.tm_min < 0 || parts.tm_min > 59 ||
        parts.tm_sec < 0 || parts.tm_sec > 59) {
        return std::nullopt;
    }
    // 01:05:09 gives (1 * 60 + 5) * 60 + 9 = 3909 seconds, returned as 3909000.
    return ((parts.tm_hour * 60 + parts.tm_min) * 60 + parts.tm_sec) * 1000;
}

// The format's own pattern goes first, so a text that both can read keeps the meaning the pattern
// gives it.
std::optional<std::int32_t> TimeTextFormat::parseAnyAccount(std::string_view gbk) const {
    if (const std::optional<std::int32_t> time = parse(gbk))
        return time;
    return parsePortableTime(gbk);
}

namespace {

// Reads the portable forms from the front of a text, one token at a time.
class TimeScanner {
  public:
    explicit TimeScanner(std::string_view text) : rest_(text) {}

    bool done() const { return rest_.empty(); }

    // Consumes the token only on a match, so a failed try leaves the text in place for the next
    // alternative.
    bool take(std::string_view token) {
        if (!rest_.starts_with(token))
            return false;
        rest_.remove_prefix(token.size());
        return true;
    }
    // At most one space is skipped, and its absence is no error.
    void skipBlank() { take(" "); }

    // Between `minDigits` and `maxDigits` decimal digits.
    std::optional<int> number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t count = 0;
        int value = 0;
        // Stops at maxDigits even if more digits follow; the next token then fails on them.
        // "123:00:00" yields hour 12 and meets "3" where ":" is due.
        while (count < rest_.size() && count < maxDigits && rest_[count] >= '0' &&
               rest_[count] <= '9') {
            value = value * 10 + (rest_[count] - '0');
            ++count;
        }
        if (count < minDigits)
            return std::nullopt;
        rest_.remove_prefix(count);
        return value;
    }

    // Milliseconds after "." or ",": one to three digits, read as a decimal fraction.
    std::optional<int> fraction() {
        // No separator means zero milliseconds, but a separator without a digit after it fails the
        // parse.
        if (!take(".") && !take(","))
            return 0;
        const std::size_t before = rest_.size();
        const std::optional<int> digits = number(1, 3);
        if (!digits)
            return std::nullopt;
        const std::size_t count = before - rest_.size();
        // Scales by the number of digits read: ".5" is 500, ".25" is 250 and ".125" is 125.
        return *digits * (count == 1 ? 100 : count == 2 ? 10 : 1);
    }

    // 0 for a morning mark, 1 for an afternoon mark, nullopt when none stands here.
    std::optional<int> meridiem() {
        static constexpr std::pair<std::string_view, int> kMarks[] = {
            {"AM", 0},
            {"am", 0},
            {"A.M.", 0},
            {"a.m.", 0},
            {"PM", 1},
            {"pm", 1},
            {"P.M.", 1},
            {"p.m.", 1},
            {"\xC9\xCF\xCE\xE7", 0},  // morning, GBK
            {"\xCF\xC2\xCE\xE7", 1},  // afternoon, GBK
        };
        // No mark is the beginning of another, so their order in the table does not matter.
        for (const auto& [mark, half] : kMarks) {
            if (take(mark))
                return half;
        }
        return std::nullopt;
    }

  private:
    std::string_view rest_;
};

constexpr std::string_view kGbkHour = "\xCA\xB1";
constexpr std::string_view kGbkMinute = "\xB7\xD6";
constexpr std::string_view kGbkSecond = "\xC3\xEB";

}  // namespace

std::optional<std::int32_t> parsePortableTime(std::string_view gbk) {
    TimeScanner scan(gbk);
    // A mark in front is tried first; one at the end is looked for only if this finds none, so a
    // text with both is refused.
    std::optional<int> half = scan.meridiem();
    if (half)
        scan.skipBlank();
    const std::optional<int> hour = scan.number(1, 2);
    if (!hour)
        return std::nullopt;
    // What follows the hour settles the form for the rest, so the two kinds of separator cannot be
    // mixed.
    const bool chinese = scan.take(kGbkHour);
    if (!chinese && !scan.take(":"))
        return std::nullopt;
    const std::optional<int> minute = scan.number(2, 2);
    if (!minute || !scan.take(chinese ? kGbkMinute : ":"))
        return std::nullopt;
    const std::optional<int> second = scan.number(2, 2);
    // The fraction stands before the closing second mark in the Chinese form, so it is read first.
    const std::optional<int> ms = scan.fraction();
    if (!second || !ms || (chinese && !scan.take(kGbkSecond)))
        return std::nullopt;
    // Whatever is left must be a mark, after a space or directly; a trailing space alone is
    // refused.
    if (!half && !scan.done()) {
        scan.skipBlank();
        half = scan.meridiem();
        if (!half)
            return std::nullopt;
    }
    if (!scan.done())
        return std::nullopt;
    int hours = *hour;
    if (half) {
        // 12 AM is midnight and 12 PM noon; a 24-hour hour with a mark is no time.
        if (hours < 1 || hours > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15.
        hours = hours % 12 + 12 * *half;
    }
    // The scanner reads no sign, so only upper bounds need checking.
    if (hours > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // The largest result, 23:59:59.999, is 86399999 and fits in 32 bits.
    return ((hours * 60 + *minute) * 60 + *second) * 1000 + *ms;
}

}  // namespace irx::text
