#include "files/io/recovery_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "files/text/table_text_file.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::files {
namespace {

constexpr std::string_view kPrefix = "journal-";
constexpr std::string_view kSuffix = ".xls";
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

// `what` is an IRX_TR_NOOP message with %1 for the file, translated only here: a call that
// translated it among the arguments might change the errno it passes.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, text::portableErrorCategory(),
                            text::fillIn(text::translate("irx::files", what), {path.string()}));
}

// "journal-<digits>-<digits>.xls", the only names the program writes or takes back.
bool isJournalName(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size())
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c == '-' || (c >= '0' && c <= '9'); }) &&
           name.find('-', dash + 1) == std::string_view::npos;
}

// Creates every missing folder on the way with 0700, as the state folders of the desktop are.
void makeFolder(const std::filesystem::path& folder) {
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : folder) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) == 0) {
            ::chmod(prefix.c_str(), 0700);  // whatever the umask took away
            continue;
        }
        const int error = errno;
        struct stat info {};
        if (::stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            fail(IRX_TR_NOOP("irx::files", "cannot create the folder %1"), folder,
                 error == EEXIST ? ENOTDIR : error);
    }
}

// Held while a journal is created and locked, and while a run looks for orphans, so that no run
// ever finds a journal in the moment between its creation and its lock and takes it for an
// orphan. A file system without folder locks goes without: the moment is short.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

bool tryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Numbers journals within this process, so that two windows never try the same name.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one for the process
std::atomic<unsigned> nextJournalNumber{0};

// The records of a journal read through its lock; a last line without its line end is one the
// crash cut short and is dropped.
void loadJournal(int fd, recording::MeasurementTable& table) {
    const text::TimeTextFormat format = text::TimeTextFormat::portable();
    TextTableLoader loader(table, format);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.get(), kPieceBytes, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !loader.feed(std::string_view(buffer.get(), static_cast<std::size_t>(got))))
            break;
        offset += got;
    }
    loader.abandon("end of the journal");
}

}  // namespace

RecoveryJournal::RecoveryJournal(const std::filesystem::path& folder,
                                 TableTextAppender::Clock clock) {
    if (folder.empty()) {
        throw std::system_error(
            ENOENT, text::portableErrorCategory(),
            text::translate("irx::files", "no folder for the recovery journal (HOME is not set)"));
    }
    makeFolder(folder);
    FolderLock guard(folder);
    for (int attempt = 0; lockFd_ < 0; ++attempt) {
        path_ = folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-" +
                          std::to_string(nextJournalNumber++) + std::string(kSuffix));
        // O_EXCL: a journal another run with the same process id left behind stays its own.
        lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFd_ < 0 && (errno != EEXIST || attempt == 999))
            fail(IRX_TR_NOOP("irx::files", "cannot create %1"), path_, errno);
    }
    try {
        if (!tryLock(lockFd_))
            fail(IRX_TR_NOOP("irx::files", "cannot lock %1"), path_, errno);
        appender_ = std::make_unique<TableTextAppender>(path_, text::TimeTextFormat::portable(),
                                                        std::move(clock));
    } catch (...) {
        ::unlink(path_.c_str());
        ::close(lockFd_);
        throw;
    }
}

RecoveryJournal::~RecoveryJournal() {
    appender_.reset();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

void RecoveryJournal::append(const recording::RecordView& record) {
    if (!appender_)
        throw std::logic_error("append to a discarded journal");
    appender_->append(record);
}

void RecoveryJournal::syncIfDue() {
    if (appender_)
        appender_->syncIfDue();
}

void RecoveryJournal::clear() {
    if (!appender_)
        throw std::logic_error("clear of a discarded journal");
    appender_->clear();
}

void RecoveryJournal::discard() noexcept {
    if (lockFd_ < 0)
        return;
    // Removed while still locked: a run that opened it a moment ago sees it gone once it gets
    // the lock.
    ::unlink(path_.c_str());
    appender_.reset();
    ::close(lockFd_);
    lockFd_ = -1;
}

std::size_t RecoveryJournal::records() const {
    return appender_ ? appender_->records() : 0;
}

OrphanJournal::OrphanJournal(std::filesystem::path path, int lockFd)
    : path_(std::move(path)), lockFd_(lockFd) {}

OrphanJournal::OrphanJournal(OrphanJournal&& other) noexcept
    : path_(std::move(other.path_)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      records_(std::move(other.records_)) {}

OrphanJournal& OrphanJournal::operator=(OrphanJournal&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
        records_ = std::move(other.records_);
    }
    return *this;
}

OrphanJournal::~OrphanJournal() {
    release();
}

void OrphanJournal::release() noexcept {
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

void OrphanJournal::remove() noexcept {
    if (lockFd_ < 0)
        return;
    ::unlink(path_.c_str());
    release();
}

std::vector<OrphanJournal> takeOrphanJournals(const std::filesystem::path& folder) {
    struct Found {
        std::tuple<time_t, long, std::string> age;  // modified, then name
        OrphanJournal journal;
    };
    std::vector<Found> found;
    {
        FolderLock guard(folder);
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir)
            return {};
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (!isJournalName(name))
                continue;
            const std::filesystem::path path = folder / name;
            const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            OrphanJournal journal(path, fd);
            // Locked: its run is alive, or another run is offering it.
            if (!tryLock(fd))
                continue;
            struct stat info {};
            // No links left: a run removed it after this one opened it.
            if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink == 0)
                continue;
            found.push_back(
                {{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, name}, std::move(journal)});
        }
    }
    // Read outside the folder lock: a long journal must not hold up a run that is starting.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.age < b.age; });
    std::vector<OrphanJournal> orphans;
    for (Found& f : found) {
        try {
            loadJournal(f.journal.lockFd_, f.journal.records_);
        } catch (const std::bad_alloc&) {
            continue;  // left for a start with more memory
        }
        if (f.journal.records_.empty()) {
            f.journal.remove();
        } else {
            orphans.push_back(std::move(f.journal));
        }
    }
    return orphans;
}

}  // namespace irx::files
