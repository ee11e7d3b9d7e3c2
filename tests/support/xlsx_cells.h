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

// The cells of a sheet's XML by reference ("A1", "H2"); values with their references resolved.
inline std::map<std::string, XlsxCell> xlsxCells(const std::string& sheetXml) {
    static const std::regex cellPattern(
        R"re(<c r="([A-Z]+[0-9]+)"([^>]*?)(?:/>|>([\s\S]*?)</c>))re");
    static const std::regex stylePattern(R"re( s="([0-9]+)")re");
    static const std::regex typePattern(R"re( t="([A-Za-z]+)")re");
    static const std::regex valuePattern(R"re(<v>([\s\S]*?)</v>|<t(?: [^>]*)?>([\s\S]*?)</t>)re");
    std::map<std::string, XlsxCell> cells;
    for (std::sregex_iterator it(sheetXml.begin(), sheetXml.end(), cellPattern), end; it != end;
         ++it) {
        XlsxCell cell;
        const std::string attributes = (*it)[2];
        const std::string inner = (*it)[3];
        std::smatch m;
        if (std::regex_search(attributes, m, stylePattern))
            cell.style = std::stoi(m[1]);
        if (std::regex_search(attributes, m, typePattern))
            cell.type = m[1];
        if (std::regex_search(inner, m, valuePattern))
            cell.value = xlsxText(xmlText(m[1].matched ? m[1].str() : m[2].str()));
        cells[(*it)[1]] = cell;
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
