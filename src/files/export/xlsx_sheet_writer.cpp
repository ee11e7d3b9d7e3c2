#include "files/export/xlsx_sheet_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace irx::files {
namespace {

// A block of XML handed to the compressor at once: large enough that zlib's call costs nothing.
constexpr std::size_t kBlockBytes = std::size_t{256} * 1024;
// What a cell takes besides its text: `<c r="XFD1048576" s="4294967295" t="inlineStr"><is>`
// with `<t xml:space="preserve">` and the closing tags, or a number of up to 24 characters.
constexpr std::size_t kCellFrameBytes = 128;
// The most bytes a text's byte becomes: a control character's "_x001F_".
constexpr std::size_t kMostEscapedBytes = 7;
// Integers up to this are written as integers, every one of them exact in a double.
constexpr double kLargestPlainInteger = 1e15;

char* copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Bytes a text cannot hold as they are: markup, the control characters XML 1.0 has no place for
// (all but tab and line feed) and the "_" that could start what reads as an escape.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = c != '\t' && c != '\n';
    table['&'] = table['<'] = table['>'] = table['_'] = true;
    return table;
}();

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether `text` from `at` reads as a spreadsheet's escape "_xHHHH_".
bool startsEscape(std::string_view text, std::size_t at) {
    return text.size() - at >= 7 && text[at] == '_' && text[at + 1] == 'x' &&
           isHexDigit(text[at + 2]) && isHexDigit(text[at + 3]) && isHexDigit(text[at + 4]) &&
           isHexDigit(text[at + 5]) && text[at + 6] == '_';
}

// Writes `text` escaped, kMostEscapedBytes a byte at most.
char* putEscaped(char* out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!kNeedsEscape[byte]) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        switch (byte) {
            case '&':
                out = copy(out, "&amp;");
                break;
            case '<':
                out = copy(out, "&lt;");
                break;
            case '>':
                out = copy(out, "&gt;");
                break;
            case '_':
                // A literal "_x0041_" would read back as "A": its "_" is itself escaped.
                out = copy(out, startsEscape(text, i) ? "_x005F_" : "_");
                break;
            default:
                out = copy(out, "_x00");
                *out++ = kHex[byte >> 4];
                *out++ = kHex[byte & 0xF];
                *out++ = '_';
                break;
        }
    }
    return out;
}

bool needsEscape(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return kNeedsEscape[static_cast<unsigned char>(c)]; });
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The shortest text that reads back as the same double, digits alone for an integer.
char* putNumber(char* out, double value) {
    if (value == std::trunc(value) && std::fabs(value) < kLargestPlainInteger)
        return std::to_chars(out, out + 24, static_cast<std::int64_t>(value)).ptr;
    return std::to_chars(out, out + 32, value).ptr;
}

}  // namespace

std::size_t xlsxCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;  // not a continuation byte
    }));
}

std::string xlsxColumnName(std::uint32_t column) {
    std::string name;
    for (std::uint64_t n = std::uint64_t{column} + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

double xlsxColumnWidth(double characters) {
    // The default font's digit is 7 pixels wide, a cell pads it with 5; the file counts in
    // 1/256 of a character.
    constexpr double kDigitPixels = 7;
    constexpr double kPaddingPixels = 5;
    const double pixels = characters < 1
                              ? std::floor(characters * (kDigitPixels + kPaddingPixels) + 0.5)
                              : std::floor(characters * kDigitPixels + 0.5) + kPaddingPixels;
    return std::floor(pixels / kDigitPixels * 256) / 256;
}

XlsxSheetWriter::XlsxSheetWriter(ZipWriter& zip, const XlsxSheetLayout& layout, bool selected)
    : zip_(zip),
      autofilter_(layout.autofilter),
      rows_(layout.rows),
      buffer_(std::make_unique<char[]>(kBlockBytes)),
      capacity_(kBlockBytes) {
    if (layout.rows < 1 || layout.columns < 1 || layout.columnWidths.size() > layout.columns)
        throw std::logic_error("a sheet of no rows or columns, or of widths past its columns");
    if (layout.rows > kXlsxRows || layout.columns > kXlsxColumns)
        throw std::runtime_error("more rows or columns than a sheet has");
    for (std::uint32_t column = 0; column < layout.columns; ++column)
        columnNames_.push_back(xlsxColumnName(column));
    lastCell_ = columnNames_.back() + std::to_string(layout.rows);

    put(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<dimension ref=")");
    put(layout.rows == 1 && layout.columns == 1 ? "A1" : "A1:" + lastCell_);
    put(R"("/><sheetViews><sheetView )");
    if (selected)
        put(R"(tabSelected="1" )");
    put(R"(workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" )"
        R"(state="frozen"/><selection pane="bottomLeft"/></sheetView></sheetViews>)"
        R"(<sheetFormatPr defaultRowHeight="15"/>)");
    if (!layout.columnWidths.empty()) {
        put("<cols>");
        for (std::size_t i = 0; i < layout.columnWidths.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            char width[32];
            const char* end =
                std::to_chars(width, width + sizeof width, xlsxColumnWidth(layout.columnWidths[i]))
                    .ptr;
            put(R"(<col min=")" + number + R"(" max=")" + number + R"(" width=")" +
                std::string(width, static_cast<std::size_t>(end - width)) +
                R"(" customWidth="1"/>)");
        }
        put("</cols>");
    }
    put("<sheetData>");
}

