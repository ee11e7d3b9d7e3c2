// A text file saved under one account's locale loads under every other one's with the same
// records: the long time formats of these locales differ ("%T", "%r", "%H时%M分%S秒").

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <string>
#include <vector>

#include "files/text/table_text_file.h"
#include "table_test_support.h"

namespace irx::files {
namespace {

using test::hms;
using test::kOhm;
using test::makeTable;
using test::Rec;
using test::records;

// The locales the program is tried under; one that is missing fails the test.
const std::vector<std::string> kLocales = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "zh_CN.GBK"};

// The long time format of a locale, as text::TimeTextFormat::regional() takes it in that locale.
std::optional<text::TimeTextFormat> regionalFormatOf(const std::string& name) {
    const locale_t handle = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (handle == static_cast<locale_t>(nullptr))
        return std::nullopt;
    const std::string pattern = nl_langinfo_l(T_FMT, handle);
    freelocale(handle);
    return text::TimeTextFormat::fixed(pattern, name.c_str());
}

TEST(CrossLocaleLoad, AFileSavedUnderAnyLocaleLoadsUnderEveryOther) {
    // Morning and afternoon, midnight and noon: where 12-hour and 24-hour texts part ways.
    const std::vector<Rec> saved = {
        {1, hms(0, 0, 0), "0.350", "M" + kOhm, "IR:500V 20G" + kOhm, "Continuous"},
        {2, hms(9, 8, 15), "1,234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
        {3, hms(12, 0, 1), "0L", "G" + kOhm, "IR:5000V 1000G" + kOhm, "PI"},
        {4, hms(23, 59, 59), "230", "V", "ACV  600V", "Continuous"},
    };
    for (const std::string& writer : kLocales) {
        const std::optional<text::TimeTextFormat> writeFormat = regionalFormatOf(writer);
        ASSERT_TRUE(writeFormat) << "the locale " << writer << " is missing: generate it";
        StringSink file;
        writeTextTable(makeTable(saved), *writeFormat, file);
        for (const std::string& reader : kLocales) {
            const std::optional<text::TimeTextFormat> readFormat = regionalFormatOf(reader);
            ASSERT_TRUE(readFormat) << "the locale " << reader << " is missing: generate it";
            recording::MeasurementTable loaded;
            const LoadResult result = loadTextTable(file.text(), loaded, *readFormat);
            ASSERT_TRUE(result) << "saved under " << writer << ", loaded under " << reader << ": "
                                << result.reason;
            EXPECT_EQ(records(loaded), saved)
                << "saved under " << writer << ", loaded under " << reader;
        }
    }
}

}  // namespace
}  // namespace irx::files
