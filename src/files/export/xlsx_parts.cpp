/*
 * Builds the XML parts that tie an .xlsx package together, each as a complete string and without
 * state kept between calls. The parts refer to one another by number, so they must be built for
 * the same sheets in the same order: the sheet at index 0 is sheet1.xml, sheetId 1 and rId1, and
 * the styles take the relationship id after the last sheet. Cell styles are likewise known by
 * position, with the default style ahead of the given formats. Names, titles and format codes from
 * the caller pass through escaped before they enter the XML.
 */
#include "files/export/xlsx_parts.h"

#include <cstdio>
#include <map>

namespace irx::files {
namespace {

// The line feed is a separate ordinary literal because a raw string would keep the backslash and
// the n as two characters.
constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// The common start of the content types below, which are passed without it.
constexpr std::string_view kContentType = "application/vnd.openxmlformats-";

// Text for an element or an attribute; the control characters XML 1.0 cannot hold are left out.
std::string escaped(std::string_view text) {
    // Fit for element text and for attributes in double quotes. Apostrophes pass unchanged, so the
    // result must not be put into an attribute in single quotes.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Tab and line feed stay, while a carriage return is dropped with the other
                // control characters. The cast keeps UTF-8 text whole: where char is signed, bytes
                // from 0x80 up are negative and would fail the comparison.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                    out += c;
                break;
        }
    }
    return out;
}

// A sheet's name as a formula writes it: quoted unless it is a plain word.
std::string sheetReference(std::string_view name) {
    // An empty name or one that begins with a digit is not plain. "Records" stays as it is, while
    // the blank in "Records 2" makes it 'Records 2' with quotes.
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (const char c : name) {
        plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '.');
    }
    if (plain)
        return std::string(name);
    // An apostrophe inside the quotes is doubled, as a single one would end the name: Day's
    // becomes 'Day''s'.
    std::string quoted = "'";
    for (const char c : name)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// "A1:AA4" as "$A$1:$AA$4".
std::string absoluteRange(const XlsxSheetLayout& sheet) {
    // The last column's index counts from 0, so the sheet needs at least one column. 27 columns
    // and 4 rows give "$A$1:$AA$4".
    const std::string column = xlsxColumnName(sheet.columns - 1);
    return "$A$1:$" + column + "$" + std::to_string(sheet.rows);
}

}  // namespace

// Sheets are numbered from 1. The path has no leading slash: the content types put one in front,
// and the workbook's relationships spell the same file relative to xl/ instead, so a change of
// name must be made there as well.
std::string xlsxSheetPart(std::size_t number) {
    return "xl/worksheets/sheet" + std::to_string(number) + ".xml";
}

std::string xlsxContentTypes(std::size_t sheetCount) {
    std::string xml(kDeclaration);
    xml += R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)";
    xml += R"(<Default Extension="rels" ContentType=")";
    xml += kContentType;
    xml += R"(package.relationships+xml"/>)";
    xml += R"(<Default Extension="xml" ContentType="application/xml"/>)";
    // Gives a part its own type; without an entry it would fall under the default for the xml
    // extension, plain application/xml.
    const auto override = [&](std::string_view part, std::string_view type) {
        xml += R"(<Override PartName="/)";
        xml += part;
        xml += R"(" ContentType=")";
        xml += kContentType;
        xml += type;
        xml += R"("/>)";
    };
    override("docProps/app.xml", "officedocument.extended-properties+xml");
    override("docProps/core.xml", "package.core-properties+xml");
    override("xl/styles.xml", "officedocument.spreadsheetml.styles+xml");
    override("xl/workbook.xml", "officedocument.spreadsheetml.sheet.main+xml");
    // One entry a sheet, so the count must match the sheets that are in the package.
    for (std::size_t i = 1; i <= sheetCount; ++i)
        override(xlsxSheetPart(i), "officedocument.spreadsheetml.worksheet+xml");
    xml += "</Types>";
    return xml;
}