void XlsxSheetWriter::number(std::uint32_t row, std::uint32_t column, double value,
                             XlsxStyle style) {
    char* out = startCell(row, column, style, 0);
    if (std::isfinite(value)) {
        out = copy(out, "><v>");
        out = putNumber(out, value);
        out = copy(out, "</v></c>");
    } else {
        out = copy(out, R"( t="e"><v>#NUM!</v></c>)");
    }
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void XlsxSheetWriter::text(std::uint32_t row, std::uint32_t column, std::string_view utf8,
                           XlsxStyle style) {
    if (utf8.empty())
        return;
    if (utf8.size() > kXlsxCellCharacters && xlsxCharacters(utf8) > kXlsxCellCharacters)
        throw std::runtime_error("a text of more than 32,767 characters, more than a cell holds");
    char* out = startCell(row, column, style, kMostEscapedBytes * utf8.size());
    out = copy(out, R"( t="inlineStr"><is><t)");
    // Blanks at either end would otherwise be dropped as the file is read.
    if (isBlank(utf8.front()) || isBlank(utf8.back()))
        out = copy(out, R"( xml:space="preserve")");
    *out++ = '>';
    out = needsEscape(utf8) ? putEscaped(out, utf8) : copy(out, utf8);
    out = copy(out, "</t></is></c>");
    used_ = static_cast<std::size_t>(out - buffer_.get());
}

void XlsxSheetWriter::finish() {
    if (row_ >= 0)
        put("</row>");
    put("</sheetData>");
    if (autofilter_)
        put(R"(<autoFilter ref="A1:)" + lastCell_ + R"("/>)");
    put(R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" )"
        R"(footer="0.3"/></worksheet>)");
    flush();
}

// Opens the cell's row when it is a new one and writes `<c r="B7" s="2"`, with room after it
// for the rest of the cell and `extra` bytes.
char* XlsxSheetWriter::startCell(std::uint32_t row, std::uint32_t column, XlsxStyle style,
                                 std::size_t extra) {
    if (row < row_ || (row == row_ && column <= column_) || row >= rows_ ||
        column >= columnNames_.size())
        throw std::logic_error("a cell out of order or outside its sheet");
    if (row != row_)
        openRow(row);
    column_ = column;
    char* out = room(kCellFrameBytes + extra);
    out = copy(out, R"(<c r=")");
    out = copy(out, columnNames_[column]);
    out = copy(out, std::string_view(rowNumber_, rowNumberLength_));
    *out++ = '"';
    if (style.index != 0) {
        out = copy(out, R"( s=")");
        out = std::to_chars(out, out + 10, style.index).ptr;
        *out++ = '"';
    }
    return out;
}

void XlsxSheetWriter::openRow(std::uint32_t row) {
    if (row_ >= 0)
        put("</row>");
    row_ = row;
    column_ = -1;
    rowNumberLength_ = static_cast<std::size_t>(
        std::to_chars(rowNumber_, rowNumber_ + sizeof rowNumber_, row + 1).ptr - rowNumber_);
    put(R"(<row r=")");
    put(std::string_view(rowNumber_, rowNumberLength_));
    put(R"(">)");
}

char* XlsxSheetWriter::room(std::size_t bytes) {
    if (capacity_ - used_ < bytes) {
        flush();
        if (capacity_ < bytes) {
            buffer_ = std::make_unique<char[]>(bytes);
            capacity_ = bytes;
        }
    }
    return buffer_.get() + used_;
}

void XlsxSheetWriter::put(std::string_view text) {
    char* out = room(text.size());
    copy(out, text);
    used_ += text.size();
}

void XlsxSheetWriter::flush() {
    zip_.write(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

}  // namespace irx::files
