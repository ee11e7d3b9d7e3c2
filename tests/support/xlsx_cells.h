#pragma once

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace irx::test {

// One cell of a worksheet's XML as a spreadsheet program reads it.
struct XlsxCell {
    std::string type;   // the t attribute: "" or "n" for a number, "s", "inlineStr", "str", ...
    int style = 0;      // the s attribute: an index into the cellXfs of styles.xml
    std::string value;  // <v> of a number (or of a shared string: its index), <t> of an inline one
};

// Text of XML with its five entity references resolved.
inline std::string xmlText(const std::string& escaped) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string text;
    for (std::size_t i = 0; i < escaped.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : kEntities) {
            if (escaped.compare(i, std::string_view(entity).size(), entity) == 0) {
                text += character;
                i += std::string_view(entity).size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += escaped[i++];
    }
    return text;
}

// Text of a cell with the sheet's escapes of characters XML cannot hold resolved: "_x000D_" is
// CR, as spreadsheet programs read it.
inline std::string xlsxText(const std::string& text) {
    static const std::regex escape("_x([0-9A-Fa-f]{4})_");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), escape), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        const auto code = std::stoul((*it)[1].str(), nullptr, 16);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += (*it)[0].str();  // the sheets here escape control characters only
        }
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

// The value of an attribute in a tag's attribute text: ` name="value"`.
inline std::optional<std::string> xmlAttribute(std::string_view attributes, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = attributes.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t from = at + key.size();
    const std::size_t to = attributes.find('"', from);
    return std::string(attributes.substr(from, to - from));
}

// The text between `<open ...>` and `</close>` in `xml`, the first such; nullopt without one.
inline std::optional<std::string> xmlElementText(std::string_view xml, std::string_view name) {
    const std::string open = "<" + std::string(name);
    for (std::size_t at = xml.find(open); at != std::string_view::npos;
         at = xml.find(open, at + 1)) {
        const char after = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
        if (after != '>' && after != ' ')
            continue;  // <tx> is not <t>
        const std::size_t from = xml.find('>', at) + 1;
        const std::size_t to = xml.find("</" + std::string(name) + ">", from);
        if (to == std::string_view::npos)
            return std::nullopt;
        return std::string(xml.substr(from, to - from));
    }
    return std::nullopt;
}

// The cells of a sheet's XML by reference ("A1", "H2"); values with their references resolved.
// Scanned by hand rather than by regular expression: std::regex recurses once a character, and
// a cell of 32,767 characters overflows the stack.
inline std::map<std::string, XlsxCell> xlsxCells(const std::string& sheetXml) {
    const std::string_view xml = sheetXml;
    std::map<std::string, XlsxCell> cells;
    for (std::size_t at = xml.find("<c r=\""); at != std::string_view::npos;
         at = xml.find("<c r=\"", at + 1)) {
        const std::size_t tagEnd = xml.find('>', at);
        if (tagEnd == std::string_view::npos)
            break;
        const bool empty = xml[tagEnd - 1] == '/';
        const std::string_view attributes = xml.substr(at + 2, tagEnd - (at + 2) - (empty ? 1 : 0));
        XlsxCell cell;
        if (const auto style = xmlAttribute(attributes, "s"))
            cell.style = std::stoi(*style);
        cell.type = xmlAttribute(attributes, "t").value_or("");
        if (!empty) {
            const std::size_t close = xml.find("</c>", tagEnd);
            const std::string_view inner = xml.substr(tagEnd + 1, close - tagEnd - 1);
            std::optional<std::string> value = xmlElementText(inner, "v");
            if (!value)
                value = xmlElementText(inner, "t");
            if (value)
                cell.value = xlsxText(xmlText(*value));
        }
        cells[xmlAttribute(attributes, "r").value_or("")] = cell;
    }
    return cells;
}

// The number format a cell style shows its number with: the formatCode of a custom format of
// styles.xml, or "builtin N" for Excel's built-in format N (0 is General).
inline std::optional<std::string> xlsxNumberFormat(const std::string& stylesXml, int style) {
    static const std::regex cellXfsPattern(R"re(<cellXfs[^>]*>([\s\S]*?)</cellXfs>)re");
    static const std::regex xfPattern(R"re(<xf [^>]*?numFmtId="([0-9]+)")re");
    std::smatch m;
    if (!std::regex_search(stylesXml, m, cellXfsPattern))
        return std::nullopt;
    const std::string xfs = m[1];
    std::vector<std::string> ids;
    for (std::sregex_iterator it(xfs.begin(), xfs.end(), xfPattern), end; it != end; ++it)
        ids.push_back((*it)[1]);
    if (style < 0 || static_cast<std::size_t>(style) >= ids.size())
        return std::nullopt;
    const std::string& id = ids[static_cast<std::size_t>(style)];
    const std::regex formatPattern("<numFmt numFmtId=\"" + id + "\" formatCode=\"([^\"]*)\"");
    if (std::regex_search(stylesXml, m, formatPattern))
        return m[1].str();
    return "builtin " + id;
}

}  // namespace irx::test
