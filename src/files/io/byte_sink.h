#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace irx::files {

// Where the table writers put their bytes: a file being replaced safely, or memory.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Takes all of `bytes` or throws.
    virtual void write(std::string_view bytes) = 0;
};

class StringSink final : public ByteSink {
  public:
    void write(std::string_view bytes) override { text_ += bytes; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Hands the bytes straight to a file descriptor it does not own, such as standard output: nothing
// is held back, so that each write reaches a pipe or a terminal at once. A failed write (a reader
// gone, a full disk) throws std::system_error "cannot write <name>: <reason>", the reason in the
// same words in every locale.
class FdSink final : public ByteSink {
  public:
    FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void write(std::string_view bytes) override;

  private:
    int fd_;
    std::string name_;
};

// Collects small pieces in a string and hands them to a sink in blocks of about a megabyte.
class BufferedSink {
  public:
    // The buffer grows as a small output needs it and keeps its capacity for a large one.
    explicit BufferedSink(ByteSink& sink) : sink_(sink) {}
    BufferedSink(const BufferedSink&) = delete;
    BufferedSink& operator=(const BufferedSink&) = delete;

    // The buffer to append to; call flushIfFull() after each piece.
    std::string& buffer() { return buffer_; }
    void flushIfFull() {
        if (buffer_.size() >= kBlockBytes)
            flush();
    }
    // Hands over whatever is held; call once at the end (a destructor cannot report a failure).
    void flush() {
        if (buffer_.empty())
            return;
        sink_.write(buffer_);
        buffer_.clear();
    }

  private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    ByteSink& sink_;
    std::string buffer_;
};

// The same for the table writers, which put a million records' bytes straight into the block
// through a pointer: room() promises kRoomBytes behind it, more than any one record needs, so
// that no byte is checked for space on its own.
class BlockWriter {
  public:
    static constexpr std::size_t kRoomBytes = 4096;

    explicit BlockWriter(ByteSink& sink) : sink_(sink) {}
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Where the next bytes go, with at least kRoomBytes of room; hands over a full block first.
    char* room() {
        if (used_ >= kBlockBytes)
            flush();
        if (capacity_ - used_ < kRoomBytes)
            grow();
        return buffer_.get() + used_;
    }
    // Takes the bytes written from room() up to `end`.
    void advance(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
    // Copies text of any length.
    void append(std::string_view text);
    // Hands over whatever is held; call once at the end (a destructor cannot report a failure).
    void flush();

  private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    void grow();

    ByteSink& sink_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace irx::files
