/*
 * Fits the shared SQL to a database's dialect, builds the insert for readings and converts search
 * texts and verdict reasons to the form the columns and queries use.
 */
#include "history/store_rows.h"

namespace irx::history::rows {

std::string sqlFor(std::string_view sql, schema::Dialect dialect) {
    constexpr std::string_view kByteOrder = "{byte_order}";
    const bool sqlite = dialect == schema::Dialect::Sqlite;
    std::string text;
    text.reserve(sql.size());
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql.substr(i).starts_with(kByteOrder)) {
            text += sqlite ? "" : "COLLATE \"C\"";
            // One less than the marker's length, as the loop adds the last one.
            i += kByteOrder.size() - 1;
        } else {
            // Turns $12 into ?12; a $ anywhere else in the statement would change as well.
            text += sqlite && sql[i] == '$' ? '?' : sql[i];
        }
    }
    return text;
}

// `rowCount` must be at least 1: with 0 the statement ends after VALUES.
std::string insertReadings(std::size_t rowCount) {
    std::string sql(kInsertReadingsHead);
    std::size_t placeholder = 1;
    for (std::size_t row = 0; row < rowCount; ++row) {
        sql += row ? ", (" : "(";
        for (int column = 0; column < kReadingColumns; ++column) {
            sql += column ? ", $" : "$";
            sql += std::to_string(placeholder++);
        }
        sql += ')';
    }
    return sql;
}

// A search for 5%_a gives %5\%\_a%, and an empty one gives %%, which matches any text.
std::string containsPattern(std::string_view search) {
    std::string pattern = "%";
    for (const char ch : search) {
        if (ch == '%' || ch == '_' || ch == '\\')
            pattern += '\\';
        pattern += ch;
    }
    pattern += '%';
    return pattern;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    // Empty text means no lines, not one empty line, so a verdict without reasons comes back
    // without any.
    if (text.empty())
        return lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

}  // namespace irx::history::rows
