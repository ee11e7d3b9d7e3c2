/*
 * Carries a command's output to a file or to standard output. A writer that produces bytes gets a
 * sink: a SafeFileWriter that is committed only on success, or the standard output sink directly.
 * A writer that wants a path gets OUT itself, or a file in a ScratchFolder that is copied to
 * standard output once it is complete.
 */
#include "cli/output_destination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/io/safe_file_writer.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// `what` is an IRX_TR_NOOP message with %1 for the file, translated after `error` was taken.
[[noreturn]] void failWith(int error, const char* what, const std::string& path) {
    throw std::system_error(error, text::portableErrorCategory(),
                            text::fillIn(text::translate("irx::cli", what), {path}));
}

// A folder of its own in the temporary folder, removed with its contents.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/irx900-cli-XXXXXX";
        // mkdtemp writes the folder's real name over the XXXXXX in place, so the pattern must be a
        // modifiable string, and it is the path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            failWith(errno, IRX_TR_NOOP("irx::cli", "cannot make a scratch folder in %1"), pattern);
        path_ = pattern;
    }
    // The error code overload keeps remove_all from reporting a failure by an exception, which
    // must not leave a destructor.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void copyFileTo(const std::string& path, files::ByteSink& sink) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failWith(errno, IRX_TR_NOOP("irx::cli", "cannot read %1"), path);
    constexpr std::size_t kPieceBytes = std::size_t{256} * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    try {
        for (;;) {
            const ssize_t got = ::read(fd, buffer.get(), kPieceBytes);
            // A signal that arrives before any data is no failure: the read is tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failWith(errno, IRX_TR_NOOP("irx::cli", "cannot read %1"), path);
            if (got == 0)
                break;
            sink.write(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
        }
    } catch (...) {
        ::close(fd);
        // Both a failed read and a sink that throws come through here, so the descriptor is closed
        // either way.
        throw;
    }
    ::close(fd);
}

}  // namespace

Destination::Destination(std::string out, files::ByteSink& standardOutput)
    : out_(std::move(out)), standardOutput_(standardOutput) {}

std::string Destination::shown() const {
    return isStandardOutput() ? text::translate("irx::cli", "standard output") : out_;
}

bool Destination::writeBytes(const std::function<bool(files::ByteSink&)>& write) const {
    if (isStandardOutput())
        return write(standardOutput_);
    files::SafeFileWriter file(out_);
    if (!write(file))
        return false;
    file.commit();
    return true;
}

void Destination::writeFile(const std::function<void(const std::string& path)>& write) const {
    if (!isStandardOutput()) {
        write(out_);
        return;
    }
    // Declared first so that it outlives the copy, and is removed as well when write or the copy
    // throws. If write throws, nothing has reached standard output.
    const ScratchFolder scratch;
    const std::string path = (scratch.path() / "output").string();
    write(path);
    copyFileTo(path, standardOutput_);
}

}  // namespace irx::cli
