#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irx::test {

using CsvRow = std::vector<std::string>;

// The rows of comma-separated text as a spreadsheet program reads them (RFC 4180: quoted fields
// may hold commas, doubled quotes and line breaks; lines end in CR LF or LF). A leading UTF-8
// byte-order mark is skipped. nullopt for a quote in the middle of an unquoted field or a quoted
// field that never ends, so that a test fails on text a spreadsheet would misread.
inline std::optional<std::vector<CsvRow>> csvRows(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    std::size_t i = 0;
    const auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        if (text[i] == '"' && field.empty()) {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                return std::nullopt;
            continue;
        }
        const char c = text[i++];
        if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i < text.size() && text[i] == '\n') {
            ++i;
            endRow();
        } else if (c == '\n') {
            endRow();
        } else if (c == '"') {
            return std::nullopt;
        } else {
            field += c;
        }
    }
    if (!field.empty() || !row.empty())
        endRow();
    return rows;
}

}  // namespace irx::test
