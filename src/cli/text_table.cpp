/*
 * Lays out rows of cells as aligned terminal columns, measuring cells in characters rather than
 * bytes so that multi-byte UTF-8 text does not push later columns out of line.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <ostream>

namespace irx::cli {

std::size_t terminalWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // A byte of the form 10xxxxxx continues a character and is not counted: the bytes CE A9
        // give 1.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string terminalCell(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return text;
}

void writeColumns(std::ostream& out, const std::vector<TextRow>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const TextRow& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], terminalWidth(row[c]));
    }
    for (const TextRow& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // The last cell gets no padding, so no blanks are added at a line's end.
            if (c + 1 < row.size())
                line.append(widths[c] - terminalWidth(row[c]) + 2, ' ');
        }
        out << line << '\n';
    }
}

}  // namespace irx::cli
