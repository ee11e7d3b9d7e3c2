/*
 * Writes a zip archive strictly forward, never seeking back in the sink. An entry is a local
 * header with its sizes still zero, the deflated data, then a descriptor with the checksum and
 * sizes found on the way. Calls go beginEntry(), write() as often as needed, endEntry(), and
 * finally finish(), which lists the entries again in the central directory. Headers and compressed
 * data share one output buffer, and written_ counts bytes as they enter it, so it gives archive
 * offsets whether or not they have reached the sink.
 */
#include "files/export/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace irx::files {
namespace {

// The records' signatures and the values the plain fields stand at when ZIP64 holds the real one.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kZip64End = 0x06064b50;
constexpr std::uint32_t kZip64EndLocator = 0x07064b50;
constexpr std::uint32_t kEnd = 0x06054b50;
constexpr std::uint16_t kZip64ExtraField = 0x0001;
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
constexpr std::uint64_t kMax16 = 0xFFFF;

constexpr std::uint16_t kVersionPlain = 20;  // deflate
constexpr std::uint16_t kVersionZip64 = 45;
// Flag bit 3: the checksum and sizes follow the data instead of standing in the local header.
constexpr std::uint16_t kSizesInDescriptor = 0x0008;
constexpr std::uint16_t kDeflated = 8;
// Years since 1980 from bit 9, the month from bit 5, the day below: 0, 1, 1 gives 33. A month or
// day of 0 would be no valid date.
constexpr std::uint16_t kDos1980January1 = (0 << 9) | (1 << 5) | 1;

constexpr std::size_t kOutputBytes = std::size_t{256} * 1024;
// zlib counts its input in 32 bits.
constexpr std::size_t kMostInputAtOnce = std::size_t{1} << 30;

// Little-endian fields of a record.
class Record {
  public:
    Record& u16(std::uint64_t value) { return put(value, 2); }
    Record& u32(std::uint64_t value) { return put(value, 4); }
    Record& u64(std::uint64_t value) { return put(value, 8); }
    Record& text(std::string_view text) {
        bytes_ += text;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    // Lowest byte first: u32(0x04034b50) appends 50 4B 03 04. Bits beyond the width are dropped
    // silently, so callers must check or saturate values that may not fit.
    Record& put(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFFU);
        return *this;
    }
    std::string bytes_;
};

// A 5 GiB size becomes 0xFFFFFFFF, which tells a reader to look for the real value in the ZIP64
// fields.
std::uint64_t saturated32(std::uint64_t value) {
    return std::min(value, kMax32);
}

}  // namespace

