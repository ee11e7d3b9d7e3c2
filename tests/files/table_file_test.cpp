/*
 * Checks saving and loading of measurement tables through SaveTableFile and LoadTableFile against
 * real files on disk. A typical test builds a table from a list of Rec, saves it into a folder
 * emptied for that test, then compares the file's bytes or loads it back and compares the records.
 * What the user would be told is caught by a RecordingReporter, and progress callbacks both log
 * their calls and decide whether the work goes on. The tests share only the two records in
 * kRecords and the clock format, neither of which changes, so they can run in any order.
 */
#include "files/table_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"
#include "table_test_support.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using test::entriesIn;
using test::freshFolder;
using test::hms;
using test::kOhm;
using test::makeTable;
using test::readFile;
using test::Rec;
using test::records;
using test::writeFile;

// Keeps what the window would have shown: a Failure marked as the standard error box's.
class RecordingReporter final : public notice::Notices {
  public:
    // A Failure gets a prefix and other kinds do not, so a comparison of texts also checks which
    // way the message was sent.
    void tell(notice::Kind kind, std::string_view text) override {
        messages.push_back((kind == notice::Kind::Failure ? "standard error: " : "") +
                           std::string(text));
    }

    // Messages stay in the order they came. Tests compare the whole list or its size, so one
    // message too many fails just as a missing one does.
    std::vector<std::string> messages;
};

// Built at the first call and kept until the program ends, so the reference stays valid. The
// pattern is fixed, so the clock texts do not depend on the locale the tests run under.
const text::TimeTextFormat& clock24() {
    static const text::TimeTextFormat format = text::TimeTextFormat::fixed("%H:%M:%S");
    return format;
}

