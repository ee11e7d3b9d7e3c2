/*
 * Checks the XML form of a measurement table in both directions, in memory except for the golden
 * files. saveXml gives the writer's output as one string, and packet wraps hand-written rows in a
 * valid head, so that a test can vary one detail of a file. Loading goes through loadXmlTable for
 * a whole file, or through an XmlTableLoader that is fed pieces and then finished. Reader tests
 * start from a table that already has rows, which shows that a good file replaces them and a
 * refused one leaves them untouched.
 */
#include "files/table_xml_file.h"

#include <gtest/gtest.h>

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

// The sink collects everything the writer hands over, so the result is a complete file that
// loadXmlTable can take as it is.
std::string saveXml(const MeasurementTable& table) {
    StringSink sink;
    writeXmlTable(table, sink);
    return sink.text();
}

// What a row without usable attributes loads as. A null is not an empty text, and Rec's comparison
// tells them apart.
const Rec kNulls = {std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt};

// A datapacket head with the six fields, as written; `rows` and the end follow.
std::string packet(const std::string& rows) {
    // Tests cut this string by position, so its opening must keep its length: the declaration
    // takes bytes 0 to 37, two spaces follow, and <DATAPACKET starts at 40. substr(38) drops the
    // declaration so that another can go in front, substr(40) starts at the root element, and
    // insert(40) puts something just before it. No encoding is declared, and such a file is read
    // as GBK.
    return "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
           "<FIELDS><FIELD attrname=\"No\" fieldtype=\"i4\"/><FIELD attrname=\"Time\" "
           "fieldtype=\"time\"/><FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"20\"/>"
           "<FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD "
           "attrname=\"V_Range\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"I_Range\" "
           "fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA>" +
           rows + "</ROWDATA></DATAPACKET>";
}

TEST(XmlTableWriter, MatchesTheGoldenFiles) {
    // A change to sampleRecords changes this golden file too. The second file pins the head and
    // the end that are written when there are no rows.
    test::expectGolden("table.xml", saveXml(makeTable(test::sampleRecords())));
    test::expectGolden("empty_table.xml", saveXml(MeasurementTable()));
}

// The digits after the second colon are seconds and milliseconds as one five-digit number: 9 s and
// 250 ms give 09250, 3 s and 7 ms give 03007.
TEST(XmlTableWriter, WritesTimesAsMillisecondsOfTheMinuteAndLeavesNullsOut) {
    const std::string xml = saveXml(makeTable({
        {12, hms(14, 5, 9, 250), std::nullopt, "V", std::nullopt, std::nullopt},
        {13, hms(9, 0, 3, 7), "1", std::nullopt, std::nullopt, std::nullopt},
    }));
    // The fragment runs from the start of ROWDATA to its end, so it also fails on an extra row, on
    // space between rows or on an empty attribute written for a null.
    EXPECT_NE(xml.find("<ROWDATA><ROW No=\"12\" Time=\"14:05:09250\" Unit=\"V\"/>"
                       "<ROW No=\"13\" Time=\"09:00:03007\" Value=\"1\"/></ROWDATA>"),
              std::string::npos)
        << xml;
}

TEST(XmlTableFile, SavedTableLoadsBackIdentical) {
    MeasurementTable loaded;
    const LoadResult result = loadXmlTable(saveXml(makeTable(test::sampleRecords())), loaded);
    ASSERT_TRUE(result) << result.reason;
    // The record with nothing but nulls counts as well: it is written as a row without attributes
    // and must not be lost.
    EXPECT_EQ(result.records, test::sampleRecords().size());
    EXPECT_EQ(records(loaded), test::sampleRecords());
}

