// A worksheet's XML written as its cells come, straight into the workbook's zip entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/export/zip_writer.h"

namespace irx::files {

// The most characters a cell holds.
inline constexpr std::size_t kXlsxCellCharacters = 32'767;
// The rows and columns a worksheet has.
inline constexpr std::uint32_t kXlsxRows = 1'048'576;
inline constexpr std::uint32_t kXlsxColumns = 16'384;

// A cell format of the workbook, from XlsxWorkbook::addStyle(); the default one shows numbers
// as General.
struct XlsxStyle {
    std::uint32_t index = 0;
};

// What a sheet is before its cells: its first row is a header that stays in sight (frozen).
struct XlsxSheetLayout {
    std::string name;                  // 1 to 31 characters, none of []:*?/\ and no ' at the ends
    std::vector<double> columnWidths;  // in characters, from column A on
    std::uint32_t rows = 1;            // the rows it will have, the header among them
    std::uint32_t columns = 1;         // ...and the columns
    bool autofilter = false;           // a filter on the header over all of its rows
};

// Writes one sheet's XML into an entry of `zip`, which it has begun: the layout first, then the
// cells, in rows from the top and, in a row, from the left (an empty row writes nothing), then
// the end. Numbers are written in the C locale's notation whatever the thread's locale; a text
// is an inline string, its characters that XML cannot hold escaped as spreadsheet programs
// read them back ("_x000D_"). Rows and columns count from 0.
class XlsxSheetWriter {
  public:
    XlsxSheetWriter(ZipWriter& zip, const XlsxSheetLayout& layout, bool selected);
    XlsxSheetWriter(const XlsxSheetWriter&) = delete;
    XlsxSheetWriter& operator=(const XlsxSheetWriter&) = delete;

    // A number cell; a value that is not finite, which no cell holds, is the error #NUM!.
    void number(std::uint32_t row, std::uint32_t column, double value, XlsxStyle style = {});
    // A text cell of UTF-8; an empty text is no cell. A text of more characters than a cell
    // holds throws std::runtime_error.
    void text(std::uint32_t row, std::uint32_t column, std::string_view utf8, XlsxStyle style = {});
    // Writes the rest of the sheet; the zip entry stays open.
    void finish();

  private:
    char* startCell(std::uint32_t row, std::uint32_t column, XlsxStyle style, std::size_t extra);
    void openRow(std::uint32_t row);
    char* room(std::size_t bytes);
    void put(std::string_view text);
    void flush();

    ZipWriter& zip_;
    bool autofilter_;
    std::uint32_t rows_;
    std::string lastCell_;  // the filter's range ends there
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::vector<std::string> columnNames_;
    std::int64_t row_ = -1;
    std::int64_t column_ = -1;
    char rowNumber_[12] = {};
    std::size_t rowNumberLength_ = 0;
};

// Characters of UTF-8 text, as the limits of cells and sheet names count them.
std::size_t xlsxCharacters(std::string_view utf8);

// The name of a column: "A", "Z", "AA", ... "XFD".
std::string xlsxColumnName(std::uint32_t column);

// A sheet's width in characters as the file holds it: the width that shows that many digits of
// the default font with the cell's padding.
double xlsxColumnWidth(double characters);

}  // namespace irx::files