// The times are whole seconds because the clock pattern has no milliseconds: a record at
// 23:59:59.500 could not come back equal from a text file. The second record falls just after
// midnight, so its time is smaller than the first one's and order by time differs from order in
// the table.
const std::vector<Rec> kRecords = {
    {1, hms(23, 59, 59), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
    {2, hms(0, 0, 0), "0.5", "M" + kOhm, "IR:500V 20G" + kOhm, "PI"},
};

// Letter case is ignored, only the last extension counts, and a dot in a folder's name does not.
// Text is the fallback for no extension or an unknown one such as .xmlx. "/a/.xml" counts as XML,
// although std::filesystem's extension() would give an empty one for that name.
TEST(TableFile, TheExtensionAloneSelectsTheFormat) {
    struct Case {
        const char* name;
        TableFileFormat format;
    };
    const Case cases[] = {
        {"table.xml", TableFileFormat::Xml},       {"TABLE.XML", TableFileFormat::Xml},
        {"/a/b/table.Xml", TableFileFormat::Xml},  {"/a/.xml", TableFileFormat::Xml},
        {"table.xls", TableFileFormat::Text},      {"table.txt", TableFileFormat::Text},
        {"table.xml.txt", TableFileFormat::Text},  {"table", TableFileFormat::Text},
        {"/a/b.xml/table", TableFileFormat::Text}, {"table.xmlx", TableFileFormat::Text},
        {"table.csv", TableFileFormat::Csv},       {"TABLE.Csv", TableFileFormat::Csv},
        {"table.xlsx", TableFileFormat::Xlsx},     {"TABLE.XLSX", TableFileFormat::Xlsx},
        {"table.csv.txt", TableFileFormat::Text},  {"/a/b.xlsx/table", TableFileFormat::Text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableFileFormat(c.name), c.format) << c.name;
}

TEST(TableFile, SavesInTheSelectedFormatAndSaysSo) {
    const std::string folder = freshFolder();
    const MeasurementTable table = makeTable(kRecords);
    // The expected bytes come from the writers called directly, so this test checks the choice of
    // writer and that the file holds its output unchanged, not whether the format itself is right.
    StringSink text, xml;
    writeTextTable(table, clock24(), text);
    writeXmlTable(table, xml);
    const struct {
        std::string name;
        const std::string& bytes;
    } cases[] = {{folder + "/t.xls", text.text()},
                 {folder + "/t.XML", xml.text()},
                 {folder + "/t.xml.txt", text.text()},
                 {folder + "/t", text.text()}};
    for (const auto& c : cases) {
        RecordingReporter reporter;
        EXPECT_TRUE(SaveTableFile(table, c.name, clock24(), reporter));
        EXPECT_EQ(readFile(c.name), c.bytes) << c.name;
        // The message is compared whole, path included, so any change to its wording has to be
        // made here too.
        EXPECT_EQ(reporter.messages,
                  std::vector<std::string>{"Save table to specified file: " + c.name + " Scuss!"});
    }
}

TEST(TableFile, AFailedSaveKeepsTheOldFileAndSaysSoInBothFormats) {
    const std::string folder = freshFolder();
    for (const std::string& name : {folder + "/old.xls", folder + "/old.xml"}) {
        writeFile(name, "the old file");
        // A folder in the way of the rename, after the whole table has been written.
        std::filesystem::create_directories(name + ".d/x");
        // The first target ends in .d, so it is saved as text even when made from old.xml. The
        // second is XML, and its parent folder does not exist. Between them they reach both forms
        // of the message below.
        for (const std::string& target : {name + ".d", folder + "/missing/t.xml"}) {
            RecordingReporter reporter;
            EXPECT_FALSE(SaveTableFile(makeTable(kRecords), target, clock24(), reporter));
            // A text file says so in a message; an XML file reaches the standard error box with
            // the system's reason.
            const std::string said = tableFileFormat(target) == TableFileFormat::Xml
                                         ? "standard error: Cannot create file \"" + target +
                                               "\". No such file or directory"
                                         : "Could not save table to specified file: " + target;
            EXPECT_EQ(reporter.messages, std::vector<std::string>{said});
        }
        EXPECT_EQ(readFile(name), "the old file");
    }
    // The iterator does not go into subfolders, so the x inside each .d folder is not counted. A
    // save that created the "missing" folder would make the count five.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 4U);  // the two old files and the two folders, no temporaries
}

// Gives records that differ from each other, so a lost, doubled or swapped block shows up in a
// comparison. Times go up one second a record and wrap after a day: % binds before +, so record 3
// is at 00:00:03 and record 86,400 would be at 00:00:00 again.
std::vector<Rec> manyRecords(int count) {
    std::vector<Rec> many;
    for (int i = 0; i < count; ++i) {
        many.push_back({i, hms(0, 0, 0) + i * 1000 % hms(24, 0, 0), std::to_string(i) + ".5",
                        "G" + kOhm, "IR:1000V 40G" + kOhm, i % 2 ? "Timed" : "Continuous"});
    }
    return many;
}

TEST(TableFile, SavedFilesLoadBackInBothFormats) {
    const std::string folder = freshFolder();
    for (const std::string& name : {folder + "/t.xls", folder + "/t.XML"}) {
        RecordingReporter reporter;
        ASSERT_TRUE(SaveTableFile(makeTable(kRecords), name, clock24(), reporter));
        MeasurementTable table;
        const LoadResult result = LoadTableFile(name, table, false, clock24(), reporter);
        EXPECT_TRUE(result) << result.reason;
        EXPECT_EQ(records(table), kRecords) << name;
        // The one message is the save's own, as the same reporter serves both calls.
        EXPECT_EQ(reporter.messages.size(), 1U);  // a load that works says nothing
    }
}

TEST(TableFile, TablesOfManyBlocksLoadBackInBothFormats) {
    // Larger than the blocks the writers hand over and the pieces the loaders read.
    const std::vector<Rec> many = manyRecords(40'000);
    const std::string folder = freshFolder();
    for (const std::string& name : {folder + "/many.xls", folder + "/many.xml"}) {
        RecordingReporter reporter;
        ASSERT_TRUE(SaveTableFile(makeTable(many), name, clock24(), reporter));
        // Guards the premise of the test: 40,000 records must fill more than 1,048,576 bytes,
        // about 26 a record. If a format became more compact, this would stop the test before it
        // passed on a file too small to matter.
        ASSERT_GT(std::filesystem::file_size(name), std::size_t{1} << 20);
        MeasurementTable table;
        const LoadResult result = LoadTableFile(name, table, false, clock24(), reporter);
        EXPECT_TRUE(result) << result.reason;
        // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not the
        // records.
        EXPECT_TRUE(records(table) == many) << name;
    }
}

TEST(TableFile, TextAddsToTheTableWhileXmlReplacesIt) {
    const std::string folder = freshFolder();
    RecordingReporter reporter;
    ASSERT_TRUE(SaveTableFile(makeTable({kRecords[0]}), folder + "/one.txt", clock24(), reporter));
    ASSERT_TRUE(SaveTableFile(makeTable({kRecords[1]}), folder + "/one.xml", clock24(), reporter));

    // Each load starts from what the last one left, hence the ASSERTs. With records A =
    // kRecords[0] and B = kRecords[1], the table goes from B to B, A after the text file, to B
    // after the XML file, and to A after the last load.
    MeasurementTable table = makeTable({kRecords[1]});
    ASSERT_TRUE(LoadTableFile(folder + "/one.txt", table, false, clock24(), reporter));
    EXPECT_EQ(records(table), (std::vector<Rec>{kRecords[1], kRecords[0]}));
    ASSERT_TRUE(LoadTableFile(folder + "/one.xml", table, false, clock24(), reporter));
    EXPECT_EQ(records(table), std::vector<Rec>{kRecords[1]});
    // The true here makes a text file replace the table's records. With false, as above, they are
    // added after those already there.
    ASSERT_TRUE(LoadTableFile(folder + "/one.txt", table, true, clock24(), reporter));
    EXPECT_EQ(records(table), std::vector<Rec>{kRecords[0]});
}

TEST(TableFile, AFailedLoadSaysSoAndKeepsWhatItShould) {
    const std::string folder = freshFolder();
    // The first line is taken as the heading, the second is a good record with only two of its
    // columns, and the third cannot be read. The load fails there, but record 3 has already been
    // added.
    writeFile(folder + "/partial.xls", "h\r\n3\t00:00:03\r\nbad\r\n");
    writeFile(folder + "/bad.xml", "<DATAPACKET><METADATA/></DATAPACKET>");
    std::filesystem::create_directory(folder + "/folder.xls");
    // Columns that a line does not reach come back as null, not as empty texts.
    const Rec three = {3, hms(0, 0, 3), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    struct Case {
        std::string name;
        std::vector<Rec> after;
    };
    const Case cases[] = {
        {folder + "/missing.xls", kRecords},
        {folder + "/missing.xml", kRecords},
        {folder + "/folder.xls", kRecords},
        {folder + "/bad.xml", kRecords},
        {folder + "/partial.xls", {kRecords[0], kRecords[1], three}},
    };
    for (const Case& c : cases) {
        MeasurementTable table = makeTable(kRecords);
        RecordingReporter reporter;
        EXPECT_FALSE(LoadTableFile(c.name, table, false, clock24(), reporter)) << c.name;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{"Failed to Load File!"}) << c.name;
        EXPECT_EQ(records(table), c.after) << c.name;
    }
}

// Cancel in the save's progress box: whether it comes among the records or after the last of
// them (the workbook zipped, the text flushed), the old file stays and no temporary is left.
TEST(TableFile, AStoppedSaveKeepsTheOldFileInEveryFormatAndSaysNothing) {
    const MeasurementTable table = makeTable(manyRecords(10'000));
    for (const char* name : {"old.xls", "old.xml", "old.csv", "old.xlsx"}) {
        for (const bool atTheEnd : {false, true}) {
            SCOPED_TRACE(std::string(name) + (atTheEnd ? ", at the end" : ", among the records"));
            // Gives the same path each round, emptied again, so the count of entries below sees
            // only this round's files.
            const std::string folder = freshFolder();
            const std::string path = folder + "/" + name;
            writeFile(path, "the old file");
            std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
            const WorkProgress progress = [&](std::uint64_t done, std::uint64_t total) {
                told.emplace_back(done, total);
                // Returning false cancels. At the end, the calls go on until done equals total,
                // 10,000; otherwise the call at 0 goes on and the first full step is refused.
                return atTheEnd ? done < total : done < kRecordsPerProgressStep;
            };
            RecordingReporter reporter;
            const SaveResult result =
                SaveTableFile(table, path, clock24(), reporter, ".", progress);
            EXPECT_FALSE(result);
            // This flag tells a cancel from a failed save, since both results convert to false.
            EXPECT_TRUE(result.cancelled);
            EXPECT_TRUE(reporter.messages.empty());
            EXPECT_EQ(readFile(path), "the old file");
            EXPECT_EQ(entriesIn(folder), 1U) << "no temporary left";
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told.front(), (std::pair<std::uint64_t, std::uint64_t>{0, 10'000}));
            // The last call logged is the one that was refused: after a false the save must not
            // call again.
            EXPECT_EQ(told.back().first, atTheEnd ? 10'000U : kRecordsPerProgressStep);
        }
    }
}

TEST(TableFile, ASaveThatGoesOnTellsItsProgressUpToTheLastRecord) {
    const std::string folder = freshFolder();
    const MeasurementTable table = makeTable(manyRecords(10'000));
    for (const char* name : {"t.xls", "t.xml", "t.csv", "t.xlsx"}) {
        std::vector<std::uint64_t> done;
        RecordingReporter reporter;
        EXPECT_TRUE(SaveTableFile(table, folder + "/" + name, clock24(), reporter, ".",
                                  [&](std::uint64_t d, std::uint64_t total) {
                                      EXPECT_EQ(total, 10'000U);
                                      done.push_back(d);
                                      return true;
                                  }));
        // One call comes before any record, one after each 4096, and one at the end for the
        // remaining 1808. The count ends at the total even though 10,000 is no multiple of the
        // step.
        EXPECT_EQ(done, (std::vector<std::uint64_t>{0, 4096, 8192, 10'000})) << name;
    }
}

// Cancel in the open's progress box: an XML file leaves the table as it was; a text file keeps
// what it added, as before a failing line, and the window loads into a table of its own.
TEST(TableFile, AStoppedLoadTellsNothingAndAnXmlFileLeavesTheTable) {
    const std::string folder = freshFolder();
    RecordingReporter reporter;
    for (const char* name : {"many.xls", "many.xml"}) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(SaveTableFile(makeTable(manyRecords(40'000)), path, clock24(), reporter));
        // A load measures its progress in bytes of the file, where a save counts records.
        const auto fileBytes = std::filesystem::file_size(path);
        std::vector<std::uint64_t> done;
        MeasurementTable table = makeTable(kRecords);
        // Kept apart from the outer reporter, which already holds the messages of the saves.
        RecordingReporter quiet;
        const LoadResult result = LoadTableFile(path, table, false, clock24(), quiet,
                                                [&](std::uint64_t d, std::uint64_t total) {
                                                    EXPECT_EQ(total, fileBytes);
                                                    done.push_back(d);
                                                    // Goes on at the opening call with 0 and stops at
                                                    // the next, so exactly two calls are expected. The
                                                    // second must fall inside the file, which needs a
                                                    // file longer than one piece.
                                                    return d == 0;
                                                });
        EXPECT_FALSE(result) << name;
        EXPECT_TRUE(result.cancelled) << name;
        EXPECT_TRUE(quiet.messages.empty()) << name;
        ASSERT_EQ(done.size(), 2U) << name;
        EXPECT_GT(done[1], 0U);
        EXPECT_LT(done[1], fileBytes);
        if (tableFileFormat(path) == TableFileFormat::Xml) {
            EXPECT_EQ(records(table), kRecords);
        } else {
            // Even when cancelled, the result counts the records added, so the table holds its
            // first two plus that number.
            EXPECT_EQ(table.size(), kRecords.size() + result.records);
            EXPECT_LT(result.records, 40'000U);
        }

        // The log is used again for a load that runs to its end, so the calls of the cancelled one
        // must go first.
        done.clear();
        MeasurementTable whole;
        EXPECT_TRUE(LoadTableFile(path, whole, false, clock24(), quiet,
                                  [&](std::uint64_t d, std::uint64_t) {
                                      done.push_back(d);
                                      return true;
                                  }));
        EXPECT_EQ(whole.size(), 40'000U);
        EXPECT_EQ(done.back(), fileBytes) << "the last word is the whole file";
    }
}

// Opening a FIFO or a device must not wait for a writer: it is refused at once. The alarm ends
// the test program if an open blocks after all.
TEST(TableFile, OpeningAFifoOrADeviceIsRefusedAtOnce) {
    const std::string folder = freshFolder();
    ASSERT_EQ(::mkfifo((folder + "/fifo.xls").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo.xml").c_str(), 0600), 0);
    ::alarm(20);
    // The FIFOs cover both loaders, and the devices, having no extension, go the text way. Without
    // the check on the kind of file, /dev/null would read as empty and /dev/zero would never come
    // to an end.
    for (const std::string& name : {folder + "/fifo.xls", folder + "/fifo.xml",
                                    std::string("/dev/null"), std::string("/dev/zero")}) {
        MeasurementTable table = makeTable(kRecords);
        RecordingReporter reporter;
        const LoadResult result = LoadTableFile(name, table, false, clock24(), reporter);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(result.reason, "not a regular file") << name;
        EXPECT_EQ(records(table), kRecords) << name;
    }
    ::alarm(0);
}

}  // namespace
}  // namespace irx::files
