/*
 * Runs messageLanguages over a table of environments, without touching the environment of the test
 * process. Each row's variables are held in a map, a small lookup function stands in for getenv,
 * and the returned list must match the row in both content and order. An empty list is the result
 * wherever the program's own messages stay in use.
 */
#include "cli/message_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace irx::cli {
namespace {

TEST(MessageLanguage, FollowsTheEnvironmentAsGettextReadsIt) {
    struct Case {
        const char* description;
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
    };
    // A full locale name gives two entries, the specific one first: de_DE.ISO-8859-15@euro is cut
    // to de_DE, then de follows as the fallback. With LANGUAGE set to zh_CN:de the fallback zh
    // stays next to its own entry, giving zh_CN, zh, de.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {"the code set and the modifier go", {{"LANG", "de_DE.ISO-8859-15@euro"}}, {"de_DE", "de"}},
        {"a GBK locale", {{"LC_ALL", "zh_CN.GBK"}}, {"zh_CN", "zh"}},
        {"LC_MESSAGES before LANG",
         {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         {"zh_CN", "zh"}},
        {"LC_ALL before both",
         {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "zh_CN.UTF-8"}},
         {"de_DE", "de"}},
        {"LANGUAGE before the locale",
         {{"LANGUAGE", "zh_CN:de"}, {"LC_ALL", "de_DE.UTF-8"}},
         {"zh_CN", "zh", "de"}},
        {"LANGUAGE skips what names no language",
         {{"LANGUAGE", ":C:de"}, {"LANG", "en_US.UTF-8"}},
         {"de"}},
        {"English first keeps the messages",
         {{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}},
         {}},
        {"English after another language",
         {{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}},
         {"de"}},
        {"an English locale", {{"LANG", "en_US.UTF-8"}}, {}},
        // The C locale's messages are the program's own, whatever LANGUAGE says.
        {"LANGUAGE under C", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, {}},
        {"LANGUAGE under C.UTF-8", {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, {}},
        {"LANGUAGE under POSIX", {{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, {}},
        {"LANGUAGE without a locale", {{"LANGUAGE", "de"}}, {}},
        {"an empty LC_ALL counts as unset",
         {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}},
         {"de_DE", "de"}},
    };
    for (const Case& c : cases) {
        // A name absent from the map gives nullptr, while one set to "" gives an empty string, so
        // the empty LC_ALL row differs from an unset one. The pointer stays valid because the map
        // outlives the call.
        const Environment environment = [&c](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(messageLanguages(environment), c.languages) << c.description;
    }
}

}  // namespace
}  // namespace irx::cli
