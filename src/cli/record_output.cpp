/*
 * Keeps a run's records in one of three ways, settled in the constructor by destination and
 * format: text lines straight to standard output, lines through an appender into a file, or the
 * whole table at the end. For files the shared state is appender_: append() and syncIfDue() work
 * only while it is set, and failed() clears it. finish() reads the same pointer to tell whether
 * closing the file is enough or the table must be written whole. Standard output has no appender;
 * for text there, lost_ stops further writes.
 */
#include "cli/record_output.h"

#include <unistd.h>

#include "cli/table_output.h"
#include "files/io/safe_file_writer.h"
#include "files/text/table_text_file.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// An OUT written whole at the end (XML, CSV, XLSX): refuse now what would refuse it then. The
// writer checks the target and makes its temporary file in OUT's folder, removed at once.
void checkTarget(const std::string& fileName) {
    files::SafeFileWriter probe(fileName);
}

}  // namespace

std::string RecordOutput::partialFileName(const std::string& fileName) {
    // The suffix goes after the full name, so run.xml and run.csv get separate partial files,
    // run.xml.partial.txt and run.csv.partial.txt.
    return fileName + ".partial.txt";
}

RecordOutput::RecordOutput(Destination destination, files::TableFileFormat format,
                           text::TimeTextFormat timeFormat, std::string decimalSep,
                           files::TableTextAppender::Clock clock)
    : destination_(std::move(destination)),
      format_(format),
      timeFormat_(std::move(timeFormat)),
      decimalSep_(std::move(decimalSep)) {
    const bool text = format_ == files::TableFileFormat::Text;
    if (destination_.isStandardOutput()) {
        if (text)
            destination_.standardOutput().write(files::textTableHeader());
    } else if (text) {
        appender_ = std::make_unique<files::TableTextAppender>(destination_.out(), timeFormat_,
                                                               std::move(clock));
    } else {
        // Comes before the appender, so that an OUT refused here throws before a partial file has
        // been created.
        checkTarget(destination_.out());
        // The partial file keeps the milliseconds that the XML file will hold, and loads under
        // any account.
        appender_ = std::make_unique<files::TableTextAppender>(partialFileName(destination_.out()),
                                                               text::TimeTextFormat::portable(),
                                                               std::move(clock));
    }
}

void RecordOutput::failed(const std::exception& e, std::ostream& errors) {
    errors << text::fillIn(
                  text::translate("irx::cli",
                                  "%1; the readings are kept in memory and written at the end"),
                  {e.what()})
           << '\n';
    // With the appender gone, later calls of append() and syncIfDue() return at once, so the
    // message is not repeated for each record.
    appender_.reset();
}

void RecordOutput::append(const recording::RecordView& record, std::ostream& errors) {
    if (destination_.isStandardOutput()) {
        // Another format waits for finish(); after a failed write no further line is tried.
        if (format_ != files::TableFileFormat::Text || lost_)
            return;
        std::string line;
        files::appendTextRecordLine(record, timeFormat_, line);
        try {
            destination_.standardOutput().write(line);
        } catch (const std::exception& e) {
            errors << e.what() << '\n';
            lost_ = true;
        }
        return;
    }
    if (!appender_)
        return;
    try {
        appender_->append(record);
    } catch (const std::exception& e) {
        failed(e, errors);
    }
}

void RecordOutput::syncIfDue(std::ostream& errors) {
    if (!appender_)
        return;
    try {
        appender_->syncIfDue();
    } catch (const std::exception& e) {
        failed(e, errors);
    }
}

bool RecordOutput::writeWhole(const recording::MeasurementTable& table, std::ostream& errors) {
    try {
        writeTable(table, format_, destination_, timeFormat_, decimalSep_);
        return true;
    } catch (const std::exception& e) {
        errors << files::notSavedMessage(destination_.shown()) << ": " << e.what() << '\n';
        return false;
    }
}

bool RecordOutput::finish(const recording::MeasurementTable& table, std::ostream& messages,
                          std::ostream& errors) {
    const bool text = format_ == files::TableFileFormat::Text;
    if (destination_.isStandardOutput())
        return text ? !lost_ : writeWhole(table, errors);
    const std::string& fileName = destination_.out();
    // Each record already went through the appender, so closing it completes OUT. If close()
    // throws, failed() drops the appender and control falls through to writing the whole table.
    if (text && appender_) {
        try {
            appender_->close();
            appender_.reset();
            messages << files::savedMessage(fileName) << '\n';
            return true;
        } catch (const std::exception& e) {
            failed(e, errors);
        }
    }
    // A format written at the end, or a text OUT whose progressive writing failed: the whole
    // table, safely.
    if (!writeWhole(table, errors)) {
        // The partial file is named only while its appender is alive: after a failed write it may
        // lack records.
        if (!text && appender_)
            errors << text::fillIn(text::translate("irx::cli", "the readings are in %1"),
                                   {partialFileName(fileName)})
                   << '\n';
        return false;
    }
    messages << files::savedMessage(fileName) << '\n';
    // Reached only once OUT is saved, since until then the partial file may be the only copy on
    // disk. It also runs when the appender was dropped earlier, so an incomplete partial file is
    // unlinked too.
    if (!text) {
        appender_.reset();  // closes the partial file; OUT holds its records now
        ::unlink(partialFileName(fileName).c_str());
    }
    return true;
}

}  // namespace irx::cli
