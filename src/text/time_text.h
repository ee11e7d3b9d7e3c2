#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace irx::text {

// The time of day as the text file shows it: a strftime/strptime pattern applied with a locale,
// to whole seconds. The program uses the user's regional long time format; tests and tools fix a
// pattern in the C locale so that their files do not depend on the machine.
class TimeTextFormat {
  public:
    // The long time format of the locale the program runs in (LC_TIME), with that locale's
    // names for AM and PM.
    static TimeTextFormat regional();
    // A fixed pattern, e.g. "%H:%M:%S", in the named locale (the C locale unless told).
    static TimeTextFormat fixed(std::string pattern, const char* localeName = "C");
    // "HH:MM:SS.mmm" whatever the locale: the one text form that keeps the milliseconds and that
    // every account reads back (see parsePortableTime).
    static TimeTextFormat portable();

    const std::string& pattern() const { return pattern_; }

    // Appends the time of day `timeMs` (milliseconds since midnight) as GBK bytes; the
    // milliseconds are dropped, except by the portable format.
    void append(std::int32_t timeMs, std::string& out) const;
    std::string format(std::int32_t timeMs) const;

    // The time of day (whole seconds, as milliseconds since midnight) that the whole of `gbk`
    // reads as under the pattern; nullopt when it is no time of day. The portable format reads
    // what parsePortableTime reads, milliseconds included.
    std::optional<std::int32_t> parse(std::string_view gbk) const;

    // parse(), and when the pattern does not match, parsePortableTime(): a file written under
    // another account's regional format still reads.
    std::optional<std::int32_t> parseAnyAccount(std::string_view gbk) const;

  private:
    struct Locale;
    TimeTextFormat(std::string pattern, const char* localeName, bool milliseconds = false);

    std::shared_ptr<const Locale> locale_;
    std::string pattern_;
    bool milliseconds_ = false;
};

// The time of day (milliseconds since midnight) in a form that some account's long time format
// writes, whatever the locale this program runs in: 24-hour "H:MM:SS" ("%T", "%H:%M:%S"),
// 12-hour "h:MM:SS AM" or "PM" ("%r"; also lower case, "a.m."/"p.m.", and the GBK marks
// for morning and afternoon, before or after the time), and "H时MM分SS秒" in GBK. Each may carry
// milliseconds after "." or ",". nullopt for any other text.
std::optional<std::int32_t> parsePortableTime(std::string_view gbk);

}  // namespace irx::text
