// A strict reading of a zip archive as ZipWriter writes it, to hold its every record against the
// others: the end records (ZIP64 ones too), each central header, the local header it points at,
// the deflated data inflated in pieces (so that an entry of gigabytes needs no memory), and the
// data descriptor after it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irx::test {

// Walks a zip archive from its end record to the central directory and then through each entry,
// inflating the data and comparing sizes, CRC-32 and offsets wherever two records state the same
// thing. checkZip stops at the first disagreement and returns its reason in error, with the
// entries that passed before it. The entries must lie back to back from the first byte, in
// directory order, and the directory must follow them without a gap, so stray bytes are refused
// along with broken records. Contents are kept up to kKeptBytes; beyond that just the name, size
// and CRC-32 remain.
struct CheckedZipEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool zip64 = false;   // the central header has a ZIP64 extra field
    std::string content;  // the inflated bytes, for entries of up to kKeptBytes
};

struct CheckedZip {
    std::vector<CheckedZipEntry> entries;
    bool zip64End = false;  // ZIP64 end records before the plain one
    std::string error;      // empty when every record agrees
};

inline constexpr std::uint64_t kKeptBytes = std::uint64_t{64} << 20;

inline CheckedZip checkZip(std::string_view zip) {
    CheckedZip result;
    // Returns a copy of the result as it stands, so a check can end the whole reading with one
    // return; the entry in progress is not in it.
    const auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    // Reads a little-endian number from its highest byte down: 50 4B 05 06 gives 0x06054b50. A
    // read past the archive's end gives nullopt.
    const auto u = [&](std::uint64_t at, int width) -> std::optional<std::uint64_t> {
        if (at + static_cast<std::uint64_t>(width) > zip.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(zip[at + static_cast<unsigned>(i)]);
        return value;
    };
    // In the 2- and 4-byte reads the fallback is larger than any value the field can hold, so a
    // header cut short fails its signature comparison.
    const auto u16 = [&](std::uint64_t at) { return u(at, 2).value_or(~0ULL); };
    const auto u32 = [&](std::uint64_t at) { return u(at, 4).value_or(~0ULL); };
    const auto u64 = [&](std::uint64_t at) { return u(at, 8).value_or(~0ULL); };

    // No comment: the end record is the last 22 bytes.
    if (zip.size() < 22 || u32(zip.size() - 22) != 0x06054b50)
        return fail("no end record at the end");
    const std::uint64_t end = zip.size() - 22;
    std::uint64_t count = u16(end + 10);
    std::uint64_t directorySize = u32(end + 12);
    std::uint64_t directory = u32(end + 16);
    if (u16(end + 8) != count)
        return fail("entry counts differ in the end record");
    // The ZIP64 locator is 20 bytes long and sits directly before the plain end record.
    if (end >= 20 && u32(end - 20) == 0x07064b50) {
        result.zip64End = true;
        const std::uint64_t record = u64(end - 20 + 8);
        // The record states its size without its first 12 bytes, the signature and the size field
        // itself, so 44 stands for 56 bytes, which must end where the locator begins.
        if (u32(record) != 0x06064b50 || u64(record + 4) != 44 || record + 56 != end - 20)
            return fail("a ZIP64 locator pointing elsewhere than at its end record");
        if (count != 0xFFFF && directorySize != 0xFFFFFFFF && directory != 0xFFFFFFFF)
            return fail("ZIP64 end records where the plain one holds everything");
        count = u64(record + 32);
        directorySize = u64(record + 40);
        directory = u64(record + 48);
        if (u64(record + 24) != count)
            return fail("entry counts differ in the ZIP64 end record");
        if (directory + directorySize != record)
            return fail("the central directory does not end at the ZIP64 end record");
    } else if (directory + directorySize != end) {
        return fail("the central directory does not end at the end record");
    }

    std::vector<unsigned char> piece(1 << 20);
    std::uint64_t at = directory;
    std::uint64_t expectedLocal = 0;  // the entries follow each other from the start
    for (std::uint64_t i = 0; i < count; ++i) {
        if (u32(at) != 0x02014b50)
            return fail("central header " + std::to_string(i) + " missing");
        CheckedZipEntry entry;
        const std::uint64_t needed = u16(at + 6);
        // Flag 0x0008 says the sizes follow the data, and method 8 is deflate. The flags are
        // compared whole, so an entry with a further flag set is refused too.
        if (u16(at + 8) != 0x0008 || u16(at + 10) != 8)
            return fail("an entry neither deflated nor with its sizes after its data");
        entry.crc = static_cast<std::uint32_t>(u32(at + 16));
        std::uint64_t packed = u32(at + 20);
        entry.size = u32(at + 24);
        const std::uint64_t nameLength = u16(at + 28);
        const std::uint64_t extraLength = u16(at + 30);
        std::uint64_t local = u32(at + 42);
        entry.name = std::string(zip.substr(at + 46, nameLength));
        // The ZIP64 field holds just the values saturated in the plain fields, in this order.
        std::uint64_t extra = at + 46 + nameLength;
        const std::uint64_t extraEnd = extra + extraLength;
        if (extraLength != 0) {
            if (u16(extra) != 0x0001 || u16(extra + 2) + 4 != extraLength)
                return fail(entry.name + ": an extra field other than ZIP64's");
            entry.zip64 = true;
            extra += 4;
            // With a size past 4 GiB and a small packed size and offset, the field carries one
            // 8-byte value: its stated length is 8, extraLength is 12, and just entry.size is
            // replaced.
            for (std::uint64_t* field : {&entry.size, &packed, &local}) {
                if (*field == 0xFFFFFFFF) {
                    *field = u64(extra);
                    extra += 8;
                }
            }
            if (extra != extraEnd)
                return fail(entry.name + ": a ZIP64 field of the wrong length");
        }
        if (needed != (entry.zip64 ? 45U : 20U))
            return fail(entry.name + ": version needed " + std::to_string(needed));
        // Steps over the extra field and the comment to the next central header; the comment
        // length is still read relative to the current one.
        at = extraEnd + u16(at + 32);

        if (local != expectedLocal || u32(local) != 0x04034b50)
            return fail(entry.name + ": no local header where the directory says");
        if (u16(local + 6) != 0x0008 || u16(local + 8) != 8 || u32(local + 14) != 0 ||
            u32(local + 18) != 0 || u32(local + 22) != 0)
            return fail(entry.name + ": a local header with sizes, or not deflated");
        if (zip.substr(local + 30, u16(local + 26)) != entry.name || u16(local + 28) != 0)
            return fail(entry.name + ": the local header names another entry");
        const std::uint64_t data = local + 30 + u16(local + 26);
        if (data + packed > directory)
            return fail(entry.name + ": data past the central directory");

        z_stream stream{};
        // Negative window bits select raw deflate data, since a zip entry has no zlib header or
        // checksum around it.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return fail("inflateInit2");
        std::uint64_t inflated = 0;
        std::uint32_t crc = 0;
        std::uint64_t consumed = 0;
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (stream.avail_in == 0 && consumed < packed) {
                // zlib's avail_in is a 32-bit count, so longer data is handed over in portions of
                // at most 1 GiB.
                const std::uint64_t take = std::min<std::uint64_t>(packed - consumed, 1 << 30);
                stream.next_in =
                    reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data) + consumed);
                stream.avail_in = static_cast<uInt>(take);
                consumed += take;
            }
            stream.next_out = piece.data();
            stream.avail_out = static_cast<uInt>(piece.size());
            status = inflate(&stream, Z_NO_FLUSH);
            // Data that runs out before its end marker makes inflate return Z_BUF_ERROR, which
            // ends the loop here instead of repeating it.
            if (status != Z_OK && status != Z_STREAM_END)
                break;
            const std::size_t produced = piece.size() - stream.avail_out;
            crc = static_cast<std::uint32_t>(crc32_z(crc, piece.data(), produced));
            if (inflated + produced <= kKeptBytes)
                entry.content.append(reinterpret_cast<const char*>(piece.data()), produced);
            inflated += produced;
        }
        // The stream must end exactly at the stated packed size: bytes left in the buffer or not
        // yet handed over mean that the size is too large.
        const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && consumed == packed;
        inflateEnd(&stream);
        if (!whole)
            return fail(entry.name + ": the deflated data is broken or not its stated size");
        if (inflated != entry.size || crc != entry.crc)
            return fail(entry.name + ": the size or the CRC-32 is not the data's");
        // Drops the part gathered before the limit was passed, so content is never a mere
        // beginning of the data.
        if (entry.size > kKeptBytes)
            entry.content.clear();

        // The descriptor has 8-byte sizes where the entry needed ZIP64.
        const std::uint64_t descriptor = data + packed;
        // An entry can need ZIP64 for its offset alone, and its descriptor then keeps 4-byte
        // sizes. Both sizes already hold their full values here.
        const bool wide = entry.zip64 && (entry.size >= 0xFFFFFFFF || packed >= 0xFFFFFFFF);
        const std::uint64_t width = wide ? 8 : 4;
        if (u32(descriptor) != 0x08074b50 || u32(descriptor + 4) != entry.crc ||
            u(descriptor + 8, static_cast<int>(width)) != packed ||
            u(descriptor + 8 + width, static_cast<int>(width)) != entry.size)
            return fail(entry.name + ": a data descriptor that disagrees with the directory");
        // Signature, CRC-32 and two sizes make 16 bytes, or 24 with wide sizes; the next local
        // header must start right after them.
        expectedLocal = descriptor + 8 + 2 * width;
        result.entries.push_back(std::move(entry));
    }
    // With no entries expectedLocal is still 0, so the directory of an empty archive must start at
    // 0.
    if (expectedLocal != directory)
        return fail("bytes between the last entry and the central directory");
    if (at != directory + directorySize)
        return fail("the central directory is not the size the end record says");
    return result;
}

}  // namespace irx::test
