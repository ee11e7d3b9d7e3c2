// The command line the usual way: --opt value and --opt=value, "-" as an operand, one-line
// usage errors, and help on request.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace irx::cli {
namespace {

// Parses short argument lists with a made-up command that has a flag, a text, a bounded number and
// operands, and checks the outcome. The helper hands the fields of this struct to the parser,
// which fills them in as it reads. Good arguments return the filled struct, a bad one throws
// UsageError and a request for help throws HelpRequested, so the tests tell the three apart by
// return or exception type. An optional left empty means that the option was not given.
struct Parsed {
    bool flag = false;
    std::optional<std::string> text;
    std::optional<std::int64_t> number;
    std::vector<std::string> operands;
};

// Parses `args` with one option of each kind and up to two operands, the first required.
Parsed parse(std::vector<std::string> args) {
    CommandLine line("try", "A command for the test.");
    // Must live until the parse is over, since the options below write into its fields.
    Parsed parsed;
    line.flag("--flag", parsed.flag, "A flag");
    line.text("--text", parsed.text, "T", "A text");
    line.integer("--number", parsed.number, 1, 100, "N", "A number");
    line.operands(parsed.operands, 1, {"IN", "OUT"}, {"In", "Out"});
    // Only the arguments themselves: no program name in front and no null pointer at the end.
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    line.parse(pointers);
    return parsed;
}

TEST(CommandLine, TakesOptionsEitherWayAndDashAsAnOperand) {
    struct Case {
        std::vector<std::string> args;
        bool flag;
        std::optional<std::string> text;
        std::optional<std::int64_t> number;
        std::vector<std::string> operands;
    };
    // An option given an empty text yields "", which differs from one not given. After "=" even
    // "--flag" is plain text, and after "--" it is an operand.
    const Case cases[] = {
        {{"in"}, false, std::nullopt, std::nullopt, {"in"}},
        {{"--number", "7", "in"}, false, std::nullopt, 7, {"in"}},
        {{"--number=7", "in", "out"}, false, std::nullopt, 7, {"in", "out"}},
        {{"in", "--text=a b", "--flag"}, true, "a b", std::nullopt, {"in"}},
        {{"--text", "", "-"}, false, "", std::nullopt, {"-"}},
        {{"-", "-"}, false, std::nullopt, std::nullopt, {"-", "-"}},
        {{"--text=--flag", "in"}, false, "--flag", std::nullopt, {"in"}},
        {{"--", "--flag"}, false, std::nullopt, std::nullopt, {"--flag"}},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += "[" + a + "]";
        try {
            const Parsed parsed = parse(c.args);
            EXPECT_EQ(parsed.flag, c.flag) << joined;
            EXPECT_EQ(parsed.text, c.text) << joined;
            EXPECT_EQ(parsed.number, c.number) << joined;
            EXPECT_EQ(parsed.operands, c.operands) << joined;
        } catch (const std::exception& e) {
            // Caught inside the loop so that a refused row is named and the remaining rows still
            // run.
            ADD_FAILURE() << joined << ": " << e.what();
        }
    }
}

TEST(CommandLine, ABadArgumentIsOneLineThatNamesIt) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The bounds are 1 and 100, so 0 and 101 are the nearest values outside them. The last row is
    // a number of 10000 digits, too large for 64 bits, and tests the length of the message as
    // well.
    const Case cases[] = {
        {{"--bogus", "in"}, "--bogus"},
        {{"--number", "x", "in"}, "whole number from 1 to 100, not 'x'"},
        {{"--number=0", "in"}, "not '0'"},
        {{"--number=101", "in"}, "not '101'"},
        {{"--number=7.5", "in"}, "not '7.5'"},
        {{"in", "--number"}, "--number"},
        {{}, "IN"},
        {{"a", "b", "c"}, "c"},
        {{"--number=" + std::string(10'000, '9'), "in"}, "--number"},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped because only the exception counts: coming back at all is the
            // failure.
            parse(c.args);
            ADD_FAILURE() << c.says << ": accepted";
        } catch (const UsageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_LT(message.size(), 300u) << "a long argument is not repeated whole";
        }
    }
}

TEST(CommandLine, HelpListsEveryOptionAndOperand) {
    for (const char* asked : {"--help", "-h"}) {
        try {
            // The required operand is missing here, yet help must win over the usage error.
            parse({asked});
            ADD_FAILURE() << asked << ": no help";
        } catch (const HelpRequested& help) {
            const std::string text = help.what();
            EXPECT_NE(text.find("Usage: irx900-cli try"), std::string::npos) << text;
            // The value names and the range come from the declarations in the helper: the bounds 1
            // and 100 appear as "(1 to 100)".
            for (const char* item : {"--flag", "--text T", "--number N", "(1 to 100)", "IN", "OUT",
                                     "A command for the test."}) {
                EXPECT_NE(text.find(item), std::string::npos) << item << " in " << text;
            }
        }
    }
}

}  // namespace
}  // namespace irx::cli
