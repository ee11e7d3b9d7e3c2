#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/io/byte_sink.h"
#include "files/io/work_progress.h"
#include "files/table_columns.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::files {

// Splits `line` at every `delimiter` into `parts`, replacing what it held. A line without the
// delimiter gives one part, an empty line one empty part, two delimiters in a row an empty part
// between them, a delimiter at the end an empty last part. The parts point into `line`.
void SplitText(std::string_view line, char delimiter, std::vector<std::string_view>& parts);

// The table as tab-separated text that a spreadsheet opens as six columns: a header of the
// column titles, then one line per record with its six fields, both in field order whatever
// order the grid shows (a header in another order would put titles over the wrong fields). Every
// line ends with CR LF. `No` is written as it is (empty when null); the other parts are trimmed of
// codes 0 to 32 and written as "NULL" when nothing is left, the time with `timeFormat` to the
// second. TAB, CR and LF inside a text become blanks, so that a record stays one line of six parts.
// `progress` hears of every few thousand records and may stop the writer (io/work_progress.h).
void writeTextTable(const recording::MeasurementTable& table,
                    const text::TimeTextFormat& timeFormat, ByteSink& sink,
                    const WorkProgress& progress = {});

// The header line of the text file, CR LF included.
std::string textTableHeader();
// Appends one record line of the text file, CR LF included, as writeTextTable writes it.
void appendTextRecordLine(const recording::RecordView& record,
                          const text::TimeTextFormat& timeFormat, std::string& out);

// Reads tab-separated text and appends its records to a table, piece by piece as the file is
// read, parsing each piece in place. The first line is dropped whatever it holds; lines end at
// CR LF, CR or LF. Parts go to the fields by position and are not trimmed; an empty part or
// "NULL" is a null field, a time is read with the time format or, failing that, in the form
// another account writes (text::parsePortableTime), texts are cut to 20 bytes. The
// load stops at an empty file, an empty line, a line of more than six parts, or a `No` or `Time`
// its field cannot take; the records appended before that line stay.
class TextTableLoader {
  public:
    // The load also stops at a line past `maxRecords` records in the table, or longer than a
    // table line can be (64 KiB), so that memory stays near the table's own size.
    TextTableLoader(recording::MeasurementTable& table, const text::TimeTextFormat& timeFormat,
                    std::size_t maxRecords = recording::kMaxLoadedRecords);

    // Takes the next piece of the file; false once the load has stopped.
    bool feed(std::string_view piece);
    // Takes the end of the file and tells how the load went.
    LoadResult finish();
    // Ends the load before the end of the file (it could not be read further); an unfinished
    // last line is not taken.
    LoadResult abandon(std::string reason);

  private:
    bool takeLine(std::string_view line);
    bool fail(std::string reason);

    recording::MeasurementTable& table_;
    const text::TimeTextFormat& timeFormat_;
    std::size_t maxRecords_;
    std::string carry_;     // the start of a line that the next piece goes on with
    bool skipLf_ = false;   // the last piece ended with a CR; an LF starting the next is its
    bool started_ = false;  // any bytes yet
    std::size_t lineNumber_ = 0;
    std::vector<std::string_view> parts_;
    LoadResult result_;
};

// The whole text file from memory.
LoadResult loadTextTable(std::string_view bytes, recording::MeasurementTable& table,
                         const text::TimeTextFormat& timeFormat);

}  // namespace irx::files