TEST(XmlTableFile, TextsOfAnyBytesLoadBackIdentical) {
    // Every byte value, in texts of up to 20 bytes, with and without the byte before it.
    std::vector<Rec> saved;
    // Steps of 19 give texts of 19 bytes, within the limit of 20, and a last one of 8 bytes
    // starting at 248. Even substr(7) of that one keeps a byte, which matters because an empty
    // attribute loads as a null and would not compare equal. Starting one byte later also pairs
    // the bytes differently where two of them form a GBK character.
    for (unsigned start = 1; start < 256; start += 19) {
        std::string text;
        for (unsigned b = start; b < start + 19 && b < 256; ++b)
            text += static_cast<char>(b);
        saved.push_back({static_cast<int>(start), hms(23, 59, 59, 999), text, text.substr(1),
                         text.substr(0, 1), text.substr(7)});
    }
    // The loop leaves out byte 0, so it is tested here; the length 2 is needed because a plain
    // literal would end at the zero. The other three are single bytes that form no GBK character
    // alone: 0xA6 can begin one but has no second byte here.
    saved.push_back({0, 0, std::string("\0a", 2), "\xFF", "\x80", "\xA6"});
    MeasurementTable loaded;
    const LoadResult result = loadXmlTable(saveXml(makeTable(saved)), loaded);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(records(loaded), saved);
}

