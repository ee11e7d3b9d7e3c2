/*
 * Checks that BlockWriter passes on each byte it is given, in order, while gathering small records
 * into large blocks. BlockSink keeps every write as a string of its own, so a test can check the
 * block sizes as well as the joined contents.
 */
#include "files/io/byte_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace irx::files {
namespace {

// Keeps every block it is handed.
class BlockSink final : public ByteSink {
  public:
    void write(std::string_view bytes) override { blocks.emplace_back(bytes); }
    std::vector<std::string> blocks;

    std::string joined() const {
        std::string all;
        for (const std::string& block : blocks)
            all += block;
        return all;
    }
};

TEST(BlockWriter, HandsOverEverythingInBlocksOfAMegabyte) {
    BlockSink sink;
    BlockWriter out(sink);
    std::string expected;
    const std::string longText(3 * BlockWriter::kRoomBytes + 17, 'L');
    out.append(longText);  // longer than the room promised at once
    expected += longText;
    for (int i = 0; i < 300'000; ++i) {
        const std::string record = "record " + std::to_string(i) + "\r\n";
        char* at = out.room();
        // The record is built directly in the writer's buffer, and advance() takes the end
        // pointer, one past the last byte. The longest record here, "record 299999" with its line
        // end, is 15 bytes.
        std::memcpy(at, record.data(), record.size());
        out.advance(at + record.size());
        expected += record;
    }
    out.flush();
    ASSERT_GE(sink.blocks.size(), 4U);
    // The last block is left out, since flush() hands over whatever remains.
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_GE(sink.blocks[i].size(), std::size_t{1} << 20);
        EXPECT_LT(sink.blocks[i].size(), (std::size_t{1} << 20) + BlockWriter::kRoomBytes);
    }
    EXPECT_TRUE(sink.joined() == expected);
}

TEST(BlockWriter, WritesNothingForNothing) {
    BlockSink sink;
    BlockWriter out(sink);
    out.flush();
    EXPECT_TRUE(sink.blocks.empty());
}

}  // namespace
}  // namespace irx::files
