// A capture opened to be played: standard input is checked as it is read and kept in a temporary
// file that has no name, so it plays from the start like a file.

#include "link/capture_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/capture_file.h"
#include "temp_folder.h"

namespace irx::link {
namespace {

// Opens captures with openCheckedCapture, once from a string stream in the place of standard
// input, named by "-", and once from a real file. The stream it returns must play the same reports
// as the text read directly, while bad input must be refused at opening with its line named.
// KeptIn points TMPDIR at a TempFolder for the length of a test, so a test can look there for
// files left behind; it is declared after the folder and so ends before it.
std::vector<InputReport> readAll(std::istream& in) {
    CaptureReader reader(in);
    std::vector<InputReport> reports;
    while (std::optional<InputReport> report = reader.next())
        reports.push_back(std::move(*report));
    return reports;
}

// Takes whatever is still unread, so an empty result means that the stream was used up.
std::string rest(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TMPDIR names the test's own folder while it lives, so that what is kept there can be seen.
class KeptIn {
  public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    explicit KeptIn(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR"))
            previous_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left empty, so later tests find the
    // environment as it was.
    ~KeptIn() {
        if (previous_)
            ::setenv("TMPDIR", previous_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // A copy would restore the variable a second time, possibly in the middle of another test.
    KeptIn(const KeptIn&) = delete;
    KeptIn& operator=(const KeptIn&) = delete;

  private:
    std::optional<std::string> previous_;
};

// A default-constructed directory_iterator is the end position, so a folder without entries
// compares equal to it at once.
bool isEmpty(const std::filesystem::path& folder) {
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

// Long enough to be written in several pieces, with the comments, blank lines and CR LF ends a
// capture may have.
std::string longCapture() {
    std::string text = "# captured at the bench\r\n\r\n";
    for (int n = 0; n < 6000; ++n) {
        // The cast keeps the low eight bits, so the second byte starts again at 0x00 when n is
        // 256. With 14 characters a line before its end, the 6000 reports make roughly 90 KB.
        const InputReport report{0x00, {0xF7, static_cast<std::uint8_t>(n), 0x10, 0x20}};
        text += formatCaptureLine(report) + (n % 2 ? "\r\n" : "\n");
        if (n % 1000 == 0)
            text += "  # a note\n\n";
    }
    return text + "00 F0";  // no line end after the last line
}

TEST(CaptureInputTest, StandardInputPlaysTheSameReportsAndLeavesNoFileBehind) {
    const test::TempFolder folder;
    const KeptIn kept(folder.path().string());
    const std::string text = longCapture();
    std::istringstream direct(text);
    const std::vector<InputReport> expected = readAll(direct);

    std::istringstream standardInput(text);
    const std::unique_ptr<std::istream> played = openCheckedCapture("-", standardInput);
    // This is checked while the returned stream is still open, so the name must be gone before
    // playing, not just after closing.
    EXPECT_TRUE(isEmpty(folder.path())) << "the kept copy has no name";
    EXPECT_EQ(readAll(*played), expected);
    EXPECT_EQ(rest(standardInput), "");
}

TEST(CaptureInputTest, ABadLineOnStandardInputIsNamedAndEndsTheReadingThere) {
    const test::TempFolder folder;
    const KeptIn kept(folder.path().string());
    struct Case {
        const char* description;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"a token that is no hex byte", "00 F0\n# note\n00 ZZ\n", "line 3: 'ZZ' is not a hex byte"},
        {"a line longer than a capture line can be", "00 F0\n" + std::string(5000, '0') + "\n",
         "line 2: longer than 4096 characters"},
    };
    // A valid line after the bad one shows where reading stopped. It must still be there whole;
    // ends_with also allows part of an overlong line to be left unread before it.
    const std::string after = "00 F1 0D\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::istringstream standardInput(c.text + after);
        try {
            openCheckedCapture("-", standardInput);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("standard input, ") + c.message);
        }
        EXPECT_TRUE(rest(standardInput).ends_with(after)) << "read past the bad line";
        EXPECT_TRUE(isEmpty(folder.path()));
    }
}

TEST(CaptureInputTest, StandardInputThatCannotBeKeptSaysWhy) {
    const test::TempFolder folder;
    // TMPDIR names a path that does not exist, so no file can be created there and the system's
    // text for that error ends the message.
    const KeptIn kept(folder.file("missing"));
    std::istringstream standardInput("00 F0\n");
    try {
        openCheckedCapture("-", standardInput);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot keep standard input for playing: No such file or directory");
    }
}

TEST(CaptureInputTest, AFileIsReadByItsNameNotFromStandardInput) {
    const test::TempFolder folder;
    const std::string path = folder.file("bench.capture");
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is opened for reading.
    std::ofstream(path) << "# one report\n01 F1 0D\n";
    // This text would be refused if it were read, so success and an untouched stream both show
    // that the file was used.
    std::istringstream standardInput("00 ZZ\n");
    const std::unique_ptr<std::istream> played = openCheckedCapture(path, standardInput);
    EXPECT_EQ(readAll(*played), (std::vector<InputReport>{{0x01, {0xF1, 0x0D}}}));
    EXPECT_EQ(rest(standardInput), "00 ZZ\n");
}

}  // namespace
}  // namespace irx::link
