#include "text/translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace irx::text {
namespace {

// A catalog of one message, and one that has nothing.
std::string germanSaved(const char* context, const char* english) {
    if (std::strcmp(context, "irx::files") == 0 && std::strcmp(english, "saved %1") == 0)
        return "%1 gespeichert";
    return {};
}

class InstalledTranslator {
  public:
    explicit InstalledTranslator(Translator translator) { installTranslator(translator); }
    ~InstalledTranslator() { installTranslator(nullptr); }
};

TEST(Translation, TheInstalledCatalogAnswersAndEnglishFillsItsGaps) {
    EXPECT_EQ(translate("irx::files", "saved %1"), "saved %1");
    {
        const InstalledTranslator german(&germanSaved);
        EXPECT_EQ(translate("irx::files", "saved %1"), "%1 gespeichert");
        // Another context's words, or words the catalog lacks, stay English.
        EXPECT_EQ(translate("irx::cli", "saved %1"), "saved %1");
        EXPECT_EQ(translate("irx::files", "not saved"), "not saved");
    }
    EXPECT_EQ(translate("irx::files", "saved %1"), "saved %1");
}

TEST(Translation, FillInReplacesEachPlaceholderOnceWhateverTheArgumentsHold) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> args;
        const char* filled;
    };
    const Case cases[] = {
        {"cannot load %1: %2", {"a.xls", "No such file"}, "cannot load a.xls: No such file"},
        // The order is the translation's.
        {"%2 in %1", {"store", "test 4"}, "test 4 in store"},
        // A file named like a placeholder is a name, not a placeholder.
        {"cannot load %1: %2", {"%2.xls", "%1"}, "cannot load %2.xls: %1"},
        {"%1 of %1", {"3"}, "3 of 3"},
        // A placeholder without an argument, a lone '%', a percentage stay as they are.
        {"%1 and %3", {"a", "b"}, "a and %3"},
        {"page %1 of %2 (%3%)", {"1", "4", "25"}, "page 1 of 4 (25%)"},
        {"100% %", {}, "100% %"},
        {"%", {"x"}, "%"},
        {"", {"x"}, ""},
        {"ends with %1", {"\xE5\x90\x8D"}, "ends with \xE5\x90\x8D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillIn(c.pattern, c.args), c.filled) << c.pattern;
}

}  // namespace
}  // namespace irx::text
