/*
 * Checks the TAB-separated text form of a measurement table in both directions. Tables are written
 * through a StringSink and compared with golden files or literal lines, and text is read back
 * either in one call with loadTextTable or piece by piece with feed() and finish() of
 * TextTableLoader. The reader adds records to the table as it goes and stops at the first line it
 * cannot take, so the failure cases check both the reason and the records that stay. The last
 * tests bound line length, record count, message length and memory.
 */
#include "files/text/table_text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "table_test_support.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using test::hms;
using test::kOhm;
using test::makeTable;
using test::Rec;
using test::records;

// Made on the first call and kept until the program ends, so the reference stays good for a loader
// that is used after the call.
const text::TimeTextFormat& clock24() {
    static const text::TimeTextFormat format = text::TimeTextFormat::fixed("%H:%M:%S");
    return format;
}

std::string saveText(const MeasurementTable& table) {
    StringSink sink;
    writeTextTable(table, clock24(), sink);
    return sink.text();
}

// The writer must give this line exactly, while the reader drops its first line whatever it says,
// so the reading cases below often use a bare h instead.
const std::string kHeader = "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n";

TEST(TextTableWriter, MatchesTheGoldenFiles) {
    test::expectGolden("table.xls", saveText(makeTable(test::sampleRecords())));
    test::expectGolden("empty_table.xls", saveText(MeasurementTable()));
}

