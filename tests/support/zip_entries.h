#pragma once

#include <zlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace irx::test {

// The files of a zip archive (an .xlsx workbook) by name, read through its central directory:
// stored and deflated entries, no ZIP64. nullopt for anything else or anything broken, so that
// a test fails on a file a spreadsheet program could not open either.
inline std::optional<std::map<std::string, std::string>> zipEntries(std::string_view zip) {
    const auto u16 = [&](std::size_t at) -> std::uint32_t {
        return static_cast<unsigned char>(zip[at]) | static_cast<unsigned char>(zip[at + 1]) << 8;
    };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };

    // The end record is the last 22 bytes unless the archive has a comment.
    if (zip.size() < 22)
        return std::nullopt;
    std::size_t end = zip.size() - 22;
    while (u32(end) != 0x06054b50) {
        if (end == 0 || zip.size() - end > 22 + 0xFFFF)
            return std::nullopt;
        --end;
    }
    const std::uint32_t count = u16(end + 10);
    std::size_t at = u32(end + 16);

    std::map<std::string, std::string> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || u32(at) != 0x02014b50)
            return std::nullopt;
        const std::uint32_t method = u16(at + 10);
        const std::uint32_t packed = u32(at + 20);
        const std::uint32_t size = u32(at + 24);
        const std::uint32_t nameLength = u16(at + 28);
        const std::size_t local = u32(at + 42);
        const std::string name(zip.substr(at + 46, nameLength));
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);

        if (local + 30 > zip.size() || u32(local) != 0x04034b50)
            return std::nullopt;
        const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size())
            return std::nullopt;
        const std::string_view bytes = zip.substr(data, packed);
        std::string content(size, '\0');
        if (method == 0) {
            if (packed != size)
                return std::nullopt;
            content.assign(bytes);
        } else if (method == 8) {
            z_stream stream{};
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            stream.avail_in = static_cast<uInt>(bytes.size());
            stream.next_out = reinterpret_cast<Bytef*>(content.data());
            stream.avail_out = static_cast<uInt>(content.size());
            const int result = inflate(&stream, Z_FINISH);
            const bool whole = result == Z_STREAM_END && stream.total_out == size;
            inflateEnd(&stream);
            if (!whole)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        entries.emplace(name, std::move(content));
    }
    return entries;
}

}  // namespace irx::test
