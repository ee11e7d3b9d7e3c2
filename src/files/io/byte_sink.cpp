/*
 * Sends bytes to a file descriptor unbuffered, or gathers them in a growing block that reaches the
 * sink when full or flushed.
 */
#include "files/io/byte_sink.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "files/io/safe_file_writer.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::files {

void FdSink::write(std::string_view bytes) {
    if (const int error = writeFully(fd_, bytes); error != 0)
        throw std::system_error(
            error, text::portableErrorCategory(),
            text::fillIn(text::translate("irx::files", "cannot write %1"), {name_}));
}

void BlockWriter::append(std::string_view text) {
    while (!text.empty()) {
        char* at = room();
        // room() promises no more than this, so 10000 bytes go as 4096, 4096 and 1808.
        const std::size_t take = std::min(text.size(), kRoomBytes);
        std::memcpy(at, text.data(), take);
        advance(at + take);
        text.remove_prefix(take);
    }
}

void BlockWriter::flush() {
    if (used_ == 0)
        return;
    sink_.write(std::string_view(buffer_.get(), used_));
    // Reset only after the sink returns: if it throws, the bytes still count as held.
    used_ = 0;
}

// Starts small, so that a small table costs little, and doubles up to a block and its room.
void BlockWriter::grow() {
    // Doubles from 64 KiB to 1 MiB, then stops at 1 MiB + 4096, where any unfilled block still
    // leaves kRoomBytes.
    const std::size_t capacity =
        std::min(std::max(capacity_ * 2, std::size_t{64} * 1024), kBlockBytes + kRoomBytes);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (used_ > 0)
        std::memcpy(bigger.get(), buffer_.get(), used_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
}

}  // namespace irx::files
