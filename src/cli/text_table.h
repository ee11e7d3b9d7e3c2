// Tables for people on a terminal, as the tests and history commands print them.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace irx::cli {

using TextRow = std::vector<std::string>;

// The width a UTF-8 text takes on a terminal, a column a character.
std::size_t terminalWidth(std::string_view text);

// A file's or a store's text made fit for one cell of a terminal table: control characters
// become blanks.
std::string terminalCell(std::string text);

// The rows (all of the same length, at least one) in columns two blanks apart, a line each.
void writeColumns(std::ostream& out, const std::vector<TextRow>& rows);

}  // namespace irx::cli
