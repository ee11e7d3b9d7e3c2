#include <algorithm>
#include <charconv>
#include <cstring>

#include "files/text/table_text_file.h"
#include "util/blank_trim.h"

namespace irx::files {
namespace {

using recording::RecordView;

constexpr std::string_view kNull = "NULL";
constexpr std::string_view kLineEnd = "\r\n";

// The longest record line: No, a time text of up to 255 bytes, four texts of the table's
// limit, the TABs and the line end.
static_assert(11 + 255 + 4 * recording::kMaxTextBytes + 5 + 2 < BlockWriter::kRoomBytes);

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A part trimmed of codes 0 to 32, "NULL" when nothing is left; a TAB, CR or LF inside becomes a
// blank, so that the record stays one line of six parts.
char* putPart(char* out, std::string_view text) {
    text = util::trimBlanks(text);
    if (text.empty())
        return put(out, kNull);
    for (const char c : text)
        *out++ = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    return out;
}

// The time part of a record line. Readings come about twice a second, so the text of the last
// second is kept rather than formatted again.
class TimePart {
  public:
    explicit TimePart(const text::TimeTextFormat& format) : format_(format) {}

    char* write(char* out, const std::optional<std::int32_t>& timeMs) {
        const std::int32_t second = timeMs ? *timeMs / 1000 : -1;
        if (second != second_ || part_.empty()) {
            std::string rendered;
            if (timeMs)
                format_.append(*timeMs, rendered);
            // The regional format is the user's; keep the line within bounds whatever it holds.
            rendered.resize(std::min<std::size_t>(rendered.size(), 255));
            part_.resize(rendered.size() + kNull.size());
            part_.resize(static_cast<std::size_t>(putPart(part_.data(), rendered) - part_.data()));
            second_ = second;
        }
        return put(out, part_);
    }

  private:
    const text::TimeTextFormat& format_;
    std::int32_t second_ = -1;
    std::string part_;
};

char* putRecord(char* out, const RecordView& record, TimePart& time) {
    if (record.no)
        out = std::to_chars(out, out + 11, *record.no).ptr;
    *out++ = '\t';
    out = time.write(out, record.timeMs);
    for (const auto* text : {&record.value, &record.unit, &record.vRange, &record.iRange}) {
        *out++ = '\t';
        out = putPart(out, text->value_or(std::string_view()));
    }
    return put(out, kLineEnd);
}

}  // namespace

std::string textTableHeader() {
    std::string header;
    for (std::size_t i = 0; i < kFieldOrder.size(); ++i) {
        if (i > 0)
            header += '\t';
        header += columnTitle(kFieldOrder[i]);
    }
    header += kLineEnd;
    return header;
}

void appendTextRecordLine(const RecordView& record, const text::TimeTextFormat& timeFormat,
                          std::string& out) {
    const std::size_t before = out.size();
    out.resize(before + BlockWriter::kRoomBytes);
    TimePart time(timeFormat);
    out.resize(static_cast<std::size_t>(putRecord(out.data() + before, record, time) - out.data()));
}

void writeTextTable(const recording::MeasurementTable& table,
                    const text::TimeTextFormat& timeFormat, ByteSink& sink,
                    const WorkProgress& progress) {
    BlockWriter out(sink);
    out.append(textTableHeader());
    TimePart time(timeFormat);
    for (std::size_t row = 0; row < table.size(); ++row) {
        noteRecordsWritten(progress, row, table.size());
        out.advance(putRecord(out.room(), table.at(row), time));
    }
    out.flush();
}

}  // namespace irx::files
