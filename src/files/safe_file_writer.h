#pragma once

#include <filesystem>
#include <string_view>

#include "files/byte_sink.h"

namespace irx::files {

// Replaces a file without ever destroying it on a failure: the bytes go to a temporary file in
// the same folder, which commit() flushes to the disk and renames over the target. Until then
// the old file is untouched; a writer destroyed without a commit removes its temporary file.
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