// The entry point of the package: a reader finds the workbook and both property parts from here.
// The type of the core properties lies under the package's namespace and the other two under the
// office document's, hence the different prefixes.
std::string xlsxPackageRelationships() {
    std::string xml(kDeclaration);
    xml += R"(<Relationships xmlns=")";
    xml += kPackageRelationships;
    xml += R"(">)";
    xml += R"(<Relationship Id="rId1" Type=")";
    xml += kRelationships;
    xml += R"(/officeDocument" Target="xl/workbook.xml"/>)";
    xml += R"(<Relationship Id="rId2" Type=")";
    xml += kPackageRelationships;
    xml += R"(/metadata/core-properties" Target="docProps/core.xml"/>)";
    xml += R"(<Relationship Id="rId3" Type=")";
    xml += kRelationships;
    xml += R"(/extended-properties" Target="docProps/app.xml"/>)";
    xml += "</Relationships>";
    return xml;
}

std::string xlsxWorkbookRelationships(std::size_t sheetCount) {
    std::string xml(kDeclaration);
    xml += R"(<Relationships xmlns=")";
    xml += kPackageRelationships;
    xml += R"(">)";
    // Targets are relative to the folder of the workbook part, so "styles.xml" means
    // xl/styles.xml.
    const auto relationship = [&](std::size_t id, std::string_view type, std::string_view target) {
        xml += R"(<Relationship Id="rId)" + std::to_string(id) + R"(" Type=")";
        xml += kRelationships;
        xml += type;
        xml += R"(" Target=")";
        xml += target;
        xml += R"("/>)";
    };
    // The sheets are rId1, rId2, ... as the workbook names them.
    for (std::size_t i = 1; i <= sheetCount; ++i)
        relationship(i, "/worksheet", "worksheets/sheet" + std::to_string(i) + ".xml");
    // The id after the last sheet's, rId4 for three sheets, so it can't clash with one of theirs.
    relationship(sheetCount + 1, "/styles", "styles.xml");
    xml += "</Relationships>";
    return xml;
}

std::string xlsxWorkbook(const std::vector<XlsxSheetLayout>& sheets) {
    std::string xml(kDeclaration);
    xml += R"(<workbook xmlns=")";
    xml += kMain;
    xml += R"(" xmlns:r=")";
    xml += kRelationships;
    xml += R"(">)";
    xml += R"(<bookViews><workbookView xWindow="240" yWindow="15" windowWidth="16095" )"
           R"(windowHeight="9660"/></bookViews><sheets>)";
    // The r:id written here has to match the ids of xlsxWorkbookRelationships, which also counts
    // the sheets from 1 in order.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        xml += R"(<sheet name=")" + escaped(sheets[i].name) + R"(" sheetId=")" + id +
               R"(" r:id="rId)" + id + R"("/>)";
    }
    xml += "</sheets>";
    // Collected first, so that the enclosing element is left out when no sheet has an autofilter.
    std::string names;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!sheets[i].autofilter)
            continue;
        // localSheetId is the sheet's position from 0, unlike sheetId, which starts at 1. A sheet
        // "Records" with 3 columns and 10 rows gives Records!$A$1:$C$10. Quoting for the formula
        // comes first and escaping for XML last.
        names += R"(<definedName name="_xlnm._FilterDatabase" localSheetId=")" + std::to_string(i) +
                 R"(" hidden="1">)" +
                 escaped(sheetReference(sheets[i].name) + "!" + absoluteRange(sheets[i])) +
                 "</definedName>";
    }
    if (!names.empty())
        xml += "<definedNames>" + names + "</definedNames>";
    xml += "</workbook>";
    return xml;
}

