#include <algorithm>

#include "files/text/table_text_file.h"
#include "recording/integer_text.h"
#include "text/gbk.h"
#include "text/translation.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using recording::RecordView;

constexpr std::string_view kNull = "NULL";

// A record line is a few hundred bytes; one this long is no table line, and holding it whole
// would let one line take any amount of memory.
constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

// SplitText for a record line, which stops at a seventh part: the line fails there anyway.
void splitRecordLine(std::string_view line, std::vector<std::string_view>& parts) {
    parts.clear();
    for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t')) {
        parts.push_back(line.substr(0, at));
        line.remove_prefix(at + 1);
        if (parts.size() == recording::kFieldCount)
            break;
    }
    parts.push_back(line);
}

std::size_t findLineEnd(std::string_view bytes, std::size_t from) {
    while (from < bytes.size() && bytes[from] != '\r' && bytes[from] != '\n')
        ++from;
    return from;
}

// A part that stands for a null field: written as "NULL", or left empty.
bool isNull(std::string_view part) {
    return part.empty() || part == kNull;
}

std::optional<std::string_view> textPart(const std::vector<std::string_view>& parts,
                                         std::size_t index) {
    if (index >= parts.size() || isNull(parts[index]))
        return std::nullopt;
    return parts[index];
}

// A part as a message quotes it: in quotes, at most 60 bytes of it, "…" after a cut, so that
// the message stays short however long the line.
std::string quotedPart(std::string_view gbk) {
    constexpr std::size_t kQuotedBytes = 60;
    std::size_t cut = std::min(gbk.size(), kQuotedBytes);
    // Not between the two bytes of a GBK character: count lead bytes from the start.
    for (std::size_t i = 0; i < cut; ++i) {
        if (static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size()) {
            if (i + 1 == cut) {
                cut = i;
                break;
            }
            ++i;
        }
    }
    std::string quoted = "'" + text::gbkToUtf8(gbk.substr(0, cut));
    if (cut < gbk.size())
        quoted += "\u2026";
    return quoted + "'";
}

std::string lineTooLong(std::size_t lineNumber) {
    return text::fillIn(text::translate("irx::files", "line %1: longer than %2 bytes"),
                        {std::to_string(lineNumber), std::to_string(kMaxLineBytes)});
}

// Turns one record line into a record; returns why not when a part does not fit its field.
std::optional<std::string> readRecord(const std::vector<std::string_view>& parts,
                                      const text::TimeTextFormat& timeFormat, RecordView& record) {
    if (parts.size() == 1 && parts[0].empty())
        return text::translate("irx::files", "an empty line");
    if (parts.size() > recording::kFieldCount)
        return text::translate("irx::files", "more than six parts");
    record = RecordView{};
    if (!isNull(parts[0])) {
        try {
            record.no = recording::ParseInt32(parts[0]);
        } catch (const recording::InvalidIntegerError&) {
            return text::fillIn(text::translate("irx::files", "%1 is not a valid integer value"),
                                {quotedPart(parts[0])});
        }
    }
    if (parts.size() > 1 && !isNull(parts[1])) {
        record.timeMs = timeFormat.parseAnyAccount(parts[1]);
        if (!record.timeMs) {
            return text::fillIn(
                text::translate("irx::files", "%1 is not a time in the format '%2'"),
                {quotedPart(parts[1]), timeFormat.pattern()});
        }
    }
    record.value = textPart(parts, 2);
    record.unit = textPart(parts, 3);
    record.vRange = textPart(parts, 4);
    record.iRange = textPart(parts, 5);
    return std::nullopt;
}

}  // namespace

void SplitText(std::string_view line, char delimiter, std::vector<std::string_view>& parts) {
    parts.clear();
    for (std::size_t at = line.find(delimiter); at != std::string_view::npos;
         at = line.find(delimiter)) {
        parts.push_back(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    parts.push_back(line);
}

TextTableLoader::TextTableLoader(MeasurementTable& table, const text::TimeTextFormat& timeFormat,
                                 std::size_t maxRecords)
    : table_(table), timeFormat_(timeFormat), maxRecords_(maxRecords) {}

bool TextTableLoader::feed(std::string_view piece) {
    if (!result_.ok)
        return false;
    if (piece.empty())
        return true;
    started_ = true;
    std::size_t at = 0;
    if (skipLf_) {
        skipLf_ = false;
        if (piece.front() == '\n')
            at = 1;
    }
    while (at < piece.size()) {
        const std::size_t end = findLineEnd(piece, at);
        if (end == piece.size()) {
            // The header is dropped unread, so its start need not be kept, however long it is.
            if (lineNumber_ == 0)
                break;
            if (carry_.size() + (piece.size() - at) > kMaxLineBytes) {
                return fail(lineTooLong(lineNumber_ + 1));
            }
            carry_.append(piece.substr(at));
            break;
        }
        std::string_view line = piece.substr(at, end - at);
        if (!carry_.empty()) {
            carry_.append(line);
            line = carry_;
        }
        const bool taken = takeLine(line);
        carry_.clear();
        if (!taken)
            return false;
        at = end + 1;
        if (piece[end] == '\r') {
            if (at == piece.size())
                skipLf_ = true;  // the LF may open the next piece
            if (at < piece.size() && piece[at] == '\n')
                ++at;
        }
    }
    return true;
}

LoadResult TextTableLoader::finish() {
    if (!result_.ok)
        return result_;
    if (!started_) {
        fail(text::translate("irx::files", "the file is empty"));
    } else if (!carry_.empty()) {
        takeLine(carry_);  // a last line without a line end
        carry_.clear();
    }
    return result_;
}

LoadResult TextTableLoader::abandon(std::string reason) {
    if (result_.ok)
        fail(std::move(reason));
    return result_;
}

bool TextTableLoader::takeLine(std::string_view line) {
    // The header is dropped unread: its columns may be in any order.
    if (lineNumber_++ == 0)
        return true;
    if (line.size() > kMaxLineBytes)
        return fail(lineTooLong(lineNumber_));
    if (table_.size() >= maxRecords_) {
        return fail(text::fillIn(
            text::translate("irx::files", "line %1: the table holds %2 records, its limit"),
            {std::to_string(lineNumber_), std::to_string(maxRecords_)}));
    }
    splitRecordLine(line, parts_);
    RecordView record;
    if (std::optional<std::string> failure = readRecord(parts_, timeFormat_, record)) {
        return fail(text::fillIn(text::translate("irx::files", "line %1: %2"),
                                 {std::to_string(lineNumber_), *failure}));
    }
    table_.append(record);
    ++result_.records;
    return true;
}

bool TextTableLoader::fail(std::string reason) {
    result_.ok = false;
    result_.reason = std::move(reason);
    return false;
}

LoadResult loadTextTable(std::string_view bytes, MeasurementTable& table,
                         const text::TimeTextFormat& timeFormat) {
    TextTableLoader loader(table, timeFormat);
    loader.feed(bytes);
    return loader.finish();
}

}  // namespace irx::files
