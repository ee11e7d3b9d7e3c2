#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/output_destination.h"
#include "files/table_file.h"
#include "files/text/table_text_appender.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::cli {

// Where `record` keeps its readings while it runs, so that a kill, a crash or a power cut costs
// at most the last second. A text OUT is written as the records come, header first; an OUT in
// another format is written whole at the end, and until then its records go to a text file
// beside it, OUT with ".partial.txt" appended, which is removed once OUT is saved. Standard
// output as OUT gets text as the records come too; another format there is written at the end
// from memory, there being no place beside it.
class RecordOutput {
  public:
    // Makes sure OUT can be written before the first record: creates the progressive file (OUT
    // itself, or the partial file) and, for a format written at the end, tries a temporary file
    // in OUT's folder; standard output gets the text header. Throws std::system_error naming
    // the file and the system's reason. `decimalSep` is the value texts' separator, for the
    // spreadsheets' SI value.
    RecordOutput(Destination destination, files::TableFileFormat format,
                 text::TimeTextFormat timeFormat, std::string decimalSep,
                 files::TableTextAppender::Clock clock = {});

    // Hands one record to the system at once. A file's failure (a full disk) is reported once on
    // `errors`; the record stays in the table, which finish() writes whole instead. Standard
    // output's failure (its reader gone) is reported once too, and standardOutputLost() says so.
    void append(const recording::RecordView& record, std::ostream& errors);
    // The 1000 ms tick: flushes to the disk what waits, at most once a second.
    void syncIfDue(std::ostream& errors);
    // Standard output no longer takes the records: the run has no reason to go on.
    bool standardOutputLost() const { return lost_; }

    // Writes OUT in its final form from the table that holds every record of the run; true when
    // OUT holds them all. `messages` say what was written; `errors` what failed and where the
    // records are then.
    bool finish(const recording::MeasurementTable& table, std::ostream& messages,
                std::ostream& errors);

    static std::string partialFileName(const std::string& fileName);

  private:
    void failed(const std::exception& e, std::ostream& errors);
    bool writeWhole(const recording::MeasurementTable& table, std::ostream& errors);

    Destination destination_;
    files::TableFileFormat format_;
    text::TimeTextFormat timeFormat_;
    std::string decimalSep_;
    std::unique_ptr<files::TableTextAppender> appender_;  // null once a write failed
    bool lost_ = false;
};

}  // namespace irx::cli
