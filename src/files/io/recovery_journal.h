#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/text/table_text_appender.h"
#include "recording/measurement_table.h"

namespace irx::files {

// A window's unsaved records on the disk, so that a crash, a kill or a power cut does not take
// them along. The journal is a table text file ("journal-<pid>-<n>.xls", the portable time form,
// the fields in table order) written with TableTextAppender: each record reaches the system as
// it is appended, and the disk at most a second later. The file stays locked (flock) for the
// journal's life, which is how other runs tell a live journal from one whose run is gone.
// Failures throw std::system_error naming the file and the system's reason. Where the journals
// live by default: recovery_journal_folder.h.
class RecoveryJournal {
  public:
    // Creates the folder (0700) when it is missing, then a journal of this run's own in it.
    explicit RecoveryJournal(const std::filesystem::path& folder,
                             TableTextAppender::Clock clock = {});
    // Closes the journal and keeps the file, as a crash would: only discard() removes it.
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    void append(const recording::RecordView& record);
    // Flushes to the disk when a line waits and the last flush is a second old.
    void syncIfDue();
    // Back to no records: they were saved elsewhere or dropped.
    void clear();
    // Closes and removes the file: the run ended cleanly. Never fails; a file that cannot be
    // removed is found at the next start, where the user may still say No.
    void discard() noexcept;

    const std::filesystem::path& path() const { return path_; }
    std::size_t records() const;

  private:
    std::filesystem::path path_;
    int lockFd_ = -1;
    std::unique_ptr<TableTextAppender> appender_;
};

// A journal left behind by a run that did not end cleanly, with its records. It stays locked
// while this object lives, so that no other run offers it at the same time; destroyed without
// remove(), it is left for the next start.
class OrphanJournal {
  public:
    OrphanJournal(OrphanJournal&& other) noexcept;
    OrphanJournal& operator=(OrphanJournal&& other) noexcept;
    ~OrphanJournal();

    const std::filesystem::path& path() const { return path_; }
    const recording::MeasurementTable& records() const { return records_; }
    // Removes the file; restored or declined, it has served.
    void remove() noexcept;

  private:
    friend std::vector<OrphanJournal> takeOrphanJournals(const std::filesystem::path& folder);
    OrphanJournal(std::filesystem::path path, int lockFd);
    void release() noexcept;

    std::filesystem::path path_;
    int lockFd_ = -1;
    recording::MeasurementTable records_;
};

// The journals in `folder` whose run is gone (their lock can be taken) and that hold at least
// one record, oldest first, each locked for the caller. Journals of live runs, and those another
// run is offering, are left alone; those without a record are removed. A last line the crash
// cut short is not taken. A folder that cannot be read has none.
std::vector<OrphanJournal> takeOrphanJournals(const std::filesystem::path& folder);

}  // namespace irx::files