TEST(TextTableWriter, TrimsPartsAndWritesNullForEmptyOnesButNeverForNo) {
    struct Case {
        const char* what;
        Rec record;
        std::string line;
    };
    // Control codes are trimmed at the ends like blanks, but inside a text TAB, CR and LF turn
    // into one blank apiece, so CR LF leaves two: "e\r\nf" is written as "e  f". A text with
    // nothing left after trimming becomes NULL. A null No stays an empty part, so such a line
    // begins with its TAB.
    const Case cases[] = {
        {"a null No is an empty part, a null time NULL",
         {std::nullopt, std::nullopt, "1", "V", "f", "r"},
         "\tNULL\t1\tV\tf\tr\r\n"},
        {"blanks and control codes around a text are trimmed",
         {1, hms(1, 2, 3), " \t1.5\x01 ",
          "\x1F"
          "V ",
          "f", "r"},
         "1\t01:02:03\t1.5\tV\tf\tr\r\n"},
        {"a text of blanks only is NULL",
         {1, hms(1, 2, 3), "   ", " ", "f", "r"},
         "1\t01:02:03\tNULL\tNULL\tf\tr\r\n"},
        {"TAB, CR and LF inside a text become blanks, keeping six parts",
         {1, hms(1, 2, 3), "a\tb", "c\rd", "e\r\nf", "g"},
         "1\t01:02:03\ta b\tc d\te  f\tg\r\n"},
        {"inner blanks stay",
         {1, hms(1, 2, 3), "1 2", "V", "DCV  600V", "r"},
         "1\t01:02:03\t1 2\tV\tDCV  600V\tr\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveText(makeTable({c.record})), kHeader + c.line) << c.what;
    }
}

TEST(TextTableFile, SavedTableLoadsBackAsTheSameRecords) {
    // Texts as the meter gives them, nulls, Ω, 20-byte texts, and times to the second (the
    // text file has no milliseconds) around midnight.
    const std::vector<Rec> saved = {
        {1, hms(23, 59, 59), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"},
        {2, hms(0, 0, 0), "-0.56", "M" + kOhm, "IR:5000V 1000G" + kOhm, "COMP:GOOD"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {-2147483647 - 1, hms(0, 0, 1), "12345678901234567890", "123456789012345678" + kOhm,
         "1234567890123456789\xA6", "DCV  600V"},
        {4, std::nullopt, "0L", std::nullopt, "ACV  600V", std::nullopt},
    };
    // The record of nulls is written as an empty No and five NULLs. That line is not an empty one,
    // and both forms read back as null. The lowest No is spelled as a subtraction because
    // 2147483648 does not fit an int.
    MeasurementTable loaded;
    const LoadResult result = loadTextTable(saveText(makeTable(saved)), loaded, clock24());
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.records, saved.size());
    EXPECT_EQ(records(loaded), saved);
}

TEST(TextTableReader, ReadsWhatItCanTake) {
    const Rec full = {12, hms(14, 5, 9), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"};
    const std::string fullLine =
        "12\t14:05:09\t1.234\tG" + kOhm + "\tIR:1000V 40G" + kOhm + "\tTimed";
    // Both a line of six NULLs and a line of five TABs must give this record; a line with nothing
    // on it is refused instead.
    const Rec empty = {std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::string file;
        std::vector<Rec> records;
    };
    // A line may have fewer than six parts, and the missing ones load as null: 7 alone gives No 7
    // and five nulls. Texts keep their blanks and are cut after 20 bytes, so of 24 digits the last
    // four go. NULL means null in capitals only.
    const Case cases[] = {
        {"a header only loads nothing", kHeader, {}},
        {"a header without a line end loads nothing", "Measurement No.", {}},
        {"the first line is dropped whatever it holds", fullLine + "\r\n" + fullLine, {full}},
        {"CR LF", kHeader + fullLine + "\r\n" + fullLine + "\r\n", {full, full}},
        {"LF only", "h\n" + fullLine + "\n" + fullLine + "\n", {full, full}},
        {"CR only", "h\r" + fullLine + "\r" + fullLine + "\r", {full, full}},
        {"mixed, no line end at the end", "h\n" + fullLine + "\r" + fullLine, {full, full}},
        {"a number alone",
         "h\r\n7\r\n",
         {{7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
        {"NULL in every part, No and Time included",
         "h\r\nNULL\tNULL\tNULL\tNULL\tNULL\tNULL\r\n",
         {empty}},
        {"empty parts are null", "h\r\n\t\t\t\t\t\r\n", {empty}},
        {"parts are not trimmed",
         "h\r\n1\t00:00:01\t 1.5 \t V\r\n",
         {{1, hms(0, 0, 1), " 1.5 ", " V", std::nullopt, std::nullopt}}},
        {"texts are cut to 20 bytes",
         "h\r\n1\tNULL\t123456789012345678901234\r\n",
         {{1, std::nullopt, "12345678901234567890", std::nullopt, std::nullopt, std::nullopt}}},
        {"a lower-case null is text",
         "h\r\n1\tNULL\tnull\r\n",
         {{1, std::nullopt, "null", std::nullopt, std::nullopt, std::nullopt}}},
        {"signed numbers",
         "h\r\n+5\r\n-2147483648\r\n",
         {{5, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
          {-2147483647 - 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
    };
    for (const Case& c : cases) {
        // Loading adds to a table, so one shared by the cases would gather their records.
        MeasurementTable table;
        const LoadResult result = loadTextTable(c.file, table, clock24());
        EXPECT_TRUE(result) << c.what << ": " << result.reason;
        EXPECT_EQ(result.records, c.records.size()) << c.what;
        EXPECT_EQ(records(table), c.records) << c.what;
    }
}

TEST(TextTableReader, StopsAtTheFirstLineItCannotTakeAndKeepsWhatCameBefore) {
    const Rec before = {100, hms(8, 0, 0), "9.9", "V", "DCV  600V", "Continuous"};
    const std::string good1 = "1\t00:00:01\t1.0\r\n";
    const std::string good2 = "2\t00:00:02\t2.0\r\n";
    const Rec rec1 = {1, hms(0, 0, 1), "1.0", std::nullopt, std::nullopt, std::nullopt};
    const Rec rec2 = {2, hms(0, 0, 2), "2.0", std::nullopt, std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::string file;
        std::vector<Rec> kept;  // after the record the table held before
        std::string reason;
    };
    const Case cases[] = {
        {"an empty file", "", {}, "the file is empty"},
        {"a trailing empty line, after every record",
         kHeader + good1 + good2 + "\r\n",
         {rec1, rec2},
         "line 4: an empty line"},
        {"an empty line in the middle", "h\n" + good1 + "\n" + good2, {rec1}, "line 3"},
        {"seven parts",
         kHeader + good1 + "3\t00:00:03\ta\tb\tc\td\te\r\n" + good2,
         {rec1},
         "line 3: more than six parts"},
        {"seven parts of which the last is empty", "h\r\n3\tNULL\ta\tb\tc\td\t\r\n", {}, "line 2"},
        {"a No that is no number",
         kHeader + good1 + "x1\r\n" + good2,
         {rec1},
         "line 3: 'x1' is not a valid integer value"},
        {"a No with blanks", "h\r\n 7\r\n", {}, "line 2"},
        {"a No past 32 bits", "h\r\n2147483648\r\n", {}, "line 2"},
        {"a line of blanks", "h\r\n  \r\n", {}, "line 2"},
        {"a time that is no time",
         kHeader + good1 + "3\t25:00:00\r\n",
         {rec1},
         "line 3: '25:00:00' is not a time in the format '%H:%M:%S'"},
        {"a time with something after it", "h\r\n3\t12:00:00 XM\r\n", {}, "line 2"},
        {"a time of the wrong format", "h\r\n3\t12.00.00\r\n", {}, "line 2"},
    };
    for (const Case& c : cases) {
        // The record put in first must survive a failed load, and it is not counted in
        // result.records.
        MeasurementTable table = makeTable({before});
        const LoadResult result = loadTextTable(c.file, table, clock24());
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos)
            << c.what << ": " << result.reason;
        std::vector<Rec> expected = {before};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(records(table), expected) << c.what;
        EXPECT_EQ(result.records, c.kept.size()) << c.what;
    }
}

TEST(TextTableReader, AddsToTheRecordsAlreadyThereSoLoadingTwiceDoublesThem) {
    const std::vector<Rec> saved = {
        {1, hms(0, 0, 1), "1.0", "V", "DCV  600V", "Continuous"},
        {2, hms(0, 0, 2), "2.0", "V", "DCV  600V", "Continuous"},
    };
    const std::string file = saveText(makeTable(saved));
    MeasurementTable table;
    ASSERT_TRUE(loadTextTable(file, table, clock24()));
    // The header of the second text is dropped as well, and its records go after the first ones in
    // the same order.
    ASSERT_TRUE(loadTextTable(file, table, clock24()));
    EXPECT_EQ(records(table), (std::vector<Rec>{saved[0], saved[1], saved[0], saved[1]}));
}

TEST(TextTableLoader, ReadsTheSameWhereverTheFileIsCutIntoPieces) {
    // Every line end, a CR LF across two pieces among them, and a failing line at the end.
    const std::string file = "h\r\n1\t00:00:01\tG" + kOhm + "\r\n2\n3\r4\t23:59:59\r\nx\r\n";
    MeasurementTable whole;
    const LoadResult expected = loadTextTable(file, whole, clock24());
    ASSERT_EQ(expected.reason, "line 6: 'x' is not a valid integer value");
    for (std::size_t size = 1; size <= file.size(); ++size) {
        MeasurementTable table;
        TextTableLoader loader(table, clock24());
        for (std::size_t at = 0; at < file.size(); at += size) {
            // feed() returns false once a line is refused; finish() still has to give the reason,
            // and the records taken so far stay in the table.
            if (!loader.feed(std::string_view(file).substr(at, size)))
                break;
        }
        const LoadResult result = loader.finish();
        EXPECT_EQ(result.reason, expected.reason) << size;
        EXPECT_EQ(records(table), records(whole)) << size;
    }
}

// Outside input cannot make a load hold more than a line's bound or grow the table past its
// limit: the load stops there and keeps the records before, like at any failing line.
TEST(TextTableLoader, BoundsWhatOneLineAndTheWholeFileCanTake) {
    const std::string good = "1\t00:00:01\t1.0\r\n";
    struct Case {
        const char* what;
        std::string file;
        std::size_t maxRecords;
        std::size_t kept;
        std::string reason;  // empty: the load succeeds
    };
    const Case cases[] = {
        {"a line of a million TABs", kHeader + good + std::string(1'000'000, '\t') + "\r\n", 100, 1,
         "line 3: longer than 65536 bytes"},
        {"seven TABs then a long line",
         kHeader + "1" + std::string(7, '\t') + std::string(60'000, 'x'), 100, 0,
         "line 2: more than six parts"},
        {"a line past the bound without a line end", kHeader + std::string(70'000, '7'), 100, 0,
         "line 2: longer than 65536 bytes"},
        {"a header of a megabyte is dropped unread", std::string(1'000'000, 'h') + "\r\n" + good,
         100, 1, ""},
        {"as many records as the limit", kHeader + good + good + good, 3, 3, ""},
        {"one record past the limit", kHeader + good + good + good + good, 3, 3,
         "line 5: the table holds 3 records, its limit"},
    };
    for (const Case& c : cases) {
        // Fed in pieces like a file, so that a long line spans many of them.
        MeasurementTable table;
        TextTableLoader loader(table, clock24(), c.maxRecords);
        for (std::size_t at = 0; at < c.file.size(); at += 4096) {
            if (!loader.feed(std::string_view(c.file).substr(at, 4096)))
                break;
        }
        const LoadResult result = loader.finish();
        EXPECT_EQ(result.reason, c.reason) << c.what;
        EXPECT_EQ(result.ok, c.reason.empty()) << c.what;
        EXPECT_EQ(table.size(), c.kept) << c.what;
    }
}

// A message quotes at most 60 bytes of the part it refuses, whole GBK characters only.
TEST(TextTableReader, MessagesQuoteALongPartShort) {
    const std::string longNumber(70'000 / 2, '9');
    std::string chinese;
    for (int n = 0; n < 40; ++n)
        chinese += "\xCA\xB1";  // 时
    struct Case {
        std::string line;
        std::string reason;
    };
    // The quote stops at 60 bytes of the part: x and 59 digits, or 30 characters of two bytes.
    // With x before the characters, 1 + 29 * 2 = 59 bytes fit, and a 30th character would be
    // split, so it is left out. U+2026 marks the cut.
    const Case cases[] = {
        {"x" + longNumber.substr(0, 100),
         "line 2: 'x" + longNumber.substr(0, 59) + "\u2026' is not a valid integer value"},
        {"1\t" + chinese, "line 2: '" + std::string(30, '\0') + "\u2026' is not a time"},
        {"1\tx" + chinese, "line 2: 'x" + std::string(29, '\0') + "\u2026' is not a time"},
        {"12345", ""},
    };
    for (const Case& c : cases) {
        MeasurementTable table;
        const LoadResult result = loadTextTable(kHeader + c.line + "\r\n", table, clock24());
        if (c.reason.empty()) {
            EXPECT_TRUE(result) << result.reason;
            continue;
        }
        // 时 in UTF-8 stands where the expected text holds a NUL placeholder.
        std::string expected;
        // A NUL is one char, so std::string(n, '\0') counts whole characters; here it becomes the
        // three bytes of U+65F6, since messages are UTF-8 while the file is GBK.
        for (const char ch : c.reason)
            expected += ch == '\0' ? std::string("\u65F6") : std::string(1, ch);
        // The expected text may stop early, as the time format follows it in the message.
        EXPECT_EQ(result.reason.substr(0, expected.size()), expected);
        EXPECT_LT(result.reason.size(), 200u);
    }
}

// What a hostile text file costs: a huge line is refused before it is held, and a file of more
// records than the table's limit stops there, the memory staying near the table's own size.
TEST(TextTableLoader, MemoryStaysNearTheTablesOwnSize) {
    constexpr std::size_t kPieceBytes = 256 * 1024;
    struct Case {
        const char* what;
        std::string head, piece;
        std::size_t pieces;
        std::size_t maxRecords;
        long mostKib;  // above the test program's own size before it starts
    };
    std::string oneParts;
    // 87,381 lines of three bytes fill a piece to 262,143 bytes, so it ends on a line end and can
    // be repeated without joining two lines.
    for (std::size_t i = 0; i < kPieceBytes / 3; ++i)
        oneParts += "7\r\n";
    // Both loads must stop early: 65,536 bytes of TABs are passed within the first piece, and
    // 100,000 records within the second, since one piece holds 87,381.
    const Case cases[] = {
        // 50 MB of TABs on one line.
        {"a line of TABs", kHeader, std::string(kPieceBytes, '\t'), 200, 10'000'000, 8 * 1024},
        // 12 million one-part lines against a limit of 100 000 records.
        {"more records than the limit", kHeader, oneParts, 12'000'000 / (kPieceBytes / 3), 100'000,
         16 * 1024},
    };
    rusage self{};
    // On Linux ru_maxrss is the highest resident size so far in KiB, so it can be added to
    // mostKib.
    ASSERT_EQ(::getrusage(RUSAGE_SELF, &self), 0);
    for (const Case& c : cases) {
        const long peak = test::peakKibOfChild([&] {
            MeasurementTable table;
            TextTableLoader loader(table, clock24(), c.maxRecords);
            bool fed = loader.feed(c.head);
            // The loop ends at the first false, so a load that refused nothing would run through
            // the whole input and then fail the check below.
            for (std::size_t i = 0; fed && i < c.pieces; ++i)
                fed = loader.feed(c.piece);
            // Refused part way, with the records before the failing line kept.
            return !fed && !loader.finish().ok && table.size() <= c.maxRecords;
        });
        ASSERT_GT(peak, 0) << c.what << ": the load did not stop";
        EXPECT_LT(peak, self.ru_maxrss + c.mostKib) << c.what << ": peak KiB";
    }
}

}  // namespace
}  // namespace irx::files
