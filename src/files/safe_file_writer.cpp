#include "files/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace irx::files {
namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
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

SafeFileWriter::SafeFileWriter(std::filesystem::path target) : target_(std::move(target)) {
    const std::filesystem::path folder =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    // Appended piece by piece: g++ 12 reports a false -Wrestrict on "." + std::string at -O3.
    std::string stem = ".";
    stem += target_.filename().string();
    stem += ".saving-" + std::to_string(::getpid()) + "-";
    // Created like any new file (0666 less the umask); O_EXCL never reuses a stranger's file.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = folder / (stem + std::to_string(attempt));
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 99)) {
            fail("cannot create a temporary file for", target_, errno);
        }
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd_, old.st_mode & 07777);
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
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            discard();
            fail("cannot write", target_, error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void SafeFileWriter::commit() {
    if (fd_ < 0)
        throw std::logic_error("commit of a file that is not open");
    if (::fsync(fd_) != 0) {
        const int error = errno;
        discard();
        fail("cannot flush", target_, error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        fail("cannot replace", target_, error);
    }
    syncFolder(temporary_.parent_path());
}

}  // namespace irx::files
