/*
 * Checks the filter that scans XML bytes before expat gets them. scan() adds the bytes to pass on
 * to an output string, refuses a token past its bound with a reason, and empties long attribute
 * values of elements other than ROW and FIELD. ready() tells how much of the output may go on
 * already, and forget() tells the guard that bytes were taken off its front. A table of inputs is
 * run whole and in small pieces, since the outcome must not depend on where the input is cut.
 */
#include "files/xml/markup_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace irx::files {
namespace {

using xml_limits::kAttributes;
using xml_limits::kNameBytes;
using xml_limits::kTagBytes;
using xml_limits::kValueBytes;

std::string times(std::size_t n, char c = 'a') {
    return std::string(n, c);
}

// `count` attributes a0="v" a1="v" ...
std::string attributes(std::size_t count) {
    std::string out;
    // The names differ by their number, as XML does not allow one name twice in a tag.
    for (std::size_t i = 0; i < count; ++i)
        out += " a" + std::to_string(i) + "=\"v\"";
    return out;
}

struct Case {
    const char* description;
    std::string input;
    // Empty when the guard lets everything through; otherwise the reason it refuses with.
    std::string refusal;
    // What expat is to see when the guard lets the input through; nullopt: the input unchanged.
    std::optional<std::string> seen = std::nullopt;
};

std::vector<Case> cases() {
    const std::string ok;
    // ROW and FIELD must match as whole names: ROWS and FIELDS lose a long value, where ROW and
    // FIELD are refused for it. A '<' is refused even in a value that is being left out. Eight
    // values of 4096 bytes are 32,768 already, so the tag around them is too long although each
    // value is within its bound. The & and the ; count in a reference: 1 + 254 + 1 = 256. In CDATA
    // a long run of ] before the closing ]]> must not hide the end.
    return {
        {"a datapacket as the program writes it",
         "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
         "<FIELDS><FIELD attrname=\"No\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>"
         "<ROW No=\"1\"/></ROWDATA></DATAPACKET>",
         ok},
        {"an element name at its bound", "<" + times(kNameBytes) + "/>", ok},
        {"an element name one byte past its bound", "<" + times(kNameBytes + 1) + "/>",
         "an element name longer than 256 bytes"},
        {"an end tag's name one byte past its bound", "<a></" + times(kNameBytes + 1) + ">",
         "an element name longer than 256 bytes"},
        {"an attribute name at its bound", "<a " + times(kNameBytes) + "=\"1\"/>", ok},
        {"an attribute name one byte past its bound", "<a " + times(kNameBytes + 1) + "=\"1\"/>",
         "an attribute name longer than 256 bytes"},
        {"a ROW value at its bound", "<ROW a=\"" + times(kValueBytes) + "\"/>", ok},
        {"a ROW value one byte past its bound", "<ROW a=\"" + times(kValueBytes + 1) + "\"/>",
         "an attribute value longer than 4096 bytes"},
        {"a FIELD value one byte past its bound", "<FIELD a='" + times(kValueBytes + 1) + "'/>",
         "an attribute value longer than 4096 bytes"},
        {"a long value the reader never reads is left out",
         "<PARAMS Change_Log=\"" + times(3 * kValueBytes, '1') + "\" b=\"2\"/>", ok,
         "<PARAMS Change_Log=\"\" b=\"2\"/>"},
        {"a name that only starts like ROW is no ROW",
         "<ROWS a=\"" + times(kValueBytes + 1) + "\"/>", ok, "<ROWS a=\"\"/>"},
        {"FIELDS, whose first five bytes are FIELD, is no FIELD",
         "<FIELDS a=\"" + times(kValueBytes + 1) + "\"/>", ok, "<FIELDS a=\"\"/>"},
        {"a '<' in a long value that is left out",
         "<PARAMS a=\"" + times(kValueBytes + 10) + "<\"/>", "a '<' in an attribute value"},
        {"as many attributes as allowed", "<a" + attributes(kAttributes) + "/>", ok},
        {"one attribute too many", "<a" + attributes(kAttributes + 1) + "/>",
         "more than 64 attributes"},
        {"a start tag past its bound in values each within theirs",
         "<ROW a=\"" + times(kValueBytes) + "\" b=\"" + times(kValueBytes) + "\" c=\"" +
             times(kValueBytes) + "\" d=\"" + times(kValueBytes) + "\" e=\"" + times(kValueBytes) +
             "\" f=\"" + times(kValueBytes) + "\" g=\"" + times(kValueBytes) + "\" h=\"" +
             times(kValueBytes) + "\"/>",
         "a tag longer than 32768 bytes"},
        {"a comment past the tag bound", "<!--" + times(kTagBytes) + "-->",
         "a comment longer than 32768 bytes"},
        {"a comment within the bound, dashes inside", "<!-- a - b -- c -->", ok},
        {"a processing instruction past the tag bound", "<?pi " + times(kTagBytes) + "?>",
         "a processing instruction longer than 32768 bytes"},
        {"a declaration past the tag bound", "<!DOCTYPE d [" + times(kTagBytes) + "]>",
         "a declaration longer than 32768 bytes"},
        {"a reference at its bound", "<a>&" + times(kNameBytes - 2) + ";</a>", ok},
        {"a reference past its bound", "<a>&" + times(kNameBytes + 1) + ";</a>",
         "a reference longer than 256 bytes"},
        {"a '&' that starts no reference", "<a>a & b</a>", ok},
        {"text between tags at any length", "<a>" + times(4 * kTagBytes) + "</a>", ok},
        {"a CDATA section ends only at \"]]>\"",
         "<a><![CDATA[ ]> <" + times(kNameBytes + 1) + " ]]></a>", ok},
        {"a CDATA section at any length", "<a><![CDATA[" + times(4 * kTagBytes, ']') + "]]></a>",
         ok},
    };
}

// Feeds `input` to a fresh guard in pieces of `piece` bytes (0: whole), as the reader does
// without ever taking bytes off the output.
struct Outcome {
    bool passed;
    std::string reason;
    std::string seen;
};

Outcome run(const std::string& input, std::size_t piece) {
    MarkupGuard guard;
    Outcome outcome{true, {}, {}};
    const std::size_t step = piece == 0 ? std::max<std::size_t>(input.size(), 1) : piece;
    for (std::size_t at = 0; at < input.size(); at += step) {
        // scan() gets the same output string on each call, so what it wrote for earlier pieces is
        // still there when it decides to empty a value.
        if (!guard.scan(std::string_view(input).substr(at, step), outcome.seen)) {
            outcome.passed = false;
            outcome.reason = guard.reason();
            break;
        }
    }
    return outcome;
}

TEST(MarkupGuard, BoundsEveryTokenWhateverThePieces) {
    for (const Case& c : cases()) {
        // One-byte pieces put a cut between any two bytes, so a mark such as ]]> or --> arrives
        // split.
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(std::string(c.description) + ", pieces of " + std::to_string(piece));
            const Outcome outcome = run(c.input, piece);
            if (c.refusal.empty()) {
                EXPECT_TRUE(outcome.passed) << outcome.reason;
                EXPECT_EQ(outcome.seen, c.seen.value_or(c.input));
            } else {
                EXPECT_FALSE(outcome.passed);
                EXPECT_EQ(outcome.reason, c.refusal);
            }
        }
    }
}

