/*
 * Turns a report into plain text, CSV or HTML. All three formats go through writePages, which
 * appends each page to one buffer, passes it to the sink as it fills and asks the progress
 * callback whether to go on. Text turns millimetres into character columns, CSV drops the
 * positions, and HTML keeps them as CSS lengths. HTML also writes a head before the pages and
 * closing tags after them, and its style rules must match the class names the page code puts out.
 */
#include "report/report_exports.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

#include "files/export/csv_field.h"

namespace irx::report {
namespace {

constexpr double kMmPerColumn = 2.0;

// Characters, not bytes: "Ω" takes two bytes and one column.
std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "Ω" is CE A9, and only
        // CE counts.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Where a text of the text export starts: at its own column, or one blank after the text
// before it when that one runs longer.
std::size_t textStart(const PlacedText& text, std::size_t lineLength) {
    std::size_t column = textColumn(text.leftMm);
    // Only a text with a box is centred. The title's box of 78.32 mm is 39 columns; its 17
    // characters then start (39 - 17) / 2 = 11 columns into it.
    if (text.boxWidthMm > 0) {
        const auto boxColumns =
            static_cast<std::size_t>(std::lround(text.boxWidthMm / kMmPerColumn));
        const std::size_t length = characterCount(text.text);
        if (length < boxColumns)
            column += (boxColumns - length) / 2;
    }
    // Also keeps the result from falling below lineLength, which appendTextLine subtracts from it
    // as an unsigned number. After a line of 20 characters, column 18 becomes 21.
    if (lineLength > 0 && column < lineLength + 1)
        column = lineLength + 1;
    return column;
}

void appendTextLine(const PlacedBand& band, std::string& out) {
    // Left to right, whatever order the band paints them in.
    std::vector<const PlacedText*> ordered;
    ordered.reserve(band.texts.size());
    for (const PlacedText& text : band.texts)
        ordered.push_back(&text);
    // Stable, so texts with the same left edge keep their painting order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const PlacedText* a, const PlacedText* b) {
        return a->leftMm < b->leftMm;
    });
    std::size_t length = 0;
    for (const PlacedText* placed : ordered) {
        const PlacedText& text = *placed;
        // An empty text takes no blanks and does not push the next one along; a band of empty
        // texts still gives its line end.
        if (text.text.empty())
            continue;
        const std::size_t column = textStart(text, length);
        out.append(column - length, ' ');
        out += text.text;
        length = column + characterCount(text.text);
    }
    out += '\n';
}

// The bands of the results pages hold several lines each: a line of text a line of the band.
void appendTextLines(const PlacedBand& band, std::string& out) {
    // The other bands become a single line even where their texts differ in height, as the title
    // and the print date do.
    if (band.kind != BandKind::ResultsHeading && band.kind != BandKind::ResultsColumnHeader &&
        band.kind != BandKind::TestResult) {
        appendTextLine(band, out);
        return;
    }
    std::vector<double> tops;
    for (const PlacedText& text : band.texts) {
        // Heights are compared exactly, here and in the copy below, so texts belong to one line
        // only if their topMm values are identical.
        if (std::find(tops.begin(), tops.end(), text.topMm) == tops.end())
            tops.push_back(text.topMm);
    }
    std::sort(tops.begin(), tops.end());
    for (const double top : tops) {
        PlacedBand line{band.kind, top, 0, {}};
        std::copy_if(band.texts.begin(), band.texts.end(), std::back_inserter(line.texts),
                     [top](const PlacedText& text) { return text.topMm == top; });
        appendTextLine(line, out);
    }
}

// Keeps the band's painting order and writes empty texts as empty fields, so later fields do not
// move to another column.
void appendCsvLine(const PlacedBand& band, std::string& out) {
    bool first = true;
    for (const PlacedText& text : band.texts) {
        if (!first)
            out += ',';
        first = false;
        files::appendCsvField(out, text.text);
    }
    out += '\n';
}

// Writes every page through `appendPage`, one buffered block at a time.
template <typename AppendPage>
bool writePages(const DataReport& report, files::ByteSink& sink, const PageProgress& progress,
                AppendPage appendPage) {
    files::BufferedSink buffered(sink);
    const std::size_t pages = report.pageCount();
    for (std::size_t index = 0; index < pages; ++index) {
        appendPage(report.page(index), buffered.buffer());
        buffered.flushIfFull();
        // Asked after the page is in the buffer, so a stop still delivers that page: refusing
        // after page 2 of 3 leaves pages 1 and 2 in the sink. An empty callback never stops the
        // output.
        if (progress && !progress(index + 1, pages)) {
            buffered.flush();
            return false;
        }
    }
    buffered.flush();
    return true;
}

