/*
 * Keeps one descriptor open on a table text file and passes each record line through writeAll(),
 * which marks the file dirty; sync() turns that mark into an fsync and restarts the one-second
 * period. The period is checked only inside append() and syncIfDue(), so a caller whose readings
 * pause must call syncIfDue() itself. After close() the descriptor is -1: append() and clear()
 * then throw std::logic_error, while sync() and close() do nothing.
 */
#include "files/text/table_text_appender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "files/io/safe_file_writer.h"
#include "files/text/table_text_file.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::files {
namespace {

constexpr std::chrono::seconds kSyncPeriod{1};

// `what` is an IRX_TR_NOOP message with %1 for the file, translated only here: a call that
// translated it among the arguments might change the errno it passes.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, text::portableErrorCategory(),
                            text::fillIn(text::translate("irx::files", what), {path.string()}));
}

}  // namespace

TableTextAppender::TableTextAppender(std::filesystem::path path, text::TimeTextFormat timeFormat,
                                     Clock clock)
    : path_(std::move(path)),
      timeFormat_(std::move(timeFormat)),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }),
      header_(textTableHeader()) {
    // The same targets as a save: never a device, a FIFO or a file the user may not write.
    checkSaveTarget(followLinks(path_));
    // O_TRUNC empties an existing file at once, so the target check has to come first.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        fail(IRX_TR_NOOP("irx::files", "cannot create %1"), path_, errno);
    lastSync_ = clock_();
    try {
        writeAll(header_);
        sync();
    } catch (...) {
        ::close(fd_);
        // The destructor does not run for an object whose constructor throws, so the descriptor is
        // closed here.
        throw;
    }
}

TableTextAppender::~TableTextAppender() {
    if (fd_ < 0)
        return;
    if (dirty_)
        ::fsync(fd_);
    ::close(fd_);
}

void TableTextAppender::writeAll(std::string_view bytes) {
    if (fd_ < 0)
        throw std::logic_error("write after the file was closed");
    if (const int error = writeFully(fd_, bytes))
        fail(IRX_TR_NOOP("irx::files", "cannot write %1"), path_, error);
    dirty_ = true;
}

void TableTextAppender::append(const recording::RecordView& record) {
    line_.clear();
    appendTextRecordLine(record, timeFormat_, line_);
    writeAll(line_);
    // Counted before the flush: if that throws, the line has already been written.
    ++records_;
    syncIfDue();
}

void TableTextAppender::syncIfDue() {
    // With a last flush at 10.0 s, a line at 10.4 s waits and one at 11.0 s flushes both.
    if (dirty_ && clock_() - lastSync_ >= kSyncPeriod)
        sync();
}

void TableTextAppender::sync() {
    if (!dirty_ || fd_ < 0)
        return;
    if (::fsync(fd_) != 0)
        fail(IRX_TR_NOOP("irx::files", "cannot flush %1"), path_, errno);
    dirty_ = false;
    lastSync_ = clock_();
    ++syncs_;
}

void TableTextAppender::clear() {
    if (fd_ < 0)
        throw std::logic_error("clear after the file was closed");
    // Truncating leaves the file offset where it was; without the seek the next line would land
    // past a gap of zero bytes.
    if (::ftruncate(fd_, static_cast<off_t>(header_.size())) != 0 ||
        ::lseek(fd_, 0, SEEK_END) < 0) {
        fail(IRX_TR_NOOP("irx::files", "cannot empty %1"), path_, errno);
    }
    records_ = 0;
    dirty_ = true;
    sync();
}

void TableTextAppender::close() {
    if (fd_ < 0)
        return;
    sync();
    const int fd = fd_;
    // Cleared before closing, so that a failed close is not repeated by the destructor.
    fd_ = -1;
    if (::close(fd) != 0)
        fail(IRX_TR_NOOP("irx::files", "cannot close %1"), path_, errno);
}

}  // namespace irx::files
