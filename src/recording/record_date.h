#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace irx::recording {

// A record's date is its day number: days since 1970-01-01 on the local calendar, the form the
// table keeps and spreadsheets count from. The years 1 to 9999, so that every date has four
// digits of year.
inline constexpr std::int32_t kFirstRecordDay = -719'162;  // 0001-01-01
inline constexpr std::int32_t kLastRecordDay = 2'932'896;  // 9999-12-31

constexpr bool isRecordDay(std::int32_t day) {
    return day >= kFirstRecordDay && day <= kLastRecordDay;
}

// The day number of a calendar date; nullopt for a date that does not exist or lies outside
// the years 1 to 9999.
constexpr std::optional<std::int32_t> recordDay(int year, unsigned month, unsigned day) {
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    if (!date.ok() || year < 1 || year > 9999)
        return std::nullopt;
    return static_cast<std::int32_t>(std::chrono::sys_days(date).time_since_epoch().count());
}

// "YYYY-MM-DD", whatever the locale.
inline std::string isoDateText(std::int32_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    const auto put = [](char* at, unsigned value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char>('0' + value % 10);
    };
    std::string text = "0000-00-00";
    put(text.data(), static_cast<unsigned>(static_cast<int>(date.year())), 4);
    put(text.data() + 5, static_cast<unsigned>(date.month()), 2);
    put(text.data() + 8, static_cast<unsigned>(date.day()), 2);
    return text;
}

}  // namespace irx::recording
