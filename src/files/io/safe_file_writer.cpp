#include "files/io/safe_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::files {
namespace {

// `what` is an IRX_TR_NOOP message with %1 for the file, translated only here: a call that
// translated it among the arguments might change the errno it passes.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, text::portableErrorCategory(),
                            text::fillIn(text::translate("irx::files", what), {path.string()}));
}

// Makes the rename itself survive a crash; some file systems cannot sync a folder, and by then
// the new file is in place, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder) noexcept {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int writeFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::filesystem::path followLinks(std::filesystem::path path) {
    // As many hops as the kernel follows before it says ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            fail(IRX_TR_NOOP("irx::files", "cannot follow the link %1"), path, error.value());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    fail(IRX_TR_NOOP("irx::files", "cannot follow the link %1"), path, ELOOP);
}

std::optional<struct stat> checkSaveTarget(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        fail(IRX_TR_NOOP("irx::files", "cannot replace %1"), target, errno);
    }
    if (S_ISDIR(info.st_mode))
        fail(IRX_TR_NOOP("irx::files", "cannot replace %1"), target, EISDIR);
    if (!S_ISREG(info.st_mode)) {
        throw std::system_error(
            EINVAL, text::portableErrorCategory(),
            text::fillIn(text::translate("irx::files",
                                         "cannot replace %1: it is not a regular "
                                         "file (a device, a FIFO or a socket)"),
                         {target.string()}));
    }
    // The folder may let anyone replace a file its owner made read-only; the save must not.
    if (::access(target.c_str(), W_OK) != 0)
        fail(IRX_TR_NOOP("irx::files", "cannot replace %1"), target, errno);
    return info;
}

namespace {

// The temporary files of one target share a short prefix made from its name, so that any legal
// name saves and a later save finds what a killed one left behind.
std::string temporaryPrefix(const std::filesystem::path& target) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : target.filename().string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string prefix = ".irxsave-";
    for (int shift = 60; shift >= 0; shift -= 4)
        prefix += kHex[(hash >> shift) & 15];
    return prefix + "-";
}

// Removes the temporary files of the target whose saving process has gone.
void removeLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string pidText = name.substr(prefix.size());
        pid_t pid = 0;
        const auto [end, parsed] =
            std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
        if (parsed != std::errc() || end != pidText.data() + pidText.size())
            continue;
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH))
            ::unlink(entry.path().c_str());
    }
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::filesystem::path target)
    : target_(followLinks(std::move(target))) {
    const std::optional<struct stat> old = checkSaveTarget(target_);
    const std::filesystem::path folder =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporaryPrefix(target_);
    removeLeftovers(folder, prefix);
    temporary_ = folder / (prefix + std::to_string(::getpid()));
    // Created like any new file (0666 less the umask); O_EXCL never reuses a stranger's file.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0)
        fail(IRX_TR_NOOP("irx::files", "cannot create a temporary file for %1"), target_, errno);
    // A replaced file keeps its permissions, and its owner where the system lets us.
    if (old) {
        ::fchmod(fd_, old->st_mode & 07777);
        [[maybe_unused]] const int ignored = ::fchown(fd_, old->st_uid, old->st_gid);
    }
}

SafeFileWriter::~SafeFileWriter() {
    discard();
}

void SafeFileWriter::discard() noexcept {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
}

void SafeFileWriter::write(std::string_view bytes) {
    if (fd_ < 0)
        throw std::logic_error("write after the file was committed");
    if (const int error = writeFully(fd_, bytes)) {
        discard();
        fail(IRX_TR_NOOP("irx::files", "cannot write %1"), target_, error);
    }
}

void SafeFileWriter::commit() {
    if (fd_ < 0)
        throw std::logic_error("commit of a file that is not open");
    if (::fsync(fd_) != 0) {
        const int error = errno;
        discard();
        fail(IRX_TR_NOOP("irx::files", "cannot flush %1"), target_, error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        fail(IRX_TR_NOOP("irx::files", "cannot replace %1"), target_, error);
    }
    syncFolder(temporary_.parent_path());
}

}  // namespace irx::files