TEST(XmlTableReader, AcceptsWhatRealDatapacketsHold) {
    const Rec a = {1, hms(14, 5, 9, 250), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"};
    const Rec b = {2, hms(0, 0, 0), "0.5", "M" + kOhm, "IR:500V 20G" + kOhm, "PI"};
    // Some cases put a RowState in by taking substr(4), which drops "<ROW" and keeps the space
    // before No. Both rows must go on starting that way.
    const std::string rowA = "<ROW No=\"1\" Time=\"14:05:09250\" Value=\"1.234\" Unit=\"G" + kOhm +
                             "\" V_Range=\"IR:1000V 40G" + kOhm + "\" I_Range=\"Timed\"/>";
    const std::string rowB = "<ROW No=\"2\" Time=\"00:00:00000\" Value=\"0.5\" Unit=\"M" + kOhm +
                             "\" V_Range=\"IR:500V 20G" + kOhm + "\" I_Range=\"PI\"/>";
    // The values of record a in reverse order, with an attribute that names no field; that one is
    // ignored.
    const std::string rowAnyOrder =
        "<ROW I_Range=\"Timed\" V_Range=\"IR:1000V 40G" + kOhm + "\" Unit=\"G" + kOhm +
        "\" Value=\"1.234\" Time=\"14:05:09250\" No=\"1\" Extra=\"x\"/>";
    struct Case {
        const char* what;
        // Whatever the encoding, texts end up as GBK in the table. UTF-8 CE A9 (omega) and E2 84
        // A6 (ohm sign) both become A6 B8, and the ISO-8859-1 degree sign B0 becomes A1 E3. The
        // reference &#937; is omega too, and &#092; and &#x5C; are both a backslash.
        std::string file;
        // The table's whole content after the load, in file order. Empty attributes are expected
        // as nulls, not as empty texts.
        std::vector<Rec> records;
    };
    // RowState decides what becomes of a row: 2 is deleted, 4 loads like a plain row, 1 is an
    // original and 8 the new version of the original just before it. In the modified case the 8
    // row gives only Value 7.5 and I_Range PI, so No, Time, Unit and V_Range come from the
    // original and one record results. An original followed by a deleted row vanishes with it,
    // while one with nothing after it still loads as a record.
    const Case cases[] = {
        {"an empty ROWDATA", packet(""), {}},
        {"an empty-element ROWDATA",
         packet("").replace(packet("").find("<ROWDATA>"), sizeof "<ROWDATA></ROWDATA>" - 1,
                            "<ROWDATA/>"),
         {}},
        {"attributes in any order, one the table lacks", packet(rowAnyOrder), {a}},
        {"a change log: RowState on rows and PARAMS attributes",
         [&] {
             // Both rows are marked 4 and must load just as they do without the mark.
             std::string f = packet("<ROW RowState=\"4\"" + rowA.substr(4) + "<ROW RowState=\"4\"" +
                                    rowB.substr(4));
             // 9 is the length of "<PARAMS/>". The attributes put there, the change log included,
             // have no effect on the records expected: the rows' own RowState is enough.
             f.replace(f.find("<PARAMS/>"), 9,
                       "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4\" LCID=\"1033\" DEFAULT_ORDER=\"1\" "
                       "PRIMARY_KEY=\"1\" AUTOINCVALUE=\"3\" LOCALE=\"x\"/>");
             return f;
         }(),
         {a, b}},
        {"a deleted row is skipped",
         packet(rowA + "<ROW RowState=\"2\" No=\"9\"/>" + rowB),
         {a, b}},
        {"a modified record loads as its new version, omitted fields from the original",
         packet("<ROW RowState=\"1\"" + rowA.substr(4) +
                "<ROW RowState=\"8\" Value=\"7.5\" I_Range=\"PI\"/>" + rowB),
         {{1, hms(14, 5, 9, 250), "7.5", "G" + kOhm, "IR:1000V 40G" + kOhm, "PI"}, b}},
        {"a new version without its original, and an original without its new version",
         packet("<ROW RowState=\"8\" No=\"5\"/>" + rowB + "<ROW RowState=\"1\"" + rowA.substr(4)),
         {{5, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, b, a}},
        {"an original whose new version is deleted is gone",
         packet("<ROW RowState=\"1\"" + rowA.substr(4) + "<ROW RowState=\"2\"/>" + rowB),
         {b}},
        {"line breaks, indentation and CR LF",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n"
         "  <METADATA>\r\n    <FIELDS>\r\n"
         "      <FIELD attrname=\"No\" fieldtype=\"i4\"/>\r\n"
         "      <FIELD attrname=\"Time\" fieldtype=\"time\"/>\r\n"
         "      <FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"20\"/>\r\n"
         "      <FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/>\r\n"
         "      <FIELD attrname=\"V_Range\" fieldtype=\"string\" WIDTH=\"20\"/>\r\n"
         "      <FIELD attrname=\"I_Range\" fieldtype=\"string\" WIDTH=\"20\"/>\r\n"
         "    </FIELDS>\r\n    <PARAMS/>\r\n  </METADATA>\r\n  <ROWDATA>\r\n    " +
             rowA + "\r\n    " + rowB + "\r\n  </ROWDATA>\r\n</DATAPACKET>\r\n",
         {a, b}},
        {"FIELD attributes it does not need, in any order, fields in any order",
         "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD fieldtype=\"string\" attrname=\"I_Range\" width=\"20\" fieldname=\"Remark\"/>"
         "<FIELD attrname=\"No\" fieldtype=\"i4\" required=\"true\" readonly=\"true\"/>"
         "<FIELD attrname=\"Time\" fieldtype=\"time\" SUBTYPE=\"Time\"/>"
         "<FIELD WIDTH=\"30\" attrname=\"Value\" fieldtype=\"string\"/>"
         "<FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/>"
         "<FIELD attrname=\"V_Range\" fieldtype=\"string\" WIDTH=\"20\"/>"
         "</FIELDS><PARAMS/></METADATA><ROWDATA>" +
             rowA + "</ROWDATA></DATAPACKET>",
         {a}},
        {"a UTF-8 file with omega and the ohm sign",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
             packet("<ROW No=\"1\" Unit=\"G\xCE\xA9\" V_Range=\"IR:1000V 40G\xE2\x84\xA6\"/>")
                 .substr(38),
         {{1, std::nullopt, std::nullopt, "G" + kOhm, "IR:1000V 40G" + kOhm, std::nullopt}}},
        {"a UTF-8 byte-order mark without a declaration",
         "\xEF\xBB\xBF" + packet("<ROW Unit=\"G\xCE\xA9\"/>").substr(40),
         {{std::nullopt, std::nullopt, std::nullopt, "G" + kOhm, std::nullopt, std::nullopt}}},
        {"a declared GBK, in single quotes",
         "<?xml version='1.0' encoding='gb2312'?>" + packet(rowA).substr(38),
         {a}},
        {"another declared encoding, converted",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
             packet("<ROW Value=\"25\xB0\"/>").substr(38),
         {{std::nullopt, std::nullopt, "25\xA1\xE3", std::nullopt, std::nullopt, std::nullopt}}},
        {"character references and the nine escapes",
         packet("<ROW Value=\"&lt;&gt;&amp;&quot;&apos;\" Unit=\"G&#937;\" "
                "V_Range=\"a&#009;b&#013;&#010;\" I_Range=\"&#092;&#x5C;\"/>"),
         {{std::nullopt, std::nullopt, "<>&\"'", "G" + kOhm, "a\tb\r\n", "\\\\"}}},
        {"a row of empty attributes is a row of nulls",
         packet("<ROW Value=\"\" Unit=\"\"/><ROW/>"),
         {kNulls, kNulls}},
        {"comments, processing instructions and elements it does not know",
         packet("<!-- c --><?pi x?><ROW No=\"3\"><NESTED No=\"4\"/></ROW><OTHER/>")
             .insert(40, "<!-- before -->"),
         {{3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
    };
    for (const Case& c : cases) {
        // The old row must be gone after each load, even when the file has no rows at all.
        MeasurementTable table = makeTable({{99, 0, "old", "V", "f", "r"}});
        const LoadResult result = loadXmlTable(c.file, table);
        EXPECT_TRUE(result) << c.what << ": " << result.reason;
        EXPECT_EQ(records(table), c.records) << c.what;
    }
}

TEST(XmlTableReader, RefusesWhatIsNoTableDatapacketAndKeepsTheTable) {
    // Two good rows, so that a fault put into the second is met when the first has already been
    // read. The first must still not show up in the table.
    const std::string rows = "<ROW No=\"1\" Time=\"00:00:01000\"/><ROW No=\"2\"/>";
    const std::string good = packet(rows);
    // Changes the first match only. The text looked for must occur in the good file: otherwise
    // find gives npos and replace throws std::out_of_range, which stops the test instead of
    // passing an unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string file = good;
        file.replace(file.find(from), from.size(), to);
        return file;
    };
    struct Case {
        const char* what;
        std::string file;
        // Part of the reason is enough, so the reader may add details such as a position around
        // it.
        std::string reason;
    };
    // The limits are tested just past their ends: 2147483648 is one more than a 32-bit No can
    // hold, 24:00 is the first time after the day, and 60000 is one more than the last millisecond
    // of a minute, 59999. The file cut short loses 12 of the 13 bytes of "</DATAPACKET>", so a
    // lone "<" remains after all the rows. A6 B8 is a good GBK character, but UTF-8 cannot start
    // one with A6, so the declared encoding is what makes that file fail.
    const Case cases[] = {
        {"no bytes", "", "no element found"},
        {"a text file", "Measurement No.\tTime\r\n1\t00:00:01\r\n", "syntax error"},
        {"another root", "<TABLE/>", "the root element is not DATAPACKET"},
        {"a field missing",
         replaced("<FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/>", ""),
         "no field Unit"},
        {"a field of another type", replaced("fieldtype=\"i4\"", "fieldtype=\"string\""),
         "the field No has the type 'string', not 'i4'"},
        {"a wide string field",
         replaced("attrname=\"Value\" fieldtype=\"string\"",
                  "attrname=\"Value\" fieldtype=\"string.uni\""),
         "the field Value"},
        {"a field the table lacks",
         replaced("</FIELDS>", "<FIELD attrname=\"Extra\" fieldtype=\"i4\"/></FIELDS>"),
         "a field 'Extra'"},
        {"a field twice",
         replaced("</FIELDS>", "<FIELD attrname=\"No\" fieldtype=\"i4\"/></FIELDS>"),
         "the field No twice"},
        {"no field list",
         good.substr(0, good.find("<FIELDS>")) + good.substr(good.find("<PARAMS/>")),
         "ROWDATA before the field list"},
        {"no ROWDATA", replaced("<ROWDATA>" + rows + "</ROWDATA>", ""), "no ROWDATA"},
        {"a No that is no number", replaced("No=\"2\"", "No=\"2x\""), "the No '2x'"},
        {"a No past 32 bits", replaced("No=\"2\"", "No=\"2147483648\""), "the No"},
        {"a time past the day", replaced("00:00:01000", "24:00:00000"), "the Time"},
        {"a time past the minute", replaced("00:00:01000", "00:00:60000"), "the Time"},
        {"a time without milliseconds", replaced("00:00:01000", "00:00"), "the Time"},
        {"a RowState that is no number", replaced("<ROW No=\"2\"", "<ROW RowState=\"x\" No=\"2\""),
         "the RowState"},
        {"cut off after the rows were read", good.substr(0, good.size() - 12), "unclosed token"},
        {"a document type with entities",
         "<!DOCTYPE DATAPACKET [<!ENTITY a \"aaaa\">]>" + good.substr(40),
         "a document type declaration"},
        {"an encoding nobody knows",
         "<?xml version=\"1.0\" encoding=\"NO-SUCH-1\"?>" + good.substr(38),
         "declared encoding 'NO-SUCH-1'"},
        {"bytes that are not the UTF-8 it declares",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
             replaced("No=\"2\"", "No=\"2\" Unit=\"\xA6\xB8\"").substr(38),
         "not well-formed"},
        {"raw control bytes in a declared UTF-8 file",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
             replaced("No=\"2\"", "No=\"2\" Unit=\"\x01\"").substr(38),
         "not well-formed"},
    };
    // One filled row and one of nulls, so that a lost, added or changed row of either kind is
    // noticed.
    const std::vector<Rec> before = {{99, 0, "old", "V", "f", "r"}, kNulls};
    for (const Case& c : cases) {
        MeasurementTable table = makeTable(before);
        const LoadResult result = loadXmlTable(c.file, table);
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos)
            << c.what << ": " << result.reason;
        EXPECT_EQ(records(table), before) << c.what;
    }
}

TEST(XmlTableLoader, ReadsTheSameWhereverTheFileIsCutIntoPieces) {
    // GBK characters and cut ones, split between pieces at every place, and files whose
    // declaration arrives in pieces.
    const std::string gbk = saveXml(makeTable(test::sampleRecords()));
    // The declaration has 38 bytes, so with pieces of up to 37 bytes the encoding is not settled
    // by the first piece alone.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                             packet("<ROW No=\"1\" Unit=\"G\xCE\xA9\"/>").substr(38);
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                               packet("<ROW Value=\"25\xB0\"/>").substr(38);
    for (const std::string* file : {&gbk, &utf8, &latin1}) {
        MeasurementTable whole;
        // The load in one go is the standard for all piece sizes; what it should contain is
        // checked by the tests above.
        ASSERT_TRUE(loadXmlTable(*file, whole));
        // Size 1 parts the two bytes of each GBK or UTF-8 character, and the other sizes move the
        // cuts to different places in the file.
        for (std::size_t size = 1; size <= 64; ++size) {
            MeasurementTable table;
            // A loader keeps its state from one piece to the next, so each size needs a new one.
            XmlTableLoader loader;
            for (std::size_t at = 0; at < file->size(); at += size) {
                // substr shortens the last piece to what is left. Each piece must be accepted,
                // even one that ends inside a tag or a character.
                ASSERT_TRUE(loader.feed(std::string_view(*file).substr(at, size)));
            }
            // The table is handed over only here, so feed cannot touch it, and the rows arrive
            // once the end of the file is known.
            const LoadResult result = loader.finish(table);
            EXPECT_TRUE(result) << size << ": " << result.reason;
            EXPECT_EQ(records(table), records(whole)) << size;
        }
    }
}

}  // namespace
}  // namespace irx::files