ZipWriter::ZipWriter(ByteSink& sink, int level)
    : sink_(sink), output_(std::make_unique<unsigned char[]>(kOutputBytes)) {
    // Zeroed, which makes zlib use its default allocators. It lives on the heap because zlib's
    // state points back to its z_stream: moving the pointer below keeps that address. stream_ is
    // set only after the start succeeds.
    auto stream = std::make_unique<z_stream>();
    // Raw deflate: the zip's own records frame it.
    if (deflateInit2(stream.get(), level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot start the compressor");
    stream_ = std::move(stream);
}

ZipWriter::~ZipWriter() {
    if (stream_)
        deflateEnd(stream_.get());
}

void ZipWriter::beginEntry(std::string_view name) {
    if (inEntry_ || finished_)
        throw std::logic_error("a zip entry begun before the last one ended");
    // The header's name length is a 16-bit field.
    if (name.size() > kMax16)
        throw std::logic_error("a zip entry name too long");
    // Taken before the header is emitted, since the central directory must point at the header's
    // first byte.
    entries_.push_back(Entry{.name = std::string(name), .offset = written_});
    inEntry_ = true;
    // Starts a fresh deflate stream but keeps the compressor's memory and level, which is cheaper
    // than a new start for each entry.
    if (deflateReset(stream_.get()) != Z_OK)
        throw std::runtime_error("cannot restart the compressor");
    emit(Record()
             .u32(kLocalHeader)
             .u16(kVersionPlain)
             .u16(kSizesInDescriptor)
             .u16(kDeflated)
             .u16(0)
             .u16(kDos1980January1)
             .u32(0)
             .u32(0)
             .u32(0)
             .u16(name.size())
             .u16(0)
             .text(name)
             .bytes());
}

void ZipWriter::write(std::string_view bytes) {
    if (!inEntry_)
        throw std::logic_error("zip bytes written outside an entry");
    Entry& entry = entries_.back();
    while (!bytes.empty()) {
        // A text of 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB. The checksum and size cover the
        // bytes before compression; deflateInput() counts the packed ones.
        const std::string_view piece = bytes.substr(0, kMostInputAtOnce);
        entry.crc = static_cast<std::uint32_t>(
            crc32_z(entry.crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size()));
        entry.size += piece.size();
        deflateInput(piece, Z_NO_FLUSH);
        bytes.remove_prefix(piece.size());
    }
}

void ZipWriter::endEntry() {
    if (!inEntry_)
        throw std::logic_error("a zip entry ended that was not begun");
    // Drains what the compressor still holds. The packed size is final only after this, so the
    // descriptor has to come later; an entry with no bytes also gets its valid, empty deflate
    // stream here.
    deflateInput({}, Z_FINISH);
    inEntry_ = false;
    const Entry& entry = entries_.back();
    Record descriptor;
    descriptor.u32(kDataDescriptor).u32(entry.crc);
    // Both sizes widen together: 5 GiB packed into 300 MiB writes two 8-byte fields.
    if (entry.packed >= kMax32 || entry.size >= kMax32) {
        descriptor.u64(entry.packed).u64(entry.size);
    } else {
        descriptor.u32(entry.packed).u32(entry.size);
    }
    emit(descriptor.bytes());
}

void ZipWriter::addEntry(std::string_view name, std::string_view content) {
    beginEntry(name);
    write(content);
    endEntry();
}

void ZipWriter::finish() {
    if (inEntry_ || finished_)
        throw std::logic_error("a zip archive finished with an entry open");
    writeCentralDirectory();
    // The directory may still sit in the buffer, and the destructor does not flush it.
    flushOutput();
    finished_ = true;
}

// Feeds one piece to the compressor and loops until it is used up or, with Z_FINISH, until the
// stream has ended. The piece must fit zlib's 32-bit count, which write() sees to. The const_cast
// serves zlib's interface; deflate() only reads its input.
void ZipWriter::deflateInput(std::string_view bytes, int flush) {
    stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_->avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
        // deflate() can make no progress without output room.
        if (outputUsed_ == kOutputBytes)
            flushOutput();
        const std::size_t room = kOutputBytes - outputUsed_;
        stream_->next_out = output_.get() + outputUsed_;
        stream_->avail_out = static_cast<uInt>(room);
        const int result = deflate(stream_.get(), flush);
        // With 1,000 bytes of room and 400 left over, 600 were produced.
        const std::size_t produced = room - stream_->avail_out;
        outputUsed_ += produced;
        written_ += produced;
        entries_.back().packed += produced;
        if (result == Z_STREAM_END)
            return;
        // Z_BUF_ERROR only says that this call could make no progress.
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw std::runtime_error("the compressor failed");
        // A full output buffer may mean that more output is pending, so the loop goes round again
        // even with no input left. Z_FINISH leaves only by Z_STREAM_END above.
        if (flush == Z_NO_FLUSH && stream_->avail_in == 0 && stream_->avail_out != 0)
            return;
    }
}

void ZipWriter::emit(std::string_view bytes) {
    // Flushing first keeps the bytes in order: a record larger than the whole buffer then goes
    // straight to the sink, behind everything buffered before it.
    if (kOutputBytes - outputUsed_ < bytes.size())
        flushOutput();
    if (bytes.size() > kOutputBytes) {
        sink_.write(bytes);
    } else {
        std::copy(bytes.begin(), bytes.end(), output_.get() + outputUsed_);
        outputUsed_ += bytes.size();
    }
    written_ += bytes.size();
}

void ZipWriter::flushOutput() {
    if (outputUsed_ == 0)
        return;
    // written_ stays as it is, having counted these bytes when they were buffered.
    sink_.write(std::string_view(reinterpret_cast<const char*>(output_.get()), outputUsed_));
    outputUsed_ = 0;
}

void ZipWriter::writeCentralDirectory() {
    const std::uint64_t start = written_;
    for (const Entry& entry : entries_) {
        // The ZIP64 extra field holds, in this order, just the values its plain fields cannot.
        Record extra;
        // The tests include 0xFFFFFFFF itself, which in a plain field would read as the marker.
        // With a size of 5 GiB, 300 MiB packed and offset 0, the extra holds one 8-byte value, and
        // the field below takes 2 + 2 + 8 = 12 bytes.
        if (entry.size >= kMax32)
            extra.u64(entry.size);
        if (entry.packed >= kMax32)
            extra.u64(entry.packed);
        if (entry.offset >= kMax32)
            extra.u64(entry.offset);
        Record zip64;
        if (!extra.bytes().empty())
            zip64.u16(kZip64ExtraField).u16(extra.bytes().size()).text(extra.bytes());
        const std::uint16_t version = zip64.bytes().empty() ? kVersionPlain : kVersionZip64;
        emit(Record()
                 .u32(kCentralHeader)
                 .u16(version)  // made by, on MS-DOS: no Unix modes for unzip to apply
                 .u16(version)
                 .u16(kSizesInDescriptor)
                 .u16(kDeflated)
                 .u16(0)
                 .u16(kDos1980January1)
                 .u32(entry.crc)
                 .u32(saturated32(entry.packed))
                 .u32(saturated32(entry.size))
                 .u16(entry.name.size())
                 .u16(zip64.bytes().size())
                 .u16(0)  // comment
                 .u16(0)  // disk
                 .u16(0)  // internal attributes
                 .u32(0)  // external attributes
                 .u32(saturated32(entry.offset))
                 .text(entry.name)
                 .text(zip64.bytes())
                 .bytes());
    }
    // Measured before the end records, which are not part of the directory.
    const std::uint64_t size = written_ - start;
    const std::uint64_t count = entries_.size();
    // With 70,000 entries the plain count below stands at 65,535 and the ZIP64 record holds the
    // real one.
    if (count >= kMax16 || start >= kMax32 || size >= kMax32) {
        // The locator has to give the offset of the ZIP64 record, so it is noted before that is
        // emitted. The 44 is 2 + 2 + 4 + 4 + 4 × 8 bytes.
        const std::uint64_t zip64End = written_;
        emit(Record()
                 .u32(kZip64End)
                 .u64(44)  // the record's size after this field
                 .u16(kVersionZip64)
                 .u16(kVersionZip64)
                 .u32(0)
                 .u32(0)
                 .u64(count)
                 .u64(count)
                 .u64(size)
                 .u64(start)
                 .u32(kZip64EndLocator)
                 .u32(0)
                 .u64(zip64End)
                 .u32(1)
                 .bytes());
    }
    // Written in either case and last, as readers look for it from the end of the file.
    emit(Record()
             .u32(kEnd)
             .u16(0)
             .u16(0)
             .u16(std::min(count, kMax16))
             .u16(std::min(count, kMax16))
             .u32(saturated32(size))
             .u32(saturated32(start))
             .u16(0)
             .bytes());
}

}  // namespace irx::files
