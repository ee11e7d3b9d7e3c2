/*
 * Writes a measurement table to a byte sink as an XML datapacket: a fixed head, one ROW element
 * per record, a fixed tail. Each put helper writes at a raw pointer and returns the position just
 * past its output, so the calls chain through one row. None of them checks for room; the
 * compile-time bound on the longest row stands in for that check, so a change to the row's format
 * must keep the bound true.
 */
#include <array>
#include <charconv>
#include <cstring>

#include "files/xml/table_xml_file.h"

namespace irx::files {
namespace {

using recording::RecordView;

// The declaration names no encoding, which XmlInputDecoder takes as GBK, matching the raw bytes
// that the rows carry.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  "
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"No\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"Time\" fieldtype=\"time\"/>"
    "<FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"V_Range\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"I_Range\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>";
constexpr std::string_view kTail = "</ROWDATA></DATAPACKET>";

// The replacement of each byte that an attribute value cannot hold as itself; empty for the rest.
constexpr std::array<std::string_view, 256> escapes() {
    std::array<std::string_view, 256> table{};
    table['<'] = "&lt;";
    table['>'] = "&gt;";
    table['&'] = "&amp;";
    table['"'] = "&quot;";
    table['\''] = "&apos;";
    table['\r'] = "&#013;";
    table['\n'] = "&#010;";
    table['\t'] = "&#009;";
    table['\\'] = "&#092;";
    return table;
}
constexpr std::array<std::string_view, 256> kEscapes = escapes();
// The length of "&quot;", "&apos;" and the numeric references. A longer entry in escapes() must
// raise this, or the row bound below counts too little.
constexpr std::size_t kLongestEscape = 6;

// The longest row: the names, No, Time, and four texts of the table's limit, all escaped.
static_assert(128 + 4 * recording::kMaxTextBytes * kLongestEscape < BlockWriter::kRoomBytes);

bool isGbkLead(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}
bool isGbkTrail(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A lead byte without a valid trail after it falls through to the table, has no entry there and is
// written as itself. The pair 81 5C stays two bytes, while a lone 5C becomes "&#092;".
char* putEscaped(char* out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A GBK trail byte may be a backslash; the character's two bytes pass unchanged.
        if (isGbkLead(byte) && i + 1 < text.size() &&
            isGbkTrail(static_cast<unsigned char>(text[i + 1]))) {
            *out++ = text[i];
            *out++ = text[++i];
        } else if (!kEscapes[byte].empty()) {
            out = put(out, kEscapes[byte]);
        } else {
            *out++ = text[i];
        }
    }
    return out;
}

// Digits of a value from 0 to 99999, at least `width` of them.
char* putDigits(char* out, std::int32_t value, int width) {
    // Digits are gathered lowest first and copied out in reverse, so 45 at width 5 gives "00045".
    // The buffer limits `width` to 5.
    char digits[5];
    int count = 0;
    // The body runs once even for 0, which must still give a digit.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 5);
    while (count < width)
        digits[count++] = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// hh:nn: then the seconds and milliseconds as one five-digit number of milliseconds.
char* putTime(char* out, std::int32_t timeMs) {
    // 3,723,045 ms gives 1 hour, 62 % 60 = 2 minutes and a remainder of 3045 ms, written
    // "01:02:03045".
    out = putDigits(out, timeMs / 3'600'000, 2);
    *out++ = ':';
    out = putDigits(out, timeMs / 60'000 % 60, 2);
    *out++ = ':';
    return putDigits(out, timeMs % 60'000, 5);
}

// An absent text leaves the attribute out, while an empty one is written as "", so the two stay
// distinct.
char* putText(char* out, std::string_view name, const std::optional<std::string_view>& text) {
    if (!text)
        return out;
    *out++ = ' ';
    out = put(out, name);
    out = put(out, "=\"");
    out = putEscaped(out, *text);
    *out++ = '"';
    return out;
}

char* putRow(char* out, const RecordView& record) {
    out = put(out, "<ROW");
    if (record.no) {
        out = put(out, " No=\"");
        // Eleven characters hold any 32-bit integer, sign included.
        out = std::to_chars(out, out + 11, *record.no).ptr;
        *out++ = '"';
    }
    if (record.timeMs) {
        out = put(out, " Time=\"");
        out = putTime(out, *record.timeMs);
        *out++ = '"';
    }
    out = putText(out, "Value", record.value);
    out = putText(out, "Unit", record.unit);
    out = putText(out, "V_Range", record.vRange);
    out = putText(out, "I_Range", record.iRange);
    return put(out, "/>");
}

}  // namespace

void writeXmlTable(const recording::MeasurementTable& table, ByteSink& sink,
                   const WorkProgress& progress) {
    BlockWriter out(sink);
    out.append(kHead);
    for (std::size_t row = 0; row < table.size(); ++row) {
        // Called before the row is written, so `row` is the number of rows already done.
        noteRecordsWritten(progress, row, table.size());
        out.advance(putRow(out.room(), table.at(row)));
    }
    out.append(kTail);
    out.flush();
}

}  // namespace irx::files
