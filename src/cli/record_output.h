#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "files/text/table_text_appender.h"
#include "text/time_text.h"
#include "recording/measurement_table.h"

namespace irx::cli {

// Where `record` keeps its readings while it runs, so that a kill, a crash or a power cut costs
// at most the last second. A text OUT is written as the records come, header first; an XML OUT
// is written whole at the end, and until then its records go to a text file beside it, OUT with
// ".partial.txt" appended, which is removed once OUT is saved.
class RecordOutput {
  public:
    // Makes sure OUT can be written before the first record: creates the progressive file (OUT
    // itself, or the partial file) and, for XML, tries a temporary file in OUT's folder. Throws
    // std::system_error naming the file and the system's reason.
    RecordOutput(std::string fileName, text::TimeTextFormat timeFormat,
                 files::TableTextAppender::Clock clock = {});

    // Hands one record to the system at once. A failure (a full disk) is reported once on
    // `messages`; the record stays in the table, which finish() writes whole instead.
    void append(const recording::RecordView& record, std::ostream& messages);
    // The 1000 ms tick: flushes to the disk what waits, at most once a second.
    void syncIfDue(std::ostream& messages);

    // Writes OUT in its final form from the table that holds every record of the run; true when
    // OUT holds them all. Messages say what was written and where the records are on a failure.
    bool finish(const recording::MeasurementTable& table, std::ostream& messages);

    const std::string& fileName() const { return fileName_; }

    static std::string partialFileName(const std::string& fileName);

  private:
    void failed(const std::exception& e, std::ostream& messages);

    std::string fileName_;
    text::TimeTextFormat timeFormat_;
    bool xml_;  // any format written whole at the end (XML, CSV, XLSX), journalled till then
    std::unique_ptr<files::TableTextAppender> appender_;  // null once a write failed
};

}  // namespace irx::cli
