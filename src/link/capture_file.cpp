/*
 * Turns capture text into input reports and back. CaptureReader::next() pulls lines through
 * readLine(), passes over those without a report and parses the first that has one, so a malformed
 * line is found only when reading reaches it. lineNumber_ counts the lines already handed over,
 * which is why errors raised before a line is counted add one.
 */
#include "link/capture_file.h"

#include "text/translation.h"

namespace irx::link {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A capture line is about 30 characters; a line this long is no capture, and holding it whole
// would let one line take any amount of memory.
constexpr std::size_t kMaxLineChars = 4096;
// How much of a bad token a message quotes.
constexpr std::size_t kQuotedChars = 60;

std::string quoted(std::string_view token) {
    if (token.size() <= kQuotedChars)
        return "'" + std::string(token) + "'";
    return "'" + std::string(token.substr(0, kQuotedChars)) + "\u2026'";
}

}  // namespace

CaptureError::CaptureError(std::size_t line, const std::string& what)
    : std::runtime_error(
          text::fillIn(text::translate("irx::link", "line %1: %2"), {std::to_string(line), what})),
      line_(line) {}

// Works on the stream buffer directly, so the length limit applies while characters arrive. A last
// line without LF still counts: "A\nB" gives "A", then "B", then false.
bool CaptureReader::readLine() {
    line_.clear();
    std::streambuf* bytes = in_.rdbuf();
    if (bytes == nullptr || !in_.good())
        return false;
    bool any = false;
    for (int c = bytes->sbumpc(); c != std::char_traits<char>::eof(); c = bytes->sbumpc()) {
        any = true;
        if (c == '\n')
            return true;
        // Tested before the append: 4096 characters pass and one more throws. A CR counts towards
        // them, the LF does not.
        if (line_.size() == kMaxLineChars) {
            throw CaptureError(
                lineNumber_ + 1,
                text::fillIn(text::translate("irx::link", "longer than %1 characters"),
                             {std::to_string(kMaxLineChars)}));
        }
        line_.push_back(static_cast<char>(c));
    }
    // sbumpc() leaves the stream's state alone, so the end is recorded here; otherwise the next
    // call would find the stream good and read again.
    in_.setstate(std::ios::eofbit);
    return any;
}

std::optional<InputReport> CaptureReader::next() {
    while (readLine()) {
        ++lineNumber_;
        // Just one CR, at the very end, is dropped; anywhere else it belongs to a token and is
        // refused.
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        std::size_t i = 0;
        while (i < line_.size() && isBlank(line_[i]))
            ++i;
        if (i == line_.size() || line_[i] == '#')
            continue;

        InputReport report;
        bool haveId = false;
        while (i < line_.size()) {
            const std::size_t start = i;
            while (i < line_.size() && !isBlank(line_[i]))
                ++i;
            const std::string_view token(line_.data() + start, i - start);
            // A token has at least one character, since each round starts on a non-blank, so
            // token[0] exists. One digit is enough: "7" is 7, and "F7" is 15 * 16 + 7 = 247.
            if (token.size() > 2 || hexValue(token[0]) < 0 ||
                (token.size() == 2 && hexValue(token[1]) < 0)) {
                throw CaptureError(
                    lineNumber_, text::fillIn(text::translate("irx::link", "%1 is not a hex byte"),
                                              {quoted(token)}));
            }
            int value = hexValue(token[0]);
            if (token.size() == 2)
                value = value * 16 + hexValue(token[1]);
            if (haveId) {
                report.data.push_back(static_cast<std::uint8_t>(value));
            } else {
                report.reportId = static_cast<std::uint8_t>(value);
                haveId = true;
            }
            while (i < line_.size() && isBlank(line_[i]))
                ++i;
        }
        return report;
    }
    // readLine() returns false for a bad stream as well as at the end; this keeps a failure from
    // passing for a complete capture.
    if (in_.bad())
        throw CaptureError(lineNumber_ + 1,
                           text::translate("irx::link", "the capture could not be read"));
    return std::nullopt;
}

std::string formatCaptureLine(const InputReport& report) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(3 * (report.data.size() + 1));
    // The separator goes in front of every byte but the first, so the line has no trailing blank.
    auto put = [&](std::uint8_t b) {
        if (!line.empty())
            line.push_back(' ');
        line.push_back(kHex[b >> 4]);
        line.push_back(kHex[b & 0x0F]);
    };
    put(report.reportId);
    for (std::uint8_t b : report.data)
        put(b);
    return line;
}

void writeCaptureLine(std::ostream& out, const InputReport& report) {
    out << formatCaptureLine(report) << '\n';
}

}  // namespace irx::link