// Roles share a class where textFont gives them the same font. htmlHead writes the rule for one
// role of each class, so a role given a font of its own needs its own class and rule too.
const char* styleClass(TextStyle style) {
    switch (style) {
        case TextStyle::Title:
            return "title";
        case TextStyle::DateLabel:
        case TextStyle::Date:
            return "date";
        case TextStyle::ColumnTitle:
        case TextStyle::Field:
        case TextStyle::OfLabel:
            return "text";
        case TextStyle::PageLabel:
            return "pagelabel";
        case TextStyle::PageNumber:
            return "pagenumber";
        case TextStyle::PageCount:
            return "pagecount";
        case TextStyle::Heading:
            return "heading";
        case TextStyle::ResultsTitle:
            return "resultstitle";
    }
    return "text";
}

// The two system colours map to CSS system colour names, so the reader's desktop decides them;
// blue is fixed.
const char* cssColour(TextColour colour) {
    switch (colour) {
        case TextColour::WindowText:
            return "WindowText";
        case TextColour::ToolTipText:
            return "InfoText";
        case TextColour::Blue:
            return "#0000ff";
    }
    return "WindowText";
}

// A CSS length takes "." whatever the process locale, so no printf here.
std::string millimetres(double mm) {
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, mm, std::chars_format::fixed, 2);
    std::string length(text, written.ptr);
    length += "mm";
    return length;
}

// Byte by byte is enough for UTF-8: the four characters replaced are ASCII and never occur inside
// a longer sequence.
void appendEscaped(std::string_view text, std::string& out) {
    for (char c : text) {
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
                out += c;
        }
    }
}

// Where each column of the detail table starts, from the band's left edge: where its title or
// its field starts, whichever is further left; the first column starts at the edge.
double columnStartMm(std::size_t column) {
    if (column == 0)
        return 0;
    // One past the last column gives the band's right edge, from which htmlHead gets the last
    // width: 189.97 - 162.98 = 26.99 mm.
    if (column >= kColumns.size())
        return kBandWidthMm;
    return std::min(kColumns[column].titleLeftMm, kColumns[column].fieldLeftMm);
}

void appendStyleRule(TextStyle style, std::string& out) {
    const TextFont font = textFont(style);
    out += ".";
    out += styleClass(style);
    out += " { font-family: \"";
    out += font.family;
    out += R"(", "Liberation Sans", sans-serif; font-size: )";
    // The sizes in textFont are whole numbers, so the cast loses nothing and no decimal separator
    // is needed.
    out += std::to_string(static_cast<int>(font.pointSize));
    out += "pt; color: ";
    out += cssColour(font.colour);
    if (font.bold)
        out += "; font-weight: bold";
    if (font.underline)
        out += "; text-decoration: underline";
    out += "; }\n";
}

// Styles for every text role, and the table's columns, each text indented to its own place.
std::string htmlHead(bool withResults) {
    // Each page is the positioned parent of its contents, so their offsets count from the paper's
    // corner. Preserved white space keeps the title's leading blank and stops texts from wrapping.
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>TEST DATA REPORT</title>\n<style>\n"
        "@page { size: A4; margin: 0 }\n"
        "body { margin: 0; background: #ffffff; }\n"
        ".page { position: relative; width: " +
        millimetres(kPageWidthMm) + "; height: " + millimetres(kPageHeightMm) +
        "; overflow: hidden; background: #ffffff; break-after: page; }\n"
        ".page > div { position: absolute; white-space: pre; }\n"
        "table.details { position: absolute; left: " +
        millimetres(kMarginMm) + "; top: " + millimetres(kColumnHeaderTopMm) +
        "; width: " + millimetres(kBandWidthMm) +
        "; table-layout: fixed; border-collapse: collapse; }\n"
        "table.details th, table.details td { padding: 0; text-align: left;"
        " vertical-align: top; font-weight: normal; white-space: pre; }\n"
        "tr.titles { height: " +
        millimetres(kColumnHeaderHeightMm) +
        "; }\n"
        "tr.detail { height: " +
        millimetres(kDetailHeightMm) + "; }\n";
    for (TextStyle style : {TextStyle::Title, TextStyle::Date, TextStyle::Field,
                            TextStyle::PageLabel, TextStyle::PageNumber, TextStyle::PageCount}) {
        appendStyleRule(style, out);
    }
    // Only a report with results pages has their heading: the records' alone stay as they were.
    if (withResults) {
        appendStyleRule(TextStyle::Heading, out);
        appendStyleRule(TextStyle::ResultsTitle, out);
    }
    out += ".title { text-align: center; }\n";
    // Paddings make up the distance from the column's start to its text. "Value" starts at 64.29
    // and is 99.48 - 64.29 = 35.19 mm wide; its title gets no left padding and its fields 65.62 -
    // 64.29 = 1.33 mm.
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        const ColumnPlace& place = kColumns[column];
        const double start = columnStartMm(column);
        const std::string c = "c" + std::to_string(column);
        out += "col." + c + " { width: " + millimetres(columnStartMm(column + 1) - start) + "; }\n";
        out += "th." + c + " { padding-left: " + millimetres(place.titleLeftMm - start) +
               "; padding-top: " + millimetres(kColumnTitleTopMm) + "; }\n";
        out += "td." + c + " { padding-left: " + millimetres(place.fieldLeftMm - start) +
               "; padding-top: " + millimetres(place.fieldTopMm) + "; }\n";
    }
    out += "</style>\n</head>\n<body>\n";
    return out;
}

