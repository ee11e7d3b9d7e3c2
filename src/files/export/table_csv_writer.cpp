/*
 * Streams a measurement table as comma-separated UTF-8 text. writeCsvTable sends the header
 * through a block writer, then lets one CsvWriter format each record straight into the block
 * writer's free room and advances by the bytes written. Nothing checks for space while a line is
 * being built: the static_assert on the longest line covers that, so a new or wider column has to
 * be added to its sum. The CsvWriter carries the last date and the last converted texts from one
 * record to the next, so a single one serves the whole table.
 */
#include "files/export/table_csv_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "files/export/csv_field.h"
#include "recording/record_date.h"
#include "recording/si_reading.h"
#include "text/gbk.h"

namespace irx::files {
namespace {

using recording::RecordView;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// The longest line: No, a date, a time, four texts of the table's limit at three UTF-8 bytes a
// GBK byte (a byte that is no GBK becomes U+FFFD) as quoted fields, the SI value, the commas and
// the line end.
static_assert(11 + 10 + 8 + 4 * csvFieldCapacity(3 * recording::kMaxTextBytes) +
                  recording::kSiValueTextBytes + 4 + 8 + 2 <
              BlockWriter::kRoomBytes);

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text column in UTF-8. Units, functions and remarks come in long runs of the same text, so
// the last conversion is kept.
class TextColumn {
  public:
    // An absent text writes nothing and its field stays empty between the commas. ASCII bytes are
    // the same in GBK and UTF-8, so they go out directly and leave the kept conversion in place
    // for the next text that needs it.
    char* put(char* out, const std::optional<std::string_view>& gbk) {
        if (!gbk)
            return out;
        if (isAscii(*gbk))
            return putCsvField(out, *gbk);
        if (!valid_ || gbk_ != *gbk) {
            gbk_.assign(gbk->data(), gbk->size());
            utf8_ = text::gbkToUtf8(*gbk);
            valid_ = true;
        }
        return putCsvField(out, utf8_);
    }

  private:
    std::string gbk_;
    std::string utf8_;
    bool valid_ = false;
};

// Holds for 0 to 99: 7 gives "07", but 100 would give a colon as its first character.
char* putTwoDigits(char* out, std::int32_t value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// Keeps only a view of the decimal separator, whose text must outlive the writer.
class CsvWriter {
  public:
    explicit CsvWriter(std::string_view decimalSep) : decimalSep_(decimalSep) {}

    char* putRecord(char* out, const RecordView& record) {
        if (record.no)
            out = std::to_chars(out, out + 11, *record.no).ptr;
        *out++ = ',';
        if (record.date) {
            // Records of the same day reuse the formatted text. The two fields start as a matching
            // pair for day 0, so even the first comparison is valid.
            if (*record.date != day_) {
                day_ = *record.date;
                dayText_ = recording::isoDateText(day_);
            }
            out = put(out, dayText_);
        }
        *out++ = ',';
        if (record.timeMs)
            out = putClockTime(out, *record.timeMs);
        // Without both a value and a unit, or when siReading gives nothing, the last two fields
        // stay empty. Their commas are still written, so a line has nine fields in any case.
        std::optional<recording::SiReading> si;
        if (record.value && record.unit)
            si = recording::siReading(*record.value, *record.unit, decimalSep_);
        *out++ = ',';
        out = value_.put(out, record.value);
        *out++ = ',';
        out = unit_.put(out, record.unit);
        *out++ = ',';
        out = function_.put(out, record.vRange);
        *out++ = ',';
        out = remark_.put(out, record.iRange);
        *out++ = ',';
        if (si)
            out = recording::putSiValue(out, si->value);
        *out++ = ',';
        if (si)
            out = put(out, recording::siUnitUtf8(si->unit));
        return put(out, kLineEnd);
    }

  private:
    std::string_view decimalSep_;
    std::int32_t day_ = 0;
    std::string dayText_ = recording::isoDateText(0);
    TextColumn value_, unit_, function_, remark_;
};

}  // namespace

char* putClockTime(char* out, std::int32_t timeMs) {
    // Integer division drops the milliseconds: 3723999 gives 3723 seconds, written as "01:02:03".
    const std::int32_t seconds = timeMs / 1000;
    out = putTwoDigits(out, seconds / 3600);
    *out++ = ':';
    out = putTwoDigits(out, seconds / 60 % 60);
    *out++ = ':';
    return putTwoDigits(out, seconds % 60);
}

void writeCsvTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                   ByteSink& sink, const WorkProgress& progress) {
    BlockWriter out(sink);
    std::string header(kByteOrderMark);
    for (std::size_t i = 0; i < kSpreadsheetColumns.size(); ++i) {
        if (i > 0)
            header += ',';
        header += kSpreadsheetColumns[i];
    }
    header += kLineEnd;
    out.append(header);
    CsvWriter writer(decimalSep);
    for (std::size_t row = 0; row < table.size(); ++row) {
        noteRecordsWritten(progress, row, table.size());
        out.advance(writer.putRecord(out.room(), table.at(row)));
    }
    out.flush();
}

}  // namespace irx::files
