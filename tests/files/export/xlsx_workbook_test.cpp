// The workbook writer itself, under the table's and the history's exports: what a spreadsheet
// reads back from its cells, and a package whose parts are where its relationships say.
#include "files/export/xlsx_workbook.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "table_test_support.h"
#include "xlsx_cells.h"
#include "zip_check.h"

namespace irx::files {
namespace {

// Fills workbooks in memory through a StringSink, closes them, and takes the zip apart again to
// compare cells, XML fragments and relationships with what went in. workbookOf runs a test's fill
// step, closes the workbook and passes the bytes to parts, which checks the archive and returns
// its contents by part name; the tests then read cells through xlsxCells or search the raw XML.
// The tests of refused calls work on a workbook directly and never read an archive back. A plain
// sheet comes from layout, while sheets that need widths or a filter spell out their own
// description.
XlsxSheetLayout layout(std::string name, std::uint32_t rows, std::uint32_t columns) {
    return XlsxSheetLayout{.name = std::move(name),
                           .columnWidths = {},
                           .rows = rows,
                           .columns = columns,
                           .autofilter = false};
}

// The workbook's parts by name, each record of the zip checked on the way.
std::map<std::string, std::string> parts(const std::string& archive) {
    const irx::test::CheckedZip zip = irx::test::checkZip(archive);
    // The function returns a value, so a fatal assertion cannot be used here. A broken archive is
    // reported and the entries read before the error are still returned; a part missing from them
    // makes the caller's at() throw.
    EXPECT_EQ(zip.error, "");
    std::map<std::string, std::string> byName;
    for (const irx::test::CheckedZipEntry& entry : zip.entries)
        byName[entry.name] = entry.content;
    return byName;
}

// The sink is read after close(), since checkZip refuses an archive without its end record. The
// returned map owns its strings, so the sink and the workbook may go; a writer reference taken
// inside fill must not be kept beyond it.
std::map<std::string, std::string> workbookOf(const std::function<void(XlsxWorkbook&)>& fill) {
    StringSink sink;
    XlsxWorkbook workbook(sink);
    fill(workbook);
    workbook.close();
    return parts(sink.text());
}

// Each text is checked twice, decoded through xlsxCells and as literal XML, so a mistake shared by
// the encoding and the decoding would still show.
TEST(XlsxSheetWriter, TextsReadBackAsTheyWere) {
    struct Case {
        const char* what;
        std::string text;
        const char* written;  // as the sheet's XML has it
    };
    // A carriage return is character 0x0D and becomes _x000D_, because an XML parser would turn a
    // raw one into a line feed. A text that already reads _x0041_ would come back as "A", so its
    // first underscore is written as _x005F_, 0x5F being the underscore itself.
    const Case cases[] = {
        {"markup", "a&b<c>\"'", "<t>a&amp;b&lt;c&gt;\"'</t>"},
        {"a line break kept, a carriage return escaped", "x\r\ny", "<t>x_x000D_\ny</t>"},
        {"a control character", "\x01z", "<t>_x0001_z</t>"},
        {"a tab", "tab\tx", "<t>tab\tx</t>"},
        {"a leading blank", " lead", "<t xml:space=\"preserve\"> lead</t>"},
        {"a trailing blank", "trail ", "<t xml:space=\"preserve\">trail </t>"},
        {"a text that reads as an escape", "_x0041_", "<t>_x005F_x0041_</t>"},
        {"underscores that do not", "_x00_ a_b", "<t>_x00_ a_b</t>"},
        {"non-ASCII", "G\xCE\xA9", "<t>G\xCE\xA9</t>"},
        {"a formula is a string", "=1+2", "<t>=1+2</t>"},
    };
    // The part is copied out of the temporary map; a reference to it would dangle once this
    // statement ends.
    const auto sheet = workbookOf([&](XlsxWorkbook& workbook) {
                           XlsxSheetWriter& writer =
                               workbook.addSheet(layout("T", std::size(cases), 1));
                           for (std::uint32_t row = 0; row < std::size(cases); ++row)
                               writer.text(row, 0, cases[row].text);
                       }).at("xl/worksheets/sheet1.xml");
    const auto cells = irx::test::xlsxCells(sheet);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Rows count from 0 in the writer and from 1 in cell references, so case 0 is in A1.
        const std::string ref = "A" + std::to_string(i + 1);
        ASSERT_TRUE(cells.contains(ref)) << cases[i].what;
        EXPECT_EQ(cells.at(ref).type, "inlineStr") << cases[i].what;
        EXPECT_EQ(cells.at(ref).value, cases[i].text) << cases[i].what;
        EXPECT_NE(sheet.find(std::string(cases[i].written)), std::string::npos) << cases[i].what;
    }
}

TEST(XlsxSheetWriter, NumbersReadBackAsTheSameDouble) {
    // The values reach for the ends of a double's range and precision. 0.1 + 0.2 needs 17 digits,
    // 0.30000000000000004, and would come back as 0.3 from 15; 123456789012345678 is past 2^53, so
    // the double really holds 123456789012345680.
    const double numbers[] = {
        0,
        1,
        -5,
        1234000000,
        1e21,
        1e-7,
        0.1 + 0.2,
        1.0 / 3,
        123456789012345678.0,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        -0.35,
    };
    const auto sheet =
        workbookOf([&](XlsxWorkbook& workbook) {
            // Twelve numbers fill A to L, and the two extra columns, M and N, take infinity and
            // NaN; without them those writes would be past the sheet's columns.
            XlsxSheetWriter& writer = workbook.addSheet(layout("N", 1, std::size(numbers) + 2));
            for (std::uint32_t i = 0; i < std::size(numbers); ++i)
                writer.number(0, i, numbers[i]);
            // No cell holds these: they are the error a spreadsheet shows for them.
            writer.number(0, std::size(numbers), std::numeric_limits<double>::infinity());
            writer.number(0, std::size(numbers) + 1, std::nan(""));
        }).at("xl/worksheets/sheet1.xml");
    const auto cells = irx::test::xlsxCells(sheet);
    for (std::uint32_t i = 0; i < std::size(numbers); ++i) {
        const irx::test::XlsxCell& cell = cells.at(xlsxColumnName(i) + "1");
        EXPECT_EQ(cell.type, "");
        double value = -1;
        // from_chars stops quietly at the first character it cannot use, so the end is compared
        // too. On failure value stays -1, which is not in the list, and the comparison below fails
        // as well.
        const auto [end, error] =
            std::from_chars(cell.value.data(), cell.value.data() + cell.value.size(), value);
        EXPECT_TRUE(error == std::errc() && end == cell.value.data() + cell.value.size())
            << cell.value;
        EXPECT_EQ(value, numbers[i]) << cell.value;
    }
    // B1 and D1 are entries 1 and 3 of the list, so reordering the numbers means changing these
    // references.
    EXPECT_EQ(cells.at("B1").value, "1");  // an integer as digits alone
    EXPECT_EQ(cells.at("D1").value, "1234000000");
    for (const std::uint32_t column : {std::size(numbers), std::size(numbers) + 1}) {
        const irx::test::XlsxCell& cell = cells.at(xlsxColumnName(column) + "1");
        EXPECT_EQ(cell.type, "e");
        EXPECT_EQ(cell.value, "#NUM!");
    }
}

// The limit counts characters, not bytes: the accepted text takes 65,534 bytes of UTF-8. One more
// character makes 32,768 and is refused with a runtime_error, a type apart from the logic_error
// that misplaced cells give.
TEST(XlsxSheetWriter, ATextPastACellsCharactersIsRefused) {
    const std::string omega = "\xCE\xA9";
    std::string full;
    for (std::size_t i = 0; i < kXlsxCellCharacters; ++i)
        full += omega;  // 32,767 characters in twice as many bytes: they fit
    StringSink sink;
    XlsxWorkbook workbook(sink);
    XlsxSheetWriter& writer = workbook.addSheet(layout("L", 2, 1));
    EXPECT_NO_THROW(writer.text(0, 0, full));
    EXPECT_THROW(writer.text(1, 0, full + "x"), std::runtime_error);
}

// Cells go in row by row and left to right within a row. The sheet has 3 rows and 2 columns, so
// column 2 and row 3 are each the first index outside it.
TEST(XlsxSheetWriter, CellsOutOfOrderOrOutsideTheSheetAreLogicErrors) {
    StringSink sink;
    XlsxWorkbook workbook(sink);
    XlsxSheetWriter& writer = workbook.addSheet(layout("O", 3, 2));
    writer.number(1, 1, 1);
    EXPECT_THROW(writer.number(1, 1, 2), std::logic_error);  // the same cell again
    EXPECT_THROW(writer.number(1, 0, 2), std::logic_error);  // left of the last
    EXPECT_THROW(writer.number(0, 0, 2), std::logic_error);  // a row above
    EXPECT_THROW(writer.number(2, 2, 2), std::logic_error);  // past the columns
    EXPECT_THROW(writer.number(3, 0, 2), std::logic_error);  // past the rows
    // Column 0 is allowed again because the row has moved on. It also shows that the refused write
    // to (2, 2) did not advance the writer's position, or this cell would count as left of the
    // last.
    EXPECT_NO_THROW(writer.number(2, 0, 2));
}

TEST(XlsxWorkbook, SheetNamesASpreadsheetRefusesAreLogicErrors) {
    // The refused names are an empty one, ones with a forbidden character, one with apostrophes at
    // its ends, one of 32 characters, and one that differs from an existing sheet's just in case.
    // An apostrophe inside a name is allowed, as "Third's" shows further down.
    for (const std::string name : {"", "a/b", "a[1]", "what?", "x*", "c:d", "back\\", "'quoted'",
                                   "thirty-two characters, one more!", "Records"}) {
        StringSink sink;
        XlsxWorkbook workbook(sink);
        workbook.addSheet(layout("records", 1, 1));  // the same name in other letters
        EXPECT_THROW(workbook.addSheet(layout(name, 1, 1)), std::logic_error) << name;
    }
    StringSink sink;
    XlsxWorkbook workbook(sink);
    EXPECT_NO_THROW(workbook.addSheet(layout("thirty-one characters, no more.", 1, 1)));
    EXPECT_NO_THROW(workbook.addSheet(layout("Records 2 (\xCE\xA9)", 1, 1)));
    // The name is valid, so the row count alone causes the refusal, and as a runtime_error rather
    // than the logic_error of a bad name.
    EXPECT_THROW(workbook.addSheet(layout("R", kXlsxRows + 1, 1)), std::runtime_error);
}

// Every part is declared and every relationship leads to a part: what a spreadsheet follows to
// find the sheets, in their order, with their filters and widths.
TEST(XlsxWorkbook, ThePackagesPartsAreWhereItsRelationshipsSay) {
    const auto byName = workbookOf([](XlsxWorkbook& workbook) {
        workbook.setProperties("Insulation history of <M&1>", "");
        const XlsxStyle bold = workbook.addStyle({.bold = true, .numberFormat = ""});
        const XlsxStyle date = workbook.addStyle({.bold = false, .numberFormat = "yyyy-mm-dd"});
        workbook
            .addSheet({.name = "First",
                       .columnWidths = {10, 0.5},
                       .rows = 4,
                       .columns = 3,
                       .autofilter = true})
            .text(0, 0, "head", bold);
        workbook.addSheet(layout("Second one", 1, 1)).number(0, 0, 46'000, date);
        // 27 columns take the range past Z to AA. No cell is written to this sheet, so the filter
        // range expected below can come only from the declared rows and columns.
        workbook.addSheet(
            {.name = "Third's", .columnWidths = {}, .rows = 2, .columns = 27, .autofilter = true});
    });

    const std::string& types = byName.at("[Content_Types].xml");
    for (const auto& [name, content] : byName) {
        if (name.ends_with(".rels") || name == "[Content_Types].xml")
            continue;
        EXPECT_NE(types.find("PartName=\"/" + name + "\""), std::string::npos) << name;
    }
    const std::regex target(R"re(Id="(rId\d+)" Type="[^"]*" Target="([^"]+)")re");
    std::map<std::string, std::string> workbookTargets;
    // Targets are relative to the folder of the part that owns the relationships, so
    // worksheets/sheet1.xml in the workbook's list means xl/worksheets/sheet1.xml.
    for (const auto& [rels, base] : {std::pair<std::string, std::string>{"_rels/.rels", ""},
                                     {"xl/_rels/workbook.xml.rels", "xl/"}}) {
        const std::string& xml = byName.at(rels);
        for (std::sregex_iterator it(xml.begin(), xml.end(), target), end; it != end; ++it) {
            EXPECT_TRUE(byName.contains(base + (*it)[2].str())) << (*it)[2];
            // Relationship ids are unique just within one .rels part; keeping the package's own
            // ids out stops its rId1 from mixing with the workbook's.
            if (!base.empty())
                workbookTargets[(*it)[1]] = base + (*it)[2].str();
        }
    }
    const std::string& workbook = byName.at("xl/workbook.xml");
    const std::regex sheet(R"re(<sheet name="([^"]*)" sheetId="\d+" r:id="(rId\d+)"/>)re");
    std::vector<std::pair<std::string, std::string>> sheets;
    // Matches come in document order, which is the order of the tabs. An id without a relationship
    // yields an empty path here and fails the comparison with the expected list.
    for (std::sregex_iterator it(workbook.begin(), workbook.end(), sheet), end; it != end; ++it)
        sheets.emplace_back((*it)[1], workbookTargets[(*it)[2]]);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"First", "xl/worksheets/sheet1.xml"},
        {"Second one", "xl/worksheets/sheet2.xml"},
        {"Third's", "xl/worksheets/sheet3.xml"},
    };
    EXPECT_EQ(sheets, expected);

    // Filters as hidden names, a quoted sheet name doubling its apostrophe.
    EXPECT_NE(workbook.find("<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" "
                            "hidden=\"1\">First!$A$1:$C$4</definedName>"),
              std::string::npos)
        << workbook;
    EXPECT_NE(workbook.find("localSheetId=\"2\" hidden=\"1\">'Third''s'!$A$1:$AA$2<"),
              std::string::npos)
        << workbook;

    const std::string& first = byName.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(first.find("<dimension ref=\"A1:C4\"/>"), std::string::npos);
    EXPECT_NE(first.find("tabSelected=\"1\""), std::string::npos);
    EXPECT_NE(first.find("<autoFilter ref=\"A1:C4\"/>"), std::string::npos);
    // Widths as spreadsheet programs store them: whole pixels of a 7-pixel digit, padded.
    EXPECT_NE(first.find("<col min=\"1\" max=\"1\" width=\"10.7109375\" customWidth=\"1\"/>"),
              std::string::npos);
    // 0.85546875 is 219/256, or 6 pixels over 7 cut down to a 256th; the 10.7109375 above is
    // 2742/256, or 75 over 7 cut the same way.
    EXPECT_NE(first.find("<col min=\"2\" max=\"2\" width=\"0.85546875\" customWidth=\"1\"/>"),
              std::string::npos);
    const std::string& second = byName.at("xl/worksheets/sheet2.xml");
    EXPECT_EQ(second.find("tabSelected"), std::string::npos);
    EXPECT_NE(second.find("<dimension ref=\"A1\"/>"), std::string::npos);
    EXPECT_EQ(second.find("<cols>"), std::string::npos);
    const auto cells = irx::test::xlsxCells(second);
    // The cell holds just a style index, so the format has to be looked up in the styles part.
    EXPECT_EQ(irx::test::xlsxNumberFormat(byName.at("xl/styles.xml"), cells.at("A1").style),
              "yyyy-mm-dd");
    EXPECT_NE(byName.at("docProps/core.xml")
                  .find("<dc:title>Insulation history of "
                        "&lt;M&amp;1&gt;</dc:title>"),
              std::string::npos);
    EXPECT_EQ(byName.at("docProps/core.xml").find("<dc:subject>"), std::string::npos);
}

TEST(XlsxWorkbook, AWorkbookNeedsASheet) {
    StringSink sink;
    XlsxWorkbook workbook(sink);
    EXPECT_THROW(workbook.close(), std::logic_error);
}

}  // namespace
}  // namespace irx::files
