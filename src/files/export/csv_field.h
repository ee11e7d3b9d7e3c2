#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace irx::files {

// One rule for every comma-separated field the program writes (the table's export, the report's
// export, the tests and history outputs), RFC 4180 plus the usual guard against formulas:
// - a field holding a comma, a quote, CR or LF, or blanks at either end is quoted, its quotes
//   doubled;
// - a text that a spreadsheet would take for a formula (it begins with "=", "+", "-", "@", TAB
//   or CR) is written quoted with an apostrophe in front, so that it is read as the text it is:
//   a table file from elsewhere must not make the spreadsheet of whoever opens the export
//   compute, link or launch anything;
// - a number ("-0.56", "350.0", "1,5") is a number, not a formula, and stays as it is so that it
//   still sorts and plots.

// The most bytes putCsvField writes for a text of `size` bytes.
constexpr std::size_t csvFieldCapacity(std::size_t size) {
    return 3 + 2 * size;
}

// True for an optional "-", then digits with at most one decimal point or comma among them.
bool isPlainNumber(std::string_view text);
// True when a spreadsheet would evaluate the text as a formula.
bool readsAsFormula(std::string_view text);

// Writes the field at `out`, which has room for csvFieldCapacity(text.size()) bytes; returns
// the end of what it wrote.
char* putCsvField(char* out, std::string_view text);
void appendCsvField(std::string& out, std::string_view text);
std::string csvField(std::string_view text);

}  // namespace irx::files
