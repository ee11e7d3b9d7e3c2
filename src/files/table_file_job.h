#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "files/table_file.h"
#include "notice/notices.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::files {

// A notice told on a job's thread, kept for its owner to show on its own.
struct HeldNotice {
    notice::Kind kind;
    std::string text;

    bool operator==(const HeldNotice&) const = default;
};

// A table file saved or loaded on a thread of its own, as SaveTableFile and LoadTableFile do it,
// so that the thread that started it (the window's) goes on recording and drawing meanwhile. The
// job reads only what it was handed: a snapshot of the table for a save, a table of its own for a
// load. What the work tells is kept for the owner to show. cancel() stops it at its next step (a
// few thousand records, or a piece of the file); destroying a job cancels it and waits for it.
class TableFileJob {
  public:
    struct Progress {
        std::uint64_t done = 0;  // records written, or bytes read
        std::uint64_t total = 0;
    };
    struct Outcome {
        SaveResult saved;   // a save's
        LoadResult loaded;  // a load's
        // A load's table: for a text file the records it started from, then those the file
        // added (up to a failing line); for an XML file the file's records. Empty when the load
        // was cancelled or an XML file failed.
        recording::MeasurementTable table;
        std::vector<HeldNotice> notices;

        bool cancelled() const { return saved.cancelled || loaded.cancelled; }
    };
    // Runs on the job's thread at every step of the work; tests hold the work there.
    using Step = std::function<void()>;
    // Runs on the job's thread over the table a load made, unless it was cancelled.
    using Examine = std::function<void(const recording::MeasurementTable&)>;

    // Writes `records` to `fileName` as SaveTableFile does; `decimalSep` as it takes it.
    static std::unique_ptr<TableFileJob> save(
        std::shared_ptr<const recording::MeasurementTable> records, std::string fileName,
        text::TimeTextFormat timeFormat, std::string decimalSep, Step step = {});
    // Reads `fileName` as LoadTableFile does, into a table of the job's own: a text file's
    // records follow a copy of `held` (the records of the table it is opened into), an XML
    // file's stand alone.
    static std::unique_ptr<TableFileJob> load(
        std::string fileName, std::shared_ptr<const recording::MeasurementTable> held,
        text::TimeTextFormat timeFormat, Examine examine = {}, Step step = {});

    ~TableFileJob();
    TableFileJob(const TableFileJob&) = delete;
    TableFileJob& operator=(const TableFileJob&) = delete;

    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    Progress progress() const;
    // Waits for the job's thread and hands over the outcome, once.
    Outcome wait();

  private:
    explicit TableFileJob(Step step) : step_(std::move(step)) {}
    void start(std::function<void()> work, std::function<void(const char*)> failed);
    // The work's WorkProgress.
    bool tell(std::uint64_t done, std::uint64_t total);
    bool goOn();

    Step step_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace irx::files
