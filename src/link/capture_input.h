#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace irx::link {

// The name that stands for standard input wherever a capture is read.
inline constexpr std::string_view kStandardInputName = "-";

// How a message names a capture: "standard input" for "-", else the file name.
std::string captureSourceName(const std::string& path);

// A capture to be played from its start, every line checked first. A file is read once to check
// it and opened again to be played. Standard input ("-", read from `standardInput`) can be read
// only once: it is checked as it is read and kept in an unnamed temporary file (in $TMPDIR, else
// /tmp), so that a long capture costs disk rather than memory; a malformed or overlong line ends
// the reading there. Throws std::runtime_error naming the capture and, for a bad line, its number.
std::unique_ptr<std::istream> openCheckedCapture(const std::string& path,
                                                 std::istream& standardInput);

}  // namespace irx::link