TEST(MarkupGuard, HoldsBackAValueThatMayYetBeLeftOut) {
    MarkupGuard guard;
    std::string seen;
    // The bytes up to the opening quote are 11, and the two digits after it must not count as
    // ready.
    ASSERT_TRUE(guard.scan("<PARAMS a=\"12", seen));
    // The value may still grow past its bound, so expat may only have the bytes before it.
    EXPECT_EQ(guard.ready(seen), std::string("<PARAMS a=\"").size());
    // forget() and the erase must take the same number of bytes, or the place the guard holds for
    // the start of the value would no longer fit the string.
    guard.forget(4);
    seen.erase(0, 4);
    // With the 12 from before, the value comes to 2 + 4096 = 4098 bytes, past its bound, so those
    // two digits must be gone from the output too.
    ASSERT_TRUE(guard.scan(times(kValueBytes) + "\"/>", seen));
    EXPECT_EQ(seen, "AMS a=\"\"/>");
    EXPECT_EQ(guard.ready(seen), seen.size());

    // A ROW value that grows too long is refused, not emptied, so its bytes need no taking back.
    MarkupGuard strict;
    std::string row;
    ASSERT_TRUE(strict.scan("<ROW a=\"12", row));
    EXPECT_EQ(strict.ready(row), row.size()) << "a ROW value is read, so it is never held back";
}

}  // namespace
}  // namespace irx::files
