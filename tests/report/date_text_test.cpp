#include "report/date_text.h"

#include <gtest/gtest.h>

namespace irx::report {
namespace {

std::tm date(int year, int month, int day) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    return parts;
}

TEST(DateText, FormatsTheDateWithThePattern) {
    struct Case {
        const char* pattern;
        std::tm date;
        const char* text;
    };
    const Case cases[] = {
        {"%x", date(2025, 12, 14), "12/14/25"},  // the C locale's short date
        {"%d.%m.%Y", date(2000, 2, 29), "29.02.2000"},
        {"%Y/%m/%d", date(1999, 1, 1), "1999/01/01"},
        // Weekday and day of the year come from the date alone, whatever the caller filled in.
        {"%a %j", date(2025, 12, 14), "Sun 348"},
        {"%A", date(2024, 2, 29), "Thursday"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTextFormat::fixed(c.pattern).format(c.date), c.text) << c.pattern;
    }
}

}  // namespace
}  // namespace irx::report
