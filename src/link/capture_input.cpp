/*
 * Hands out a capture as a stream at its start, once its lines have been parsed without error. A
 * named file is parsed through one stream and played through a second; standard input is parsed
 * while its reports are spooled to a temporary file, which the returned stream reads. Parse errors
 * leave here as std::runtime_error with the source's name in front.
 */
#include "link/capture_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "link/capture_file.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::link {
namespace {

// Written in pieces of about this size.
constexpr std::size_t kWriteChunk = std::size_t{64} * 1024;

void checkEveryLine(std::istream& in, const std::string& path) {
    CaptureReader reader(in);
    try {
        while (reader.next()) {
        }
    } catch (const CaptureError& e) {
        throw std::runtime_error(captureSourceName(path) + ", " + e.what());
    }
}

std::unique_ptr<std::istream> openFile(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        throw std::runtime_error(
            text::fillIn(text::translate("irx::link", "Cannot open capture file \"%1\""), {path}));
    return file;
}

// Takes the error number as an argument because later calls may overwrite errno.
[[noreturn]] void cannotKeep(int error) {
    throw std::runtime_error(
        text::fillIn(text::translate("irx::link", "cannot keep standard input for playing: %1"),
                     {text::systemErrorText(error)}));
}

// Owns the descriptor; a copy would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // 0, or the errno of the write that failed.
    int writeAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            // A write may accept only part: of 65,536 bytes with 40,000 written, the last 25,536
            // go round again. An interrupted call is repeated with the same bytes.
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return errno;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

  private:
    int fd_;
};

// Standard input's reports, checked, in a temporary file that has no name by the time the first
// byte is written, so that nothing is left behind however the program ends.
std::unique_ptr<std::istream> keepStandardInput(std::istream& in) {
    const char* folder = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back to /tmp. mkostemp() then replaces the X's in
    // place, so `name` becomes the real path.
    std::string name =
        std::string(folder && *folder == '/' ? folder : "/tmp") + "/irx900-capture-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        cannotKeep(errno);
    const FileDescriptor spool(fd);
    // Must open before the unlink, while the name still exists. This second descriptor has its own
    // offset, so it stays at the start while `spool` writes.
    auto played = std::make_unique<std::ifstream>(name, std::ios::binary);
    // Saved first, as unlink() may change errno.
    const int openError = errno;
    ::unlink(name.c_str());
    if (!*played)
        cannotKeep(openError);

    // Written as the reader normalises them: one report a line, no comments.
    CaptureReader reader(in);
    std::string pending;
    // A failed write throws a plain std::runtime_error, which the handler below lets through
    // unchanged.
    try {
        while (const std::optional<InputReport> report = reader.next()) {
            pending += formatCaptureLine(*report);
            pending += '\n';
            if (pending.size() >= kWriteChunk) {
                if (const int error = spool.writeAll(pending))
                    cannotKeep(error);
                pending.clear();
            }
        }
    } catch (const CaptureError& e) {
        throw std::runtime_error(captureSourceName(std::string(kStandardInputName)) + ", " +
                                 e.what());
    }
    // Writes the rest, less than one chunk; with nothing pending it does nothing and succeeds.
    if (const int error = spool.writeAll(pending))
        cannotKeep(error);
    return played;
}

}  // namespace

std::string captureSourceName(const std::string& path) {
    return path == kStandardInputName ? text::translate("irx::link", "standard input") : path;
}

std::unique_ptr<std::istream> openCheckedCapture(const std::string& path,
                                                 std::istream& standardInput) {
    if (path == kStandardInputName)
        return keepStandardInput(standardInput);
    // The checking stream is a temporary, closed at the end of this statement.
    checkEveryLine(*openFile(path), path);
    return openFile(path);
}

}  // namespace irx::link
