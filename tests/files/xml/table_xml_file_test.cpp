/*
 * Checks the XML datapacket form of a measurement table: the bytes written, files that load, files
 * that are refused, and the bounds on size and memory. Loading goes through XmlTableLoader, which
 * takes the file in pieces by feed() and is given the table only in finish(), or through
 * loadXmlTable in one call. A load that succeeds replaces the table's records and one that fails
 * leaves them as they were, so tables here often start with an old record. packet() builds the
 * common head and end, and other inputs are made by cutting or replacing parts of its text.
 */
#include "files/xml/table_xml_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table_test_support.h"

namespace irx::files {
namespace {

using recording::MeasurementTable;
using test::hms;
using test::kOhm;
using test::makeTable;
using test::peakKibOfChild;
using test::Rec;
using test::records;

std::string saveXml(const MeasurementTable& table) {
    StringSink sink;
    writeXmlTable(table, sink);
    return sink.text();
}

const Rec kNulls = {std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt};

// A datapacket head with the six fields, as written; `rows` and the end follow.
std::string packet(const std::string& rows) {
    // The declaration is 38 bytes and two blanks follow it. So substr(38) below drops the
    // declaration to make room for another, substr(40) drops the blanks too, and insert(40) puts
    // text right before DATAPACKET.
    return "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
           "<FIELDS><FIELD attrname=\"No\" fieldtype=\"i4\"/><FIELD attrname=\"Time\" "
           "fieldtype=\"time\"/><FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"20\"/>"
           "<FIELD attrname=\"Unit\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD "
           "attrname=\"V_Range\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"I_Range\" "
           "fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA>" +
           rows + "</ROWDATA></DATAPACKET>";
}

TEST(XmlTableWriter, MatchesTheGoldenFiles) {
    test::expectGolden("table.xml", saveXml(makeTable(test::sampleRecords())));
    test::expectGolden("empty_table.xml", saveXml(MeasurementTable()));
}

TEST(XmlTableWriter, WritesTimesAsMillisecondsOfTheMinuteAndLeavesNullsOut) {
    // Seconds and milliseconds are written as one five-digit number: 9 s and 250 ms make 9250,
    // written 09250, and 3 s and 7 ms make 03007.
    const std::string xml = saveXml(makeTable({
        {12, hms(14, 5, 9, 250), std::nullopt, "V", std::nullopt, std::nullopt},
        {13, hms(9, 0, 3, 7), "1", std::nullopt, std::nullopt, std::nullopt},
    }));
    EXPECT_NE(xml.find("<ROWDATA><ROW No=\"12\" Time=\"14:05:09250\" Unit=\"V\"/>"
                       "<ROW No=\"13\" Time=\"09:00:03007\" Value=\"1\"/></ROWDATA>"),
              std::string::npos)
        << xml;
}

TEST(XmlTableFile, SavedTableLoadsBackIdentical) {
    MeasurementTable loaded;
    const LoadResult result = loadXmlTable(saveXml(makeTable(test::sampleRecords())), loaded);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.records, test::sampleRecords().size());
    EXPECT_EQ(records(loaded), test::sampleRecords());
}

TEST(XmlTableFile, TextsOfAnyBytesLoadBackIdentical) {
    // Every byte value, in texts of up to 20 bytes, with and without the byte before it.
    std::vector<Rec> saved;
    // Steps of 19 give 14 texts, from bytes 1 to 19 up to bytes 248 to 255. They have at most 19
    // bytes, so none is cut at 20. The last has 8, which still leaves one byte for substr(7)
    // below.
    for (unsigned start = 1; start < 256; start += 19) {
        std::string text;
        for (unsigned b = start; b < start + 19 && b < 256; ++b)
            text += static_cast<char>(b);
        // Dropping the first byte, or the first seven, changes which of the remaining bytes pair
        // up as two-byte characters.
        saved.push_back({static_cast<int>(start), hms(23, 59, 59, 999), text, text.substr(1),
                         text.substr(0, 1), text.substr(7)});
    }
    // The length is given because the literal would otherwise end at its NUL. The single bytes of
    // 0x80 and above have no second byte to form a character with.
    saved.push_back({0, 0, std::string("\0a", 2), "\xFF", "\x80", "\xA6"});
    MeasurementTable loaded;
    const LoadResult result = loadXmlTable(saveXml(makeTable(saved)), loaded);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(records(loaded), saved);
}

TEST(XmlTableReader, AcceptsWhatRealDatapacketsHold) {
    const Rec a = {1, hms(14, 5, 9, 250), "1.234", "G" + kOhm, "IR:1000V 40G" + kOhm, "Timed"};
    const Rec b = {2, hms(0, 0, 0), "0.5", "M" + kOhm, "IR:500V 20G" + kOhm, "PI"};
    // The fifth and sixth fields of Rec stand in the attributes V_Range and I_Range.
    const std::string rowA = "<ROW No=\"1\" Time=\"14:05:09250\" Value=\"1.234\" Unit=\"G" + kOhm +
                             "\" V_Range=\"IR:1000V 40G" + kOhm + "\" I_Range=\"Timed\"/>";
    const std::string rowB = "<ROW No=\"2\" Time=\"00:00:00000\" Value=\"0.5\" Unit=\"M" + kOhm +
                             "\" V_Range=\"IR:500V 20G" + kOhm + "\" I_Range=\"PI\"/>";
    const std::string rowAnyOrder =
        "<ROW I_Range=\"Timed\" V_Range=\"IR:1000V 40G" + kOhm + "\" Unit=\"G" + kOhm +
        "\" Value=\"1.234\" Time=\"14:05:09250\" No=\"1\" Extra=\"x\"/>";
    struct Case {
        const char* what;
        std::string file;
        // These are GBK texts whatever the file is in: CE A9 and E2 84 A6, the omega and the ohm
        // sign in UTF-8, both load as kOhm, and B0 of ISO-8859-1 loads as A1 E3. A file with no
        // declared encoding and no byte-order mark is taken as GBK already.
        std::vector<Rec> records;
    };
    // RowState tells what a row is in the change log: 1 the original of a changed record, 2 a
    // deletion, 8 a new version, while a 4 loads like a row without one. An 8 after a 1 becomes
    // one record, with the fields it gives laid over the original, so 7.5 and PI replace two texts
    // and the rest of rowA stays. A 2 after a 1 drops both. A 1 or an 8 without its partner loads
    // as it stands.
    const Case cases[] = {
        {"an empty ROWDATA", packet(""), {}},
        {"an empty-element ROWDATA",
         packet("").replace(packet("").find("<ROWDATA>"), sizeof "<ROWDATA></ROWDATA>" - 1,
                            "<ROWDATA/>"),
         {}},
        {"attributes in any order, one the table lacks", packet(rowAnyOrder), {a}},
        {"a change log: RowState on rows and PARAMS attributes",
         [&] {
             // substr(4) cuts off <ROW, so that a RowState attribute can be put before the others.
             std::string f = packet("<ROW RowState=\"4\"" + rowA.substr(4) + "<ROW RowState=\"4\"" +
                                    rowB.substr(4));
             // 9 is the length of <PARAMS/>, which the longer element replaces whole.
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
        {"a change log longer than a field's value may be",
         [&] {
             std::string log;
             // Runs until the value is just past 4096 bytes. A ROW or FIELD value of this length
             // would be refused, but the values of PARAMS are not read.
             for (int row = 1; log.size() <= xml_limits::kValueBytes; ++row)
                 log += std::to_string(row) + " 0 4 ";
             std::string f = packet(rowA + rowB);
             f.replace(f.find("<PARAMS/>"), 9,
                       "<PARAMS CHANGE_LOG=\"" + log + "\" LCID=\"1033\"/>");
             return f;
         }(),
         {a, b}},
        {"text and CDATA of any length between rows",
         packet(rowA + std::string(300'000, ' ') + "text" + std::string(300'000, 'x') +
                "<![CDATA[" + std::string(300'000, '<') + "]]>" + rowB),
         {a, b}},
        {"elements it does not know, the same ones many times",
         packet([] {
             std::string rows;
             // The 5000 elements share 500 attribute names, used ten times each; more than
             // kOtherNames different names are refused in the next test.
             for (int i = 0; i < 5000; ++i)
                 rows += "<EXTRA n" + std::to_string(i % 500) + "=\"1\"><MORE/></EXTRA>";
             return rows;
         }()),
         {}},
        {"comments, processing instructions and elements it does not know",
         packet("<!-- c --><?pi x?><ROW No=\"3\"><NESTED No=\"4\"/></ROW><OTHER/>")
             .insert(40, "<!-- before -->"),
         {{3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
    };
    for (const Case& c : cases) {
        // Record 99 must be gone after a good load, even when the file holds no rows: this loader
        // replaces, where the text loader adds.
        MeasurementTable table = makeTable({{99, 0, "old", "V", "f", "r"}});
        const LoadResult result = loadXmlTable(c.file, table);
        EXPECT_TRUE(result) << c.what << ": " << result.reason;
        EXPECT_EQ(records(table), c.records) << c.what;
    }
}

TEST(XmlTableReader, RefusesWhatIsNoTableDatapacketAndKeepsTheTable) {
    const std::string rows = "<ROW No=\"1\" Time=\"00:00:01000\"/><ROW No=\"2\"/>";
    const std::string good = packet(rows);
    // Changes the first match in good. Text that does not occur makes replace() throw, as find()
    // returns npos, so a case cannot silently test the unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string file = good;
        file.replace(file.find(from), from.size(), to);
        return file;
    };
    struct Case {
        const char* what;
        std::string file;
        std::string reason;
    };
    // The cut file loses 12 of the 13 bytes of </DATAPACKET>, so a lone < is left after rows that
    // were complete. A time of 60000 is one millisecond past the last of the minute, 59999. The
    // bytes 8F B0 at the end of the EUC-JP file begin a three-byte character whose last byte does
    // not come. 2147483648 is one past the largest No.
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
        {"bytes that are no character of the declared encoding",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" +
             replaced("No=\"2\"", "No=\"2\" Unit=\"\xB0\"").substr(38),
         "not of its declared encoding 'US-ASCII'"},
        {"a file that ends inside a character of its declared encoding",
         "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>" + good.substr(38) + "\x8F\xB0",
         "not of its declared encoding 'EUC-JP'"},
        {"more names than a datapacket has, each new",
         replaced(rows,
                  [] {
                      std::string extra;
                      // The <= gives one new name more than kOtherNames.
                      for (std::size_t i = 0; i <= xml_limits::kOtherNames; ++i)
                          extra += "<E" + std::to_string(i) + "/>";
                      return extra;
                  }()),
         "element and attribute names"},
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
    const std::vector<Rec> before = {{99, 0, "old", "V", "f", "r"}, kNulls};
    for (const Case& c : cases) {
        // Some of the files fail only after good rows, so this also shows that rows do not reach
        // the table before the whole file is accepted.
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
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                             packet("<ROW No=\"1\" Unit=\"G\xCE\xA9\"/>").substr(38);
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                               packet("<ROW Value=\"25\xB0\"/>").substr(38);
    // Values too long to read, of references and two-byte characters that a cut would break:
    // expat must see none of their bytes.
    const std::string passedOver = [] {
        // The unit is 8 bytes, so 513 of them, 4104 bytes, are the first to pass 4096. X is
        // neither ROW nor FIELD, so both values are dropped, and the row after them shows that
        // reading goes on.
        std::string value;
        while (value.size() <= xml_limits::kValueBytes)
            value += "&#937;\xCE\xA9";
        return packet("<X a=\"" + value + "\" b='" + value + "x'/><ROW No=\"1\"/>");
    }();
    for (const std::string* file : {&gbk, &utf8, &latin1, &passedOver}) {
        MeasurementTable whole;
        ASSERT_TRUE(loadXmlTable(*file, whole));
        // An empty table would let the comparisons below pass without a record being read.
        ASSERT_FALSE(whole.empty());
        // A size of 1 splits the declaration, references and two-byte characters at every place;
        // larger sizes move the cuts.
        for (std::size_t size = 1; size <= 64; ++size) {
            MeasurementTable table;
            XmlTableLoader loader;
            for (std::size_t at = 0; at < file->size(); at += size) {
                ASSERT_TRUE(loader.feed(std::string_view(*file).substr(at, size)));
            }
            const LoadResult result = loader.finish(table);
            EXPECT_TRUE(result) << size << ": " << result.reason;
            EXPECT_EQ(records(table), records(whole)) << size;
        }
    }
}

// The head of packet() up to its rows, and its end.
std::string rowsHead() {
    // Ends inside an open ROWDATA, so that tests can add rows or an unfinished token. kRowsTail
    // closes it; with no rows between them the two give packet("").
    const std::string file = packet("");
    return file.substr(0, file.find("</ROWDATA>"));
}
const std::string kRowsTail = "</ROWDATA></DATAPACKET>";

TEST(XmlTableLoader, RefusesALongTokenAsSoonAsItsBytesArrive) {
    // Up to 50 MB of `unit` after `head`, in the pieces a file is read in; the load must stop
    // at the first of them, before expat holds or rescans the token.
    constexpr std::size_t kPieceBytes = 256 * 1024;
    // 200 pieces of 256 KiB are 50 MiB, reached only if nothing is refused.
    constexpr std::size_t kPieces = 200;
    struct Case {
        const char* what;
        std::string head;
        std::string unit;
        std::string reason;
    };
    // The blank after <FIELD matters: without it the search would stop at <FIELDS>, and the list
    // would not be open.
    const std::string fieldsHead = packet("").substr(0, packet("").find("<FIELD "));
    const Case cases[] = {
        {"a value of a ROW", rowsHead() + "<ROW No=\"1\" Value=\"", "a",
         "line 1: an attribute value longer than 4096 bytes"},
        {"a value of a FIELD", fieldsHead + "<FIELD attrname=\"", "a",
         "an attribute value longer than 4096 bytes"},
        {"a value left out that holds '<'", rowsHead() + "<X a=\"" + std::string(5000, '1'), "<",
         "a '<' in an attribute value"},
        {"an element name", rowsHead() + "<ROW", "W", "an element name longer than 256 bytes"},
        {"the name of an end tag", rowsHead() + "</", "R", "an element name longer than 256 bytes"},
        {"an attribute name", rowsHead() + "<ROW ", "N", "an attribute name longer than 256 bytes"},
        {"blanks inside a tag", rowsHead() + "<ROW\r\n", " ", "line 1: a tag longer than 32768"},
        {"attributes", rowsHead() + "<ROW", " a=''", "more than 64 attributes"},
        {"a comment", rowsHead() + "<!--", "a", "a comment longer than 32768 bytes"},
        {"a processing instruction", rowsHead() + "<?pi ", "a",
         "a processing instruction longer than 32768 bytes"},
        {"a reference in text", rowsHead() + "&", "a", "a reference longer than 256 bytes"},
        {"a literal of a document type", "<!DOCTYPE DATAPACKET SYSTEM \"", "a>",
         "markup longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        std::string piece;
        while (piece.size() < kPieceBytes)
            piece += c.unit;
        XmlTableLoader loader;
        // The head alone must be taken, so that the refusal comes from the repeated unit.
        ASSERT_TRUE(loader.feed(c.head)) << c.what;
        std::size_t taken = 0;
        // One piece is larger than the largest bound here, 65,536 bytes, so not even the first may
        // be taken.
        while (taken < kPieces && loader.feed(piece))
            ++taken;
        EXPECT_EQ(taken, 0u) << c.what;
        MeasurementTable table = makeTable({{99, 0, "old", "V", "f", "r"}});
        // finish() after a refused feed() must still give the reason and leave the table alone.
        const LoadResult result = loader.finish(table);
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos)
            << c.what << ": " << result.reason;
        EXPECT_EQ(table.size(), 1u) << c.what;
    }
}

TEST(XmlTableLoader, TakesMarkupUpToItsLimitsAndNoFurther) {
    using namespace xml_limits;
    auto attributes = [](std::size_t count) {
        std::string row = "<ROW";
        for (std::size_t i = 0; i < count; ++i)
            row += " a" + std::to_string(i) + "=\"\"";
        return row + "/>";
    };
    auto nested = [](std::size_t depth) {
        std::string open, close;
        for (std::size_t i = 0; i < depth; ++i) {
            open += "<X>";
            close += "</X>";
        }
        return open + close;
    };
    struct Case {
        const char* what;
        std::function<std::string(std::size_t extra)> rows;  // at the limit, or past it
        std::string reason;
    };
    // Values count as written: 4091 digits and the five bytes of &#65; make 4096, though they
    // stand for fewer characters. With both angle brackets, the tag that still passes is 2 +
    // 32,765 + 2 = 32,769 bytes, and the comment 4 + 32,762 + 3 = 32,769; one more byte and they
    // are refused. The nesting case puts 62 elements X inside DATAPACKET and ROWDATA, 64 in all.
    const Case cases[] = {
        {"a value",
         [](std::size_t extra) {
             return "<ROW Value=\"" + std::string(kValueBytes + extra, 'a') + "\"/>";
         },
         "an attribute value longer than 4096 bytes"},
        {"a value of references, as written",
         [](std::size_t extra) {
             return "<ROW Value=\"" + std::string(kValueBytes - 5 + extra, '1') + "&#65;\"/>";
         },
         "an attribute value longer than 4096 bytes"},
        {"an element name",
         [](std::size_t extra) { return "<" + std::string(kNameBytes + extra, 'N') + "/>"; },
         "an element name longer than 256 bytes"},
        {"an attribute name",
         [](std::size_t extra) {
             return "<ROW " + std::string(kNameBytes + extra, 'a') + "=\"1\"/>";
         },
         "an attribute name longer than 256 bytes"},
        {"attributes", [&](std::size_t extra) { return attributes(kAttributes + extra); },
         "more than 64 attributes"},
        {"a tag, counted from its '<' to its '>'",
         [](std::size_t extra) { return "<X" + std::string(kTagBytes - 3 + extra, ' ') + "/>"; },
         "a tag longer than 32768 bytes"},
        {"a comment",
         [](std::size_t extra) { return "<!--" + std::string(kTagBytes - 6 + extra, 'c') + "-->"; },
         "a comment longer than 32768 bytes"},
        // DATAPACKET and ROWDATA are two of them.
        {"elements inside each other",
         [&](std::size_t extra) { return nested(kDepth - 2 + extra); },
         "elements nested deeper than 64"},
    };
    for (const Case& c : cases) {
        // One table serves all cases, since a good load replaces what it holds and a refused one
        // leaves it.
        MeasurementTable table;
        const LoadResult atLimit = loadXmlTable(packet(c.rows(0)), table);
        EXPECT_TRUE(atLimit) << c.what << ": " << atLimit.reason;
        const LoadResult past = loadXmlTable(packet(c.rows(1)), table);
        EXPECT_FALSE(past) << c.what;
        EXPECT_NE(past.reason.find(c.reason), std::string::npos) << c.what << ": " << past.reason;
    }
    // A value at the limit loads cut, as any long text does.
    MeasurementTable table;
    ASSERT_TRUE(loadXmlTable(packet(cases[0].rows(0)), table));
    EXPECT_EQ(records(table), (std::vector<Rec>{{std::nullopt, std::nullopt, std::string(20, 'a'),
                                                 std::nullopt, std::nullopt, std::nullopt}}));
}

TEST(XmlTableLoader, RefusesAFileOfMoreRecordsThanItsLimit) {
    auto row = [](int no) { return "<ROW No=\"" + std::to_string(no) + "\"/>"; };
    const std::string original = "<ROW RowState=\"1\" No=\"7\"/>";
    const std::string modified = "<ROW RowState=\"8\" No=\"8\"/>";
    const std::string deleted = "<ROW RowState=\"2\" No=\"9\"/>";
    struct Case {
        const char* what;
        std::string rows;
        std::size_t records;  // 0: refused
    };
    // A modified record is two rows, its original and its new version, but one record, so with
    // rows 1 and 3 there are three. The lone original is kept back in case a new version follows;
    // at the end it counts as the fourth record and breaks the limit.
    const Case cases[] = {
        {"as many as the limit", row(1) + row(2) + row(3), 3},
        {"one more", row(1) + row(2) + row(3) + row(4), 0},
        {"a modified record counts once, a deleted one not at all",
         row(1) + original + modified + deleted + row(3), 3},
        {"an original held to the end is one more", row(1) + row(2) + row(3) + original, 0},
    };
    for (const Case& c : cases) {
        XmlTableLoader loader(3);
        // The result is not looked at, as finish() must report a refusal whichever call found it.
        loader.feed(packet(c.rows));
        MeasurementTable table = makeTable({{99, 0, "old", "V", "f", "r"}});
        const LoadResult result = loader.finish(table);
        EXPECT_EQ(static_cast<bool>(result), c.records != 0) << c.what << ": " << result.reason;
        if (c.records != 0) {
            EXPECT_EQ(table.size(), c.records) << c.what;
        } else {
            EXPECT_NE(result.reason.find("more than 3 records"), std::string::npos)
                << c.what << ": " << result.reason;
            EXPECT_EQ(table.size(), 1u) << c.what;
        }
    }
}

TEST(XmlTableLoader, DecodesADeclaredEncodingWhereverAPieceEnds) {
    // Characters of one, two and three bytes, cut between two pieces at every place and
    // spread over pieces of one byte and more.
    struct Case {
        std::string encoding;
        std::string value, unit;  // in that encoding
        Rec loaded;               // the texts in GBK
    };
    // The same two characters are C2 AC BB EE in EUC-JP and B4 FA B8 D5 in BIG5, and both load as
    // 9C 79 D4 87. The EUC-JP unit is 8F B0 A1, A6 B8 and 8F AB B1, characters of three, two and
    // three bytes. The second byte of the BIG5 omega is 5B, which alone would be the character [,
    // so a decoder that lost its place at a cut would give a wrong text.
    const Case cases[] = {
        {"ISO-8859-1",
         "25\xB0",
         "caf\xE9",
         {1, std::nullopt, "25\xA1\xE3", "caf\xA8\xA6", std::nullopt, std::nullopt}},
        {"EUC-JP",
         "\xC2\xAC\xBB\xEE",
         "\x8F\xB0\xA1\xA6\xB8\x8F\xAB\xB1",
         {1, std::nullopt, "\x9C\x79\xD4\x87", "\x81\x40\xA6\xB8\xA8\xA6", std::nullopt,
          std::nullopt}},
        {"BIG5",
         "\xB4\xFA\xB8\xD5",
         "G\xA3\x5B",
         {1, std::nullopt, "\x9C\x79\xD4\x87", "G" + kOhm, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const std::string file =
            "<?xml version=\"1.0\" encoding=\"" + c.encoding + "\"?>" +
            packet("<ROW No=\"1\" Value=\"" + c.value + "\" Unit=\"" + c.unit + "\"/>").substr(38);
        // Takes a new loader for each way of cutting, as a loader keeps what it has been fed.
        auto load = [&](const std::vector<std::string_view>& pieces) {
            XmlTableLoader loader;
            for (std::string_view piece : pieces)
                loader.feed(piece);
            MeasurementTable table;
            const LoadResult result = loader.finish(table);
            EXPECT_TRUE(result) << c.encoding << ": " << result.reason;
            return records(table);
        };
        const std::string_view bytes = file;
        ASSERT_EQ(load({bytes}), std::vector<Rec>{c.loaded}) << c.encoding;
        // A cut at 0 or at the end makes one of the two pieces empty, and feed() has to take that
        // without a change in the outcome.
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            EXPECT_EQ(load({bytes.substr(0, cut), bytes.substr(cut)}), std::vector<Rec>{c.loaded})
                << c.encoding << " cut at " << cut;
        }
        // With pieces of one byte a three-byte character is spread over three calls of feed().
        for (std::size_t size = 1; size <= 4; ++size) {
            std::vector<std::string_view> pieces;
            for (std::size_t at = 0; at < bytes.size(); at += size)
                pieces.push_back(bytes.substr(at, size));
            EXPECT_EQ(load(pieces), std::vector<Rec>{c.loaded}) << c.encoding << " by " << size;
        }
    }
}

TEST(XmlTableLoader, ReadsALargeFileInMemoryOfAPieceOrTwo) {
    // 64 MB of what the loader passes over, in 256 KiB pieces: ISO-8859-1 text between rows,
    // which goes through iconv, and a change log as long.
    constexpr std::size_t kPieceBytes = 256 * 1024;
    // 256 pieces of 256 KiB are 64 MiB, four times what the load may use above the program's own
    // size.
    constexpr std::size_t kPieces = 256;
    constexpr long kMostKib = 16 * 1024;  // more than the pieces and buffers the load keeps
    struct Case {
        const char* what;
        std::string head, piece, tail;
    };
    const std::string latin1Head =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + rowsHead().substr(38);
    // The value of CHANGE_LOG stays open here; the pieces go on inside it and the tail of the case
    // closes it.
    const std::string logHead =
        rowsHead().substr(0, rowsHead().find("<PARAMS/>")) + "<PARAMS CHANGE_LOG=\"";
    // Both files hold one row. In the first it comes before the long text and must still be there
    // at the end; in the second it comes after the change log, so the loader must have found where
    // the log ends.
    const Case cases[] = {
        {"text in ISO-8859-1", latin1Head + "<ROW No=\"1\" Value=\"\xB0\"/>",
         std::string(kPieceBytes, '\xE9'), kRowsTail},
        {"a change log", logHead,
         std::string(kPieceBytes / 2, '1') + std::string(kPieceBytes / 2, ' '),
         "\"/></METADATA><ROWDATA><ROW No=\"1\"/>" + kRowsTail},
    };
    rusage self{};
    // The child's peak is compared with this process's own, in KiB on Linux.
    ASSERT_EQ(::getrusage(RUSAGE_SELF, &self), 0);
    for (const Case& c : cases) {
        const long peak = peakKibOfChild([&] {
            XmlTableLoader loader;
            bool fed = loader.feed(c.head);
            for (std::size_t i = 0; fed && i < kPieces; ++i)
                fed = loader.feed(c.piece);
            fed = fed && loader.feed(c.tail);
            MeasurementTable table;
            // Unlike a refused load, this one must run to the end and give its one row; a false
            // here is reported below as a peak that is not above 0.
            return fed && loader.finish(table) && table.size() == 1;
        });
        ASSERT_GT(peak, 0) << c.what << ": the load failed";
        EXPECT_LT(peak, self.ru_maxrss + kMostKib) << c.what;
    }
}

}  // namespace
}  // namespace irx::files
