// How far a long save or load has come, for whoever shows it, and the way to stop one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace irx::files {

// Told `done` of `total` (records for a save, bytes for a load) every few thousand records or
// every piece read, and once more when all is written, before a save replaces its file.
// Returning false stops the work at that step: a save leaves the old file as it was.
using WorkProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// A few thousand records take well under a millisecond to write, so a stop is felt at once.
inline constexpr std::size_t kRecordsPerProgressStep = 4096;

// What a writer throws when its progress stopped it.
class WorkCancelled : public std::runtime_error {
  public:
    WorkCancelled() : std::runtime_error("cancelled") {}
};

// Called before each record is written: every kRecordsPerProgressStep records tells `progress`
// and throws WorkCancelled when it says stop.
inline void noteRecordsWritten(const WorkProgress& progress, std::size_t done, std::size_t total) {
    if (progress && done % kRecordsPerProgressStep == 0 && !progress(done, total))
        throw WorkCancelled();
}

// The last word before the file is replaced: everything is written.
inline void noteAllWritten(const WorkProgress& progress, std::size_t total) {
    if (progress && !progress(total, total))
        throw WorkCancelled();
}

}  // namespace irx::files
