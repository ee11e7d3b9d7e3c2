#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "link/input_report.h"

namespace irx::link {

// A capture is text: one report a line, hex bytes separated by blanks, the report ID first.
// Blank lines and lines whose first non-blank character is '#' are comments; CR LF is accepted.
class CaptureError : public std::runtime_error {
  public:
    CaptureError(std::size_t line, const std::string& what);
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// Reads reports one at a time, so a capture of any length streams through. A line longer than a
// capture line can be (4096 characters) is refused as soon as that many are read, and a message
// quotes at most 60 characters of a bad token.
class CaptureReader {
  public:
    explicit CaptureReader(std::istream& in) : in_(in) {}

    // The next report, or nothing at the end; throws CaptureError for a malformed line.
    std::optional<InputReport> next();

  private:
    // The next line without its LF, at most a few KB; false at the end.
    bool readLine();

    std::istream& in_;
    std::string line_;
    std::size_t lineNumber_ = 0;
};

// One report as a capture line, without the line end: "00 F7 FF 00 ...".
std::string formatCaptureLine(const InputReport& report);

void writeCaptureLine(std::ostream& out, const InputReport& report);

}  // namespace irx::link
