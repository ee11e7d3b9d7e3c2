#include "cli/record_output.h"

#include <unistd.h>

#include "files/io/safe_file_writer.h"
#include "files/table_file.h"

namespace irx::cli {
namespace {

// What a save tells, as lines on the messages stream.
class StreamNotices final : public notice::Notices {
  public:
    explicit StreamNotices(std::ostream& out) : out_(out) {}
    void tell(notice::Kind /*kind*/, std::string_view text) override { out_ << text << '\n'; }

  private:
    std::ostream& out_;
};

// An OUT written whole at the end (XML, CSV, XLSX): refuse now what would refuse it then. The
// writer checks the target and makes its temporary file in OUT's folder, removed at once.
void checkXmlTarget(const std::string& fileName) {
    files::SafeFileWriter probe(fileName);
}

}  // namespace

std::string RecordOutput::partialFileName(const std::string& fileName) {
    return fileName + ".partial.txt";
}

RecordOutput::RecordOutput(std::string fileName, text::TimeTextFormat timeFormat,
                           files::TableTextAppender::Clock clock)
    : fileName_(std::move(fileName)),
      timeFormat_(std::move(timeFormat)),
      xml_(files::tableFileFormat(fileName_) != files::TableFileFormat::Text) {
    if (xml_) {
        checkXmlTarget(fileName_);
        // The partial file keeps the milliseconds that the XML file will hold, and loads under
        // any account.
        appender_ = std::make_unique<files::TableTextAppender>(
            partialFileName(fileName_), text::TimeTextFormat::portable(), std::move(clock));
    } else {
        appender_ =
            std::make_unique<files::TableTextAppender>(fileName_, timeFormat_, std::move(clock));
    }
}

void RecordOutput::failed(const std::exception& e, std::ostream& messages) {
    messages << e.what() << "; the readings are kept in memory and written at the end\n";
    appender_.reset();
}

void RecordOutput::append(const recording::RecordView& record, std::ostream& messages) {
    if (!appender_)
        return;
    try {
        appender_->append(record);
    } catch (const std::exception& e) {
        failed(e, messages);
    }
}

void RecordOutput::syncIfDue(std::ostream& messages) {
    if (!appender_)
        return;
    try {
        appender_->syncIfDue();
    } catch (const std::exception& e) {
        failed(e, messages);
    }
}

bool RecordOutput::finish(const recording::MeasurementTable& table, std::ostream& messages) {
    StreamNotices notices(messages);
    if (!xml_ && appender_) {
        try {
            appender_->close();
            appender_.reset();
            notices.tell(notice::Kind::Message, files::savedMessage(fileName_));
            return true;
        } catch (const std::exception& e) {
            failed(e, messages);
        }
    }
    // An XML OUT, or a text OUT whose progressive writing failed: the whole table, safely.
    const files::SaveResult saved = files::SaveTableFile(table, fileName_, timeFormat_, notices);
    if (!saved) {
        messages << saved.reason << '\n';
        if (xml_ && appender_)
            messages << "the readings are in " << partialFileName(fileName_) << '\n';
        return false;
    }
    if (xml_) {
        appender_.reset();  // closes the partial file; OUT holds its records now
        ::unlink(partialFileName(fileName_).c_str());
    }
    return true;
}

}  // namespace irx::cli
