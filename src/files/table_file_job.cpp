/*
 * Runs a table save or load on a thread of its own and gathers the result, the table and the
 * notices in one outcome. save() and load() each hand start() two functions, the work and what to
 * record if the work throws. The job's thread writes the outcome without a lock, so the owner may
 * take it only through wait(), which joins the thread first. Progress and cancelling pass between
 * the threads through atomics.
 */
#include "files/table_file_job.h"

#include <exception>
#include <utility>

namespace irx::files {
namespace {

class HeldNotices final : public notice::Notices {
  public:
    explicit HeldNotices(std::vector<HeldNotice>& into) : into_(into) {}
    void tell(notice::Kind kind, std::string_view text) override {
        // The text is copied because the view may point into a message that is gone once tell()
        // returns.
        into_.push_back({kind, std::string(text)});
    }

  private:
    std::vector<HeldNotice>& into_;
};

}  // namespace

std::unique_ptr<TableFileJob> TableFileJob::save(
    std::shared_ptr<const recording::MeasurementTable> records, std::string fileName,
    text::TimeTextFormat timeFormat, std::string decimalSep, Step step) {
    std::unique_ptr<TableFileJob> job(new TableFileJob(std::move(step)));
    TableFileJob& j = *job;
    // Set before the thread starts, so the owner sees 0 of the full count at once.
    j.total_ = records->size();
    // The work refers to the job by reference. That holds because the job stays at one heap
    // address and its destructor joins the thread.
    j.start(
        [&j, records = std::move(records), fileName, timeFormat = std::move(timeFormat),
         decimalSep = std::move(decimalSep)] {
            HeldNotices notices(j.outcome_.notices);
            j.outcome_.saved = SaveTableFile(
                *records, fileName, timeFormat, notices, decimalSep,
                [&j](std::uint64_t done, std::uint64_t total) { return j.tell(done, total); });
        },
        [&j, fileName](const char* reason) {
            j.outcome_.saved = {false, reason};
            j.outcome_.notices.push_back({notice::Kind::Message, notSavedMessage(fileName)});
        });
    return job;
}

std::unique_ptr<TableFileJob> TableFileJob::load(
    std::string fileName, std::shared_ptr<const recording::MeasurementTable> held,
    text::TimeTextFormat timeFormat, Examine examine, Step step) {
    std::unique_ptr<TableFileJob> job(new TableFileJob(std::move(step)));
    TableFileJob& j = *job;
    j.start(
        [&j, fileName = std::move(fileName), held = std::move(held),
         timeFormat = std::move(timeFormat), examine = std::move(examine)]() mutable {
            recording::MeasurementTable& table = j.outcome_.table;
            if (held && tableFileFormat(fileName) == TableFileFormat::Text) {
                for (std::size_t row = 0; row < held->size(); ++row) {
                    // Copying is a stoppable step too, checked at rows 0, 4096 and 8192 for 10000
                    // held records. It uses goOn() rather than tell(), since progress counts the
                    // file's bytes.
                    if (row % kRecordsPerProgressStep == 0 && !j.goOn()) {
                        table.clear();
                        j.outcome_.loaded = {false, "cancelled", 0, true};
                        return;
                    }
                    table.append(held->at(row));
                }
            }
            // Gives up the snapshot before the long read, so its memory can go if this was the
            // last owner.
            held.reset();
            HeldNotices notices(j.outcome_.notices);
            j.outcome_.loaded = LoadTableFile(
                fileName, table, false, timeFormat, notices,
                [&j](std::uint64_t done, std::uint64_t total) { return j.tell(done, total); });
            if (j.outcome_.loaded.cancelled) {
                // A cancelled text load keeps the records it had added, so they are dropped here
                // together with the copied ones.
                table.clear();
            } else if (examine) {
                examine(table);
            }
        },
        [&j](const char* reason) {
            j.outcome_.table.clear();
            j.outcome_.loaded = {false, reason, 0};
            j.outcome_.notices.push_back(
                {notice::Kind::SystemError, std::string(kLoadFailedMessage)});
        });
    return job;
}

TableFileJob::~TableFileJob() {
    // Cancelling first keeps the join short. The join is required: the thread uses the job's
    // members, and destroying a joinable std::thread ends the program.
    cancel();
    if (thread_.joinable())
        thread_.join();
}

void TableFileJob::start(std::function<void()> work, std::function<void(const char*)> failed) {
    thread_ = std::thread([this, work = std::move(work), failed = std::move(failed)] {
        // The work tells its own failures; what it throws besides (no memory for the copy of
        // the held records, say) ends the job as a failure told the same way.
        try {
            work();
        } catch (const std::exception& e) {
            failed(e.what());
        }
        // Stored last, with release order, so an owner that sees finished() true also sees
        // everything the work wrote.
        finished_.store(true, std::memory_order_release);
    });
}

bool TableFileJob::goOn() {
    // The hook runs before the flag is read, so a cancel() made while it holds the work takes
    // effect at this same step.
    if (step_)
        step_();
    return !cancelled_.load(std::memory_order_relaxed);
}

bool TableFileJob::tell(std::uint64_t done, std::uint64_t total) {
    done_.store(done, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
    return goOn();
}

TableFileJob::Progress TableFileJob::progress() const {
    // The two values are loaded separately and may briefly belong to different steps, which is
    // enough for a display.
    return {done_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed)};
}

TableFileJob::Outcome TableFileJob::wait() {
    if (thread_.joinable())
        thread_.join();
    // Moves the outcome out, so a second call would not get it again.
    return std::move(outcome_);
}

}  // namespace irx::files
