#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "files/io/byte_sink.h"

namespace irx::files {

// Writes all of `bytes` to `fd`, going on after an interrupted or partial write; 0, or the
// errno of the write that failed.
int writeFully(int fd, std::string_view bytes);

// The file a save of `path` replaces: a symbolic link is followed to the file it names, so that
// the link stays. Throws std::system_error for a loop of links.
std::filesystem::path followLinks(std::filesystem::path path);

// Checks that a save may replace `target` (links already followed): it is missing, or a regular
// file the user may write. A folder, a device, a FIFO or a socket is refused, and so is a file
// the user may not write even where its folder would let the save replace it. Returns the
// file's status when it exists; throws std::system_error saying why not.
std::optional<struct stat> checkSaveTarget(const std::filesystem::path& target);

// Replaces a file without ever destroying it on a failure: the bytes go to a temporary file in
// the same folder, which commit() flushes to the disk and renames over the target. Until then
// the old file is untouched; a writer destroyed without a commit removes its temporary file.
// The target is checked with checkSaveTarget() first; it keeps its mode (and its owner where
// the system allows). The temporary file has a short name of its own, so that any legal name
// saves, and a temporary file that a killed save of the same target left is removed.
// Failures throw std::system_error naming the file and the system's reason.
class SafeFileWriter final : public ByteSink {
  public:
    explicit SafeFileWriter(std::filesystem::path target);
    ~SafeFileWriter() override;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void write(std::string_view bytes) override;
    void commit();

    const std::filesystem::path& temporaryPath() const { return temporary_; }

  private:
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

}  // namespace irx::files
