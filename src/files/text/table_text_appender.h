#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "files/table_columns.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::files {

// A table text file written record by record as the readings come in, so that a crash, a kill
// or a power cut loses at most the last second of them. Each line is handed to the system at
// once, so a killed process loses nothing; the file is flushed to the disk when a second has
// passed since the last flush (on the next line or syncIfDue()) and when it is closed. The file
// is the one writeTextTable writes, and loads like it. Failures throw std::system_error naming
// the file and the system's reason.
class TableTextAppender {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Creates the file, or empties an existing one, and writes the header line.
    TableTextAppender(std::filesystem::path path, text::TimeTextFormat timeFormat,
                      Clock clock = {});
    // Closes the file after a last flush; a failure there is not reported (call close()).
    ~TableTextAppender();
    TableTextAppender(const TableTextAppender&) = delete;
    TableTextAppender& operator=(const TableTextAppender&) = delete;

    void append(const recording::RecordView& record);
    // Flushes to the disk when lines are waiting and the last flush is a second old.
    void syncIfDue();
    // Flushes to the disk now when lines are waiting.
    void sync();
    // Takes the file back to its header line: its records were saved elsewhere or dropped.
    void clear();
    // A last flush, then closes the file.
    void close();

    const std::filesystem::path& path() const { return path_; }
    std::size_t records() const { return records_; }
    // How often the file was flushed to the disk.
    std::size_t syncs() const { return syncs_; }

  private:
    void writeAll(std::string_view bytes);

    std::filesystem::path path_;
    text::TimeTextFormat timeFormat_;
    Clock clock_;
    std::string header_;
    std::string line_;
    int fd_ = -1;
    bool dirty_ = false;
    std::chrono::steady_clock::time_point lastSync_{};
    std::size_t records_ = 0;
    std::size_t syncs_ = 0;
};

}  // namespace irx::files