std::string xlsxStyles(const std::vector<XlsxFormat>& formats) {
    // Custom number formats are numbered from 164, after the built-in ones; one a code.
    std::map<std::string, int> codes;
    std::string numberFormats;
    for (const XlsxFormat& format : formats) {
        if (format.numberFormat.empty() || codes.contains(format.numberFormat))
            continue;
        // The size is read before the code is added, so the first gets 164. The codes "0.0",
        // "0.00", "0.0" give 164 and 165, and the third format shares 164 with the first.
        const int id = 164 + static_cast<int>(codes.size());
        codes.emplace(format.numberFormat, id);
        numberFormats += R"(<numFmt numFmtId=")" + std::to_string(id) + R"(" formatCode=")" +
                         escaped(format.numberFormat) + R"("/>)";
    }
    std::string xml(kDeclaration);
    xml += R"(<styleSheet xmlns=")";
    xml += kMain;
    xml += R"(">)";
    if (!codes.empty()) {
        xml += R"(<numFmts count=")" + std::to_string(codes.size()) + R"(">)" + numberFormats +
               "</numFmts>";
    }
    // Black Calibri, as a spreadsheet's own default theme gives it, without a theme to ask.
    xml += R"(<fonts count="2">)"
           R"(<font><sz val="11"/><color rgb="FF000000"/><name val="Calibri"/><family val="2"/>)"
           R"(</font><font><b/><sz val="11"/><color rgb="FF000000"/><name val="Calibri"/>)"
           R"(<family val="2"/></font></fonts>)"
           R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
           R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
           R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border>)"
           R"(</borders><cellStyleXfs count="1">)"
           R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";
    // Entry 0 is the default style, so the format at index i becomes cell style i + 1 and the
    // count is one more than the formats.
    xml += R"(<cellXfs count=")" + std::to_string(formats.size() + 1) + R"(">)";
    xml += R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)";
    for (const XlsxFormat& format : formats) {
        // The lookup can't fail, as the first loop entered each code that is not empty. An empty
        // code means number format 0, the general one.
        const int id = format.numberFormat.empty() ? 0 : codes.at(format.numberFormat);
        // Font 1 is the bold one of the two fonts above, so their order matters.
        xml += R"(<xf numFmtId=")" + std::to_string(id) + R"(" fontId=")" +
               (format.bold ? "1" : "0") + R"(" fillId="0" borderId="0" xfId="0")";
        if (id != 0)
            xml += R"( applyNumberFormat="1")";
        if (format.bold)
            xml += R"( applyFont="1")";
        xml += "/>";
    }
    xml += R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" )"
           R"(builtinId="0"/></cellStyles><dxfs count="0"/><tableStyles count="0" )"
           R"(defaultTableStyle="TableStyleMedium9" defaultPivotStyle="PivotStyleLight16"/>)"
           R"(</styleSheet>)";
    return xml;
}

std::string xlsxCoreProperties(std::string_view title, std::string_view subject, std::time_t now) {
    // The time is broken down in UTC to match the Z at the end of the text. tm counts years from
    // 1900 and months from 0, hence the two additions: time 0 gives 1970-01-01T00:00:00Z.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[64];
    (void)std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                        utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::string xml(kDeclaration);
    xml += R"(<cp:coreProperties )"
           R"(xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
           R"(xmlns:dc="http://purl.org/dc/elements/1.1/" )"
           R"(xmlns:dcterms="http://purl.org/dc/terms/" )"
           R"(xmlns:dcmitype="http://purl.org/dc/dcmitype/" )"
           R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)";
    // An empty title or subject leaves its element out instead of writing an empty one.
    if (!title.empty())
        xml += "<dc:title>" + escaped(title) + "</dc:title>";
    if (!subject.empty())
        xml += "<dc:subject>" + escaped(subject) + "</dc:subject>";
    // Both elements get the same instant, since the whole document is written in one go.
    for (const char* element : {"dcterms:created", "dcterms:modified"}) {
        xml += "<" + std::string(element) + R"( xsi:type="dcterms:W3CDTF">)" + when + "</" +
               element + ">";
    }
    xml += "</cp:coreProperties>";
    return xml;
}

// The number of sheets appears twice, beside the heading "Worksheets" and as the size of the list
// of titles. Both come from the same vector as the titles, so the three agree. The heading
// vector's own size stays 2, for one heading and its count, however many sheets there are.
std::string xlsxAppProperties(const std::vector<XlsxSheetLayout>& sheets) {
    std::string xml(kDeclaration);
    xml += R"(<Properties )"
           R"(xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
           R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
           R"(<Application>IRX900 Link</Application><HeadingPairs>)"
           R"(<vt:vector size="2" baseType="variant"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>)"
           R"(</vt:variant><vt:variant><vt:i4>)" +
           std::to_string(sheets.size()) +
           R"(</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts>)"
           R"(<vt:vector size=")" +
           std::to_string(sheets.size()) + R"(" baseType="lpstr">)";
    for (const XlsxSheetLayout& sheet : sheets)
        xml += "<vt:lpstr>" + escaped(sheet.name) + "</vt:lpstr>";
    xml += "</vt:vector></TitlesOfParts></Properties>";
    return xml;
}

}  // namespace irx::files
