/*
 * Checks the conversion between milliseconds since midnight and the text of a time of day. One
 * group of tests covers TimeTextFormat with a given pattern or the environment's, where format and
 * parse must agree to the second. The other covers parsePortableTime, which needs no pattern and
 * accepts the forms of several locales, and the portable format, which keeps milliseconds. The
 * last test joins the two through parseAnyAccount, which accepts a text the pattern itself
 * refuses.
 */
#include "text/time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "text/regional_settings.h"

namespace irx::text {
namespace {

// Milliseconds since midnight.
constexpr std::int32_t hms(int h, int m, int s, int ms = 0) {
    // For example, hms(14, 5, 9, 250) is 845 minutes, then 50709 seconds, then 50709250.
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

TEST(TimeText, FormatsWholeSecondsAroundMidnightAndNoon) {
    const TimeTextFormat clock24 = TimeTextFormat::fixed("%H:%M:%S");
    const TimeTextFormat clock12 = TimeTextFormat::fixed("%I:%M:%S %p");
    struct Case {
        std::int32_t timeMs;
        const char* text24;
        const char* text12;
    };
    // The cases sit on the edges of the 12-hour clock, where hour 0 is written 12 AM and hour 12
    // is 12 PM.
    const Case cases[] = {
        {hms(0, 0, 0), "00:00:00", "12:00:00 AM"},
        {hms(0, 0, 0, 999), "00:00:00", "12:00:00 AM"},  // milliseconds are dropped, not rounded
        {hms(11, 59, 59, 500), "11:59:59", "11:59:59 AM"},
        {hms(12, 0, 0), "12:00:00", "12:00:00 PM"},
        {hms(14, 5, 9, 250), "14:05:09", "02:05:09 PM"},
        {hms(23, 59, 59, 999), "23:59:59", "11:59:59 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clock24.format(c.timeMs), c.text24);
        EXPECT_EQ(clock12.format(c.timeMs), c.text12);
        // Read back with the same pattern, to the second.
        EXPECT_EQ(clock24.parse(c.text24), c.timeMs / 1000 * 1000) << c.text24;
        // The integer division drops the milliseconds: 50709250 / 1000 * 1000 is 50709000.
        EXPECT_EQ(clock12.parse(c.text12), c.timeMs / 1000 * 1000) << c.text12;
    }
}

TEST(TimeText, RefusesTextsThatAreNoTimeOfTheWholePattern) {
    const TimeTextFormat format = TimeTextFormat::fixed("%H:%M:%S");
    // Covers empty, short and overlong texts and fields out of range. The last two pass their
    // length of 9, since a string built without it would end at the NUL and the first of them
    // would become a valid 12:00:00.
    const std::vector<std::string> texts = {"",
                                            "NULL",
                                            "14:05",
                                            "14:05:09x",
                                            "14:05:09 ",
                                            "24:00:00",
                                            "12:60:00",
                                            "23:59:60",
                                            "-1:00:00",
                                            std::string("12:00:00\0", 9),
                                            std::string("12\0:00:00", 9)};
    for (const std::string& text : texts) {
        EXPECT_EQ(format.parse(text), std::nullopt) << text;
    }
}

TEST(TimeText, WritesAndReadsGbkWhateverTheLocalesCodeSet) {
    // A UTF-8 locale renders 时, 分 and 秒 in UTF-8; the file holds them as GBK.
    const TimeTextFormat format = TimeTextFormat::fixed("%H\u65F6%M\u5206%S\u79D2", "C.UTF-8");
    // The literal is split because a hex escape takes in all hex digits that follow: "\xB1" and
    // "07" written together would be read as one escape.
    const std::string gbk =
        "08\xCA\xB1"
        "07\xB7\xD6"
        "06\xC3\xEB";
    // The 5 milliseconds have no place in the pattern, so reading back gives the bare second.
    EXPECT_EQ(format.format(hms(8, 7, 6, 5)), gbk);
    EXPECT_EQ(format.parse(gbk), hms(8, 7, 6));
}

TEST(TimeText, RegionalFormatIsTheLongTimeFormatOfLcTime) {
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::optional<std::string> restore =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL outranks LC_TIME, so setting it decides the result whatever the environment holds.
    EXPECT_EQ(GetLongTimeFormat(), "%H:%M:%S");
    const TimeTextFormat regional = TimeTextFormat::regional();
    EXPECT_EQ(regional.pattern(), "%H:%M:%S");
    EXPECT_EQ(regional.format(hms(14, 5, 9, 250)), "14:05:09");
    // An unset variable must be unset again, not left empty. The checks above are EXPECTs, so a
    // failure still reaches this point and later tests keep their locale.
    if (restore) {
        ::setenv("LC_ALL", restore->c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

TEST(PortableTime, ReadsTheFormsOtherAccountsWrite) {
    const std::string morning = "\xC9\xCF\xCE\xE7";    // GBK mark for morning
    const std::string afternoon = "\xCF\xC2\xCE\xE7";  // GBK mark for afternoon
    struct Case {
        std::string text;
        std::int32_t timeMs;
    };
    // The hour may have one digit, and the half-day mark may stand before or after the time, with
    // or without a space. Digits after the point or comma are a decimal fraction: "5" is 500 ms,
    // "25" is 250 ms and "007" is 7 ms.
    const std::vector<Case> cases = {
        {"09:08:15", hms(9, 8, 15)},  // C, C.UTF-8 and de_DE ("%T")
        {"9:08:15", hms(9, 8, 15)},
        {"23:59:59", hms(23, 59, 59)},
        {"00:00:00", hms(0, 0, 0)},
        {"09:08:15 AM", hms(9, 8, 15)},  // en_US ("%r")
        {"12:00:00 AM", hms(0, 0, 0)},
        {"12:30:00 PM", hms(12, 30, 0)},
        {"11:59:59 PM", hms(23, 59, 59)},
        {"1:02:03 pm", hms(13, 2, 3)},
        {"1:02:03 p.m.", hms(13, 2, 3)},
        {"01:02:03PM", hms(13, 2, 3)},
        {"09\xCA\xB1"
         "08\xB7\xD6"
         "15\xC3\xEB",
         hms(9, 8, 15)},  // zh_CN ("%H时%M分%S秒")
        {morning + " 09:08:15", hms(9, 8, 15)},
        {afternoon + "02:05:09", hms(14, 5, 9)},
        {"02:05:09 " + afternoon, hms(14, 5, 9)},
        {"14:05:09.250", hms(14, 5, 9, 250)},  // milliseconds, as the portable format writes
        {"14:05:09,25", hms(14, 5, 9, 250)},
        {"14:05:09.5", hms(14, 5, 9, 500)},
        {"02:05:09.007 PM", hms(14, 5, 9, 7)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePortableTime(c.text), c.timeMs) << c.text;
    }
}

TEST(PortableTime, RefusesWhatIsNoTimeOfDay) {
    // These mark the limits of that tolerance: minutes and seconds need two digits, a fraction has
    // one to three, an hour with a half-day mark runs from 1 to 12, and no space may stand at
    // either end.
    const std::vector<std::string> texts = {
        "",           "NULL",      "14:05",          "14:5:09",     "14:05:9",
        "140:05:09",  "24:00:00",  "12:60:00",       "23:59:60",    "13:00:00 PM",
        "0:00:00 AM", "14:05:09.", "14:05:09.1234",  "14:05:09 XM", "14:05:09 ",
        " 14:05:09",  "14.05.09",  "14:05:09 AM PM", "-1:00:00",    std::string("12:00:00\0", 9)};
    for (const std::string& text : texts) {
        EXPECT_EQ(parsePortableTime(text), std::nullopt) << text;
    }
}

TEST(PortableTime, PortableFormatKeepsTheMilliseconds) {
    const TimeTextFormat portable = TimeTextFormat::portable();
    // The middle value has one-digit fields throughout, so a missing leading zero would shorten
    // its text.
    for (const std::int32_t time : {hms(0, 0, 0), hms(9, 8, 7, 6), hms(23, 59, 59, 999)}) {
        const std::string text = portable.format(time);
        // Eight characters of HH:MM:SS, the point and three digits make 12.
        EXPECT_EQ(text.size(), 12u) << text;
        EXPECT_EQ(portable.parse(text), time) << text;
    }
    EXPECT_EQ(portable.format(hms(14, 5, 9, 250)), "14:05:09.250");
}

TEST(PortableTime, RegionalFormatFallsBackToThePortableForms) {
    const TimeTextFormat clock12 = TimeTextFormat::fixed("%I:%M:%S %p");
    // The pattern demands a half-day mark, so parse alone refuses a 24-hour text; parseAnyAccount
    // takes both forms and still refuses what is no time.
    EXPECT_EQ(clock12.parse("14:05:09"), std::nullopt);
    EXPECT_EQ(clock12.parseAnyAccount("14:05:09"), hms(14, 5, 9));
    EXPECT_EQ(clock12.parseAnyAccount("02:05:09 PM"), hms(14, 5, 9));
    EXPECT_EQ(clock12.parseAnyAccount("NULL"), std::nullopt);
}

}  // namespace
}  // namespace irx::text
