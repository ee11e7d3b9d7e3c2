/*
 * Turns a record into one line of text, CSV or a JSON object, and writes it to a byte sink as soon
 * as the record is handed over. The record is first laid out as eight optional texts in the order
 * of the keys, and the line is built from those, so both formats share the conversion of dates,
 * times and GBK texts. The stream object keeps the format, the sink and the decimal separator
 * between records. It writes the CSV header when constructed, ahead of the appended records.
 */
#include "cli/record_stream.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "cli/json_text.h"
#include "files/export/csv_field.h"
#include "files/export/table_csv_writer.h"
#include "recording/record_date.h"
#include "recording/si_reading.h"
#include "text/gbk.h"

namespace irx::cli {
namespace {

// The position ties a key to its value: fieldsOf fills the same indexes, and recordStreamLine
// takes the first and the last for numbers, so a reordering has to change all three.
constexpr std::array<std::string_view, 8> kKeys = {"no",   "date",     "time",   "value",
                                                   "unit", "function", "remark", "si_value"};

// A record's fields as texts, nullopt where it has nothing; the SI value is a number.
std::array<std::optional<std::string>, 8> fieldsOf(const recording::RecordView& record,
                                                   const std::string& decimalSep) {
    std::array<std::optional<std::string>, 8> fields;
    if (record.no)
        fields[0] = std::to_string(*record.no);
    if (record.date)
        fields[1] = recording::isoDateText(*record.date);
    if (record.timeMs) {
        // HH:MM:SS fills the eight bytes with no room for a terminator, so the string is built
        // from the returned length.
        char clock[8];
        fields[2] = std::string(clock, files::putClockTime(clock, *record.timeMs));
    }
    const auto utf8 = [](const std::optional<std::string_view>& gbk) {
        return gbk ? std::optional<std::string>(text::gbkToUtf8(*gbk)) : std::nullopt;
    };
    fields[3] = utf8(record.value);
    fields[4] = utf8(record.unit);
    fields[5] = utf8(record.vRange);
    fields[6] = utf8(record.iRange);
    // The SI value needs both value and unit; a pair that siReading gives nothing for leaves the
    // field empty.
    if (record.value && record.unit) {
        if (const auto si = recording::siReading(*record.value, *record.unit, decimalSep)) {
            char number[recording::kSiValueTextBytes];
            fields[7] = std::string(number, recording::putSiValue(number, si->value));
        }
    }
    return fields;
}

}  // namespace

std::string recordStreamCsvHeader() {
    std::string header;
    for (std::string_view key : kKeys)
        header.append(header.empty() ? "" : ",").append(key);
    return header + '\n';
}

std::string recordStreamLine(StreamFormat format, const recording::RecordView& record,
                             const std::string& decimalSep) {
    const auto fields = fieldsOf(record, decimalSep);
    std::string line;
    if (format == StreamFormat::Csv) {
        // A record with nothing but the number 3 becomes 3,,,,,,, with seven commas, so the
        // columns keep their places.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += ',';
            if (fields[i])
                files::appendCsvField(line, *fields[i]);
        }
    } else {
        line = "{";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += ',';
            line += jsonString(kKeys[i]) + ':';
            // No and the SI value are numbers; the rest are texts.
            const bool number = i == 0 || i == kKeys.size() - 1;
            line += !fields[i] ? "null" : number ? *fields[i] : jsonString(*fields[i]);
        }
        line += '}';
    }
    return line + '\n';
}

// The sink is held by reference and has to outlive the stream.
RecordStream::RecordStream(StreamFormat format, files::ByteSink& sink, std::string decimalSep)
    : format_(format), sink_(sink), decimalSep_(std::move(decimalSep)) {
    if (format_ == StreamFormat::Csv)
        sink_.write(recordStreamCsvHeader());
}

void RecordStream::append(const recording::RecordView& record) {
    sink_.write(recordStreamLine(format_, record, decimalSep_));
}

}  // namespace irx::cli
