#pragma once

#include <ctime>
#include <memory>
#include <string>

namespace irx::report {

// The print date as the report shows it: a strftime pattern applied with a locale, in UTF-8.
// The program uses the user's regional short date format; tests fix a pattern in the C locale.
class DateTextFormat {
  public:
    // The short date format of the locale the program runs in (D_FMT of LC_TIME).
    static DateTextFormat regional();
    static DateTextFormat fixed(std::string pattern, const char* localeName = "C");

    const std::string& pattern() const { return pattern_; }

    // `date` needs its year, month and day; the rest is ignored.
    std::string format(const std::tm& date) const;
    // Today on the local clock.
    std::string today() const;

  private:
    struct Locale;
    DateTextFormat(const char* localeName, std::string pattern);

    std::shared_ptr<const Locale> locale_;
    std::string pattern_;
};

}  // namespace irx::report
