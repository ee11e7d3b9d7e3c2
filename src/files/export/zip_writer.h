// A zip archive written front to back in one pass, as an .xlsx workbook is: each entry deflated
// while its bytes come, so that a sheet of any size costs the same memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/io/byte_sink.h"

struct z_stream_s;

namespace irx::files {

// Writes the archive to a sink that is never read back or rewound. Each entry is a local header
// with no sizes (general purpose bit 3), its deflated bytes and a signed data descriptor with
// its CRC-32 and sizes; the central directory follows the last entry. Every entry is deflated,
// as spreadsheet programs refuse a stored one whose sizes follow its data. ZIP64 fields appear
// only where a size, an offset or the count passes what the plain fields hold: the data
// descriptor then has 8-byte sizes and the central directory a ZIP64 extra field and end
// records. The local header, written before the size is known, never has one (as the Java and
// Go writers do it); readers take the sizes from the central directory. Entry names are ASCII;
// the entries are dated 1980-01-01 00:00, so that the same content gives the same bytes.
//
// Errors of the sink propagate as it throws them; zlib's throw std::runtime_error. After an
// error the archive is unusable.
class ZipWriter {
  public:
    // `level` is zlib's, 1 (fastest) to 9.
    ZipWriter(ByteSink& sink, int level);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts an entry; the previous one must have ended.
    void beginEntry(std::string_view name);
    // Adds bytes to the entry begun.
    void write(std::string_view bytes);
    void endEntry();
    // A whole entry at once.
    void addEntry(std::string_view name, std::string_view content);
    // Writes the central directory; nothing may be added afterwards.
    void finish();

  private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t packed = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;
    };

    void deflateInput(std::string_view bytes, int flush);
    void emit(std::string_view bytes);
    void flushOutput();
    void writeCentralDirectory();

    ByteSink& sink_;
    std::unique_ptr<z_stream_s> stream_;
    std::unique_ptr<unsigned char[]> output_;
    std::size_t outputUsed_ = 0;
    std::uint64_t written_ = 0;  // bytes of the archive so far, those in output_ among them
    std::vector<Entry> entries_;
    bool inEntry_ = false;
    bool finished_ = false;
};

}  // namespace irx::files
