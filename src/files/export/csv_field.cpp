/*
 * Writes one text as a CSV field, either copied as it is or quoted. readsAsFormula and needsQuotes
 * choose the form, putCsvField does the writing into the caller's buffer, and the two string
 * versions are built on it.
 */
#include "files/export/csv_field.h"

#include <cstring>

namespace irx::files {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool needsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!text.empty() && (text.front() == ' ' || text.back() == ' '));
}

}  // namespace

// At least one digit is required, so "-" alone is no number and gets the formula guard.
bool isPlainNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    bool digit = false;
    bool separator = false;
    for (const char c : text) {
        if (isDigit(c))
            digit = true;
        else if ((c == '.' || c == ',') && !separator)
            separator = true;
        else
            return false;
    }
    return digit;
}

bool readsAsFormula(std::string_view text) {
    if (text.empty())
        return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            // Only a leading minus is accepted in a number, so "-5" passes unchanged while "+5" is
            // guarded.
            return !isPlainNumber(text);
        default:
            return false;
    }
}

char* putCsvField(char* out, std::string_view text) {
    const bool formula = readsAsFormula(text);
    if (!formula && !needsQuotes(text)) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    *out++ = '"';
    // The text =A"1 comes out as "'=A""1". The apostrophe, the outer quotes and a doubling of each
    // character are the worst case that csvFieldCapacity allows for.
    if (formula)
        *out++ = '\'';
    for (const char c : text) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// Grows the string to the worst case, writes in place and trims to the real end. The text must not
// view the same string, since the resize may move it.
void appendCsvField(std::string& out, std::string_view text) {
    const std::size_t size = out.size();
    out.resize(size + csvFieldCapacity(text.size()));
    out.resize(static_cast<std::size_t>(putCsvField(out.data() + size, text) - out.data()));
}

std::string csvField(std::string_view text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

}  // namespace irx::files
