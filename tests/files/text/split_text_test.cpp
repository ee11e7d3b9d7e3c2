/*
 * Checks that SplitText cuts a line at each TAB and returns the pieces unchanged, so a line with n
 * TABs gives n + 1 parts and an empty line gives one empty part.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/text/table_text_file.h"

namespace irx::files {
namespace {

TEST(SplitText, SplitsAtEveryDelimiter) {
    struct Case {
        const char* what;
        std::string_view line;
        std::vector<std::string_view> parts;
    };
    const Case cases[] = {
        {"no delimiter gives one part", "7", {"7"}},
        {"an empty line gives one empty part", "", {""}},
        {"two delimiters in a row give an empty part", "a\t\tb", {"a", "", "b"}},
        {"a delimiter at the end gives an empty last part", "a\t", {"a", ""}},
        {"a delimiter at the start gives an empty first part", "\ta", {"", "a"}},
        {"only delimiters", "\t\t", {"", "", ""}},
        {"blanks stay in the parts", " 1 \t x", {" 1 ", " x"}},
        {"a record line",
         "12\t14:05:09\t1.234\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed",
         {"12", "14:05:09", "1.234", "G\xA6\xB8", "IR:1000V 40G\xA6\xB8", "Timed"}},
    };
    for (const Case& c : cases) {
        // The vector goes in with four old parts, so a SplitText that added to it instead of
        // replacing its contents would fail in each case, the one-part ones included.
        std::vector<std::string_view> parts = {"left", "over", "from", "before"};
        SplitText(c.line, '\t', parts);
        EXPECT_EQ(parts, c.parts) << c.what;
    }
}

}  // namespace
}  // namespace irx::files
