#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace irx::files {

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

    const std::string& pattern() const { return pattern_; }

    // Appends the time of day `timeMs` (milliseconds since midnight) as GBK bytes; the
    // milliseconds are dropped.
    void append(std::int32_t timeMs, std::string& out) const;
    std::string format(std::int32_t timeMs) const;

    // The time of day (whole seconds, as milliseconds since midnight) that the whole of `gbk`
    // reads as under the pattern; nullopt when it is no time of day.
    std::optional<std::int32_t> parse(std::string_view gbk) const;

  private:
    struct Locale;
    TimeTextFormat(std::string pattern, const char* localeName);

    std::shared_ptr<const Locale> locale_;
    std::string pattern_;
};

}  // namespace irx::files
