// The zip archive under every workbook: each record checked against the others, and the archive
// handed to Info-ZIP's own test as a second opinion.
#include "files/export/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "table_test_support.h"
#include "zip_check.h"
#include "zip_entries.h"

namespace irx::files {
namespace {

using test::freshFolder;
using test::writeFile;

// Whether `unzip -t` finds the archive whole, every entry's CRC-32 checked.
bool unzipAccepts(const std::string& archive) {
    const std::string path = freshFolder() + "/archive.zip";
    writeFile(path, archive);
    const std::string command = "unzip -tq '" + path + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// What `unzip -Zl` lists of the archive: each entry with its size, read from the directory.
std::string unzipListing(const std::string& archive) {
    const std::string path = freshFolder() + "/archive.zip";
    writeFile(path, archive);
    std::string listing;
    if (std::FILE* pipe = ::popen(("unzip -Zl '" + path + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            listing.append(buffer, n);
        ::pclose(pipe);
    }
    return listing;
}

std::string randomBytes(std::size_t size) {
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

TEST(ZipWriter, EntriesOfAnySizeReadBackWithTheirCrcAndSizes) {
    std::string xml;
    while (xml.size() < (3U << 20))
        xml += "<row r=\"" + std::to_string(xml.size()) + "\"><c><v>1.5</v></c></row>";
    struct Entry {
        std::string name;
        std::string content;
        std::vector<std::size_t> pieces;  // written in pieces of these sizes, then the rest
    };
    const std::vector<Entry> entries = {
        {"empty.xml", "", {}},
        {"[Content_Types].xml", "<Types/>", {}},
        // Incompressible, past several of the writer's output blocks, in uneven pieces.
        {"xl/media/noise.bin", randomBytes(3U << 20), {1, 7, 65'539, 1U << 20}},
        {"xl/worksheets/sheet1.xml", xml, {100, 300'000}},
    };

    StringSink sink;
    ZipWriter zip(sink, 2);
    for (const Entry& entry : entries) {
        zip.beginEntry(entry.name);
        std::size_t at = 0;
        for (const std::size_t piece : entry.pieces) {
            zip.write(std::string_view(entry.content).substr(at, piece));
            at += piece;
        }
        zip.write(std::string_view(entry.content).substr(at));
        zip.endEntry();
    }
    zip.finish();

    const irx::test::CheckedZip checked = irx::test::checkZip(sink.text());
    ASSERT_EQ(checked.error, "");
    EXPECT_FALSE(checked.zip64End);
    ASSERT_EQ(checked.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(checked.entries[i].name, entries[i].name);
        EXPECT_FALSE(checked.entries[i].zip64) << entries[i].name;
        EXPECT_TRUE(checked.entries[i].content == entries[i].content) << entries[i].name;
    }
    // The reader the workbook tests use agrees, and so does unzip.
    const auto read = irx::test::zipEntries(sink.text());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->at("xl/worksheets/sheet1.xml") == xml);
    EXPECT_TRUE(unzipAccepts(sink.text()));
}

TEST(ZipWriter, TheSameEntriesGiveTheSameBytes) {
    const auto archive = [] {
        StringSink sink;
        ZipWriter zip(sink, 2);
        zip.addEntry("a.xml", "<a/>");
        zip.addEntry("b.xml", std::string(100'000, 'b'));
        zip.finish();
        return sink.text();
    };
    EXPECT_TRUE(archive() == archive());
}

// Past 65,534 entries the plain end record's count saturates: ZIP64 end records hold it.
TEST(ZipWriter, ManyEntriesAreCountedInZip64EndRecords) {
    constexpr std::size_t kEntries = 70'000;
    StringSink sink;
    ZipWriter zip(sink, 2);
    for (std::size_t i = 0; i < kEntries; ++i)
        zip.addEntry("e" + std::to_string(i), std::to_string(i));
    zip.finish();

    const irx::test::CheckedZip checked = irx::test::checkZip(sink.text());
    ASSERT_EQ(checked.error, "");
    EXPECT_TRUE(checked.zip64End);
    ASSERT_EQ(checked.entries.size(), kEntries);
    EXPECT_EQ(checked.entries.back().name, "e69999");
    EXPECT_EQ(checked.entries.back().content, "69999");
    EXPECT_TRUE(unzipAccepts(sink.text()));
}

// An entry past 4 GiB, as a sheet of long texts may be: its sizes go into a ZIP64 extra field
// and its data descriptor has 8-byte sizes. Highly repetitive, so the archive stays small.
TEST(ZipWriter, AnEntryPastFourGibHasZip64Sizes) {
    constexpr std::uint64_t kSize = (std::uint64_t{4} << 30) + 12'345;
    std::string block;
    while (block.size() < (1U << 20))
        block += "<c r=\"A1\" t=\"inlineStr\"><is><t>the same text</t></is></c>";
    block.resize(1U << 20);

    StringSink sink;
    ZipWriter zip(sink, 2);
    zip.addEntry("before.xml", "<before/>");
    zip.beginEntry("xl/worksheets/sheet1.xml");
    for (std::uint64_t written = 0; written < kSize;) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), kSize - written));
        zip.write(std::string_view(block).substr(0, piece));
        written += piece;
    }
    zip.endEntry();
    zip.addEntry("after.xml", "<after/>");
    zip.finish();

    const irx::test::CheckedZip checked = irx::test::checkZip(sink.text());
    ASSERT_EQ(checked.error, "");
    ASSERT_EQ(checked.entries.size(), 3U);
    EXPECT_FALSE(checked.entries[0].zip64);
    EXPECT_TRUE(checked.entries[1].zip64);
    EXPECT_EQ(checked.entries[1].size, kSize);
    EXPECT_FALSE(checked.entries[2].zip64);
    EXPECT_EQ(checked.entries[2].content, "<after/>");
    EXPECT_FALSE(checked.zip64End);  // the archive itself stays small
    // unzip reads the same sizes (testing it would inflate 4 GiB once more, slowly).
    const std::string listing = unzipListing(sink.text());
    EXPECT_NE(listing.find(" " + std::to_string(kSize) + " "), std::string::npos) << listing;
    EXPECT_NE(listing.find("3 files, " + std::to_string(kSize + 17) + " bytes uncompressed"),
              std::string::npos)
        << listing;
}

TEST(ZipWriter, MisuseIsALogicError) {
    StringSink sink;
    ZipWriter zip(sink, 2);
    EXPECT_THROW(zip.write("x"), std::logic_error);
    EXPECT_THROW(zip.endEntry(), std::logic_error);
    zip.beginEntry("a");
    EXPECT_THROW(zip.beginEntry("b"), std::logic_error);
    EXPECT_THROW(zip.finish(), std::logic_error);
    zip.endEntry();
    zip.finish();
    EXPECT_THROW(zip.beginEntry("c"), std::logic_error);
    EXPECT_EQ(irx::test::checkZip(sink.text()).error, "");
}

// A sink that fails, as a full disk does: the error is the sink's own.
TEST(ZipWriter, TheSinksFailurePassesThrough) {
    struct FullDisk final : ByteSink {
        void write(std::string_view) override { throw std::runtime_error("no room"); }
    } full;
    ZipWriter zip(full, 2);
    zip.beginEntry("big");
    EXPECT_THROW(
        {
            zip.write(randomBytes(1U << 20));
            zip.endEntry();
            zip.finish();
        },
        std::runtime_error);
}

}  // namespace
}  // namespace irx::files