void appendPlaced(const PlacedText& text, std::string& out) {
    out += "<div class=\"";
    out += styleClass(text.style);
    out += "\" style=\"left: " + millimetres(text.leftMm) + "; top: " + millimetres(text.topMm);
    // Without a width the block shrinks to its text, and the title's centring would have no box to
    // work in.
    if (text.boxWidthMm > 0) {
        out += "; width: " + millimetres(text.boxWidthMm) +
               "; height: " + millimetres(text.boxHeightMm);
    }
    out += "\">";
    appendEscaped(text.text, out);
    out += "</div>\n";
}

// The position in the band picks the column class, so the texts must come in the order of
// kColumns. An empty text still gets its cell, which keeps the following ones in their columns.
void appendTableRow(const PlacedBand& band, const char* rowClass, const char* cell,
                    std::string& out) {
    out += "<tr class=\"";
    out += rowClass;
    out += "\">";
    for (std::size_t column = 0; column < band.texts.size(); ++column) {
        out += "<";
        out += cell;
        out += " class=\"text c" + std::to_string(column) + "\">";
        appendEscaped(band.texts[column].text, out);
        out += "</";
        out += cell;
        out += ">";
    }
    out += "</tr>\n";
}

// A results page has no table: every text stands at its place, as on paper.
void appendHtmlResultsPage(const ReportPage& page, std::string& out) {
    out += "<div class=\"page\">\n";
    for (const PlacedBand& band : page.bands) {
        for (const PlacedText& text : band.texts)
            appendPlaced(text, out);
    }
    out += "</div>\n";
}

void appendHtmlPage(const ReportPage& page, std::string& out) {
    if (page.holdsResults()) {
        appendHtmlResultsPage(page, out);
        return;
    }
    out += "<div class=\"page\">\n";
    out += "<table class=\"details\">\n<colgroup>";
    // The table layout is fixed, so the widths come from these elements and not from the length of
    // the texts.
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        out += "<col class=\"c" + std::to_string(column) + "\">";
    }
    out += "</colgroup>\n";
    for (const PlacedBand& band : page.bands) {
        if (band.kind == BandKind::ColumnHeader)
            appendTableRow(band, "titles", "th", out);
        if (band.kind == BandKind::Detail)
            appendTableRow(band, "detail", "td", out);
    }
    out += "</table>\n";
    // A second pass, because these blocks cannot stand between table rows. They are placed
    // absolutely, so coming after the table does not move them.
    for (const PlacedBand& band : page.bands) {
        if (band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter)
            continue;
        for (const PlacedText& text : band.texts)
            appendPlaced(text, out);
    }
    out += "</div>\n";
}

}  // namespace

std::size_t textColumn(double leftMm) {
    // Counted from the margin and rounded to the nearest column: 75.62 mm gives 65.62 / 2 = 32.81,
    // column 33. A text left of the margin goes to column 0.
    return static_cast<std::size_t>(std::max(0L, std::lround((leftMm - kMarginMm) / kMmPerColumn)));
}

bool writeReportText(const DataReport& report, files::ByteSink& sink,
                     const PageProgress& progress) {
    return writePages(report, sink, progress, [](const ReportPage& page, std::string& out) {
        // The form feed goes before a page, not after it, so the output does not end with a blank
        // sheet.
        if (page.number > 1)
            out += '\f';
        for (const PlacedBand& band : page.bands)
            appendTextLines(band, out);
    });
}

bool writeReportCsv(const DataReport& report, files::ByteSink& sink, const PageProgress& progress) {
    return writePages(report, sink, progress, [](const ReportPage& page, std::string& out) {
        for (const PlacedBand& band : page.bands)
            appendCsvLine(band, out);
    });
}

}  // namespace irx::report

namespace irx::report {

bool writeReportHtml(const DataReport& report, files::ByteSink& sink,
                     const PageProgress& progress) {
    // Goes straight to the sink, before writePages sets up its own buffer.
    sink.write(htmlHead(report.resultsPageCount() > 0));
    const bool complete = writePages(report, sink, progress, appendHtmlPage);
    // Written after a stop as well, so a shortened document is still closed. The order holds
    // because writePages flushes its buffer on both of its returns.
    sink.write("</body>\n</html>\n");
    return complete;
}

}  // namespace irx::report
