// The PDF file writer: numbers as PDF reads them, streams that inflate back, and a
// cross-reference table that points at every object.
#include "report/pdf_document.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <string>

namespace irx::pdf {
namespace {

// Checks the PDF writer on the exact bytes it hands to a sink. The number and string helpers are
// tested alone, by appending to a plain string. Document is then driven through its cycle of
// reserving object numbers, writing each object once in any order, and finishing with the catalog
// and info numbers. The finished text is parsed back by following its own offsets, and the last
// tests cover a throwing sink and objects left unwritten.
TEST(PdfNumbers, PointedWithoutTrailingZerosOrExponent) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {842, 6, "842"},
        {0.06, 9, "0.06"},
        {-0.06, 9, "-0.06"},
        {12.5, 6, "12.5"},
        {3777.757194, 4, "3777.7572"},
        {-0.00001, 4, "0"},
        {1e-7, 6, "0"},
        {0.015625, 6, "0.015625"},
        {277.83203125, 3, "277.832"},
        {-211.9140625, 3, "-211.914"},
        {1e20, 3, "0"},
        {2.5, 0, "3"},
    };
    // The cases pin the edges: a half rounds away from zero (2.5 to 3), a negative that rounds to
    // nothing loses its sign, and 1e20 comes out as 0.
    for (const Case& c : cases) {
        std::string text;
        appendNumber(text, c.value, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
    }
    // Each value is a whole number of 64ths, so its decimals are exact: 872.59375 is 55846 / 64.
    const std::pair<double, const char*> sixtyFourths[] = {{0, "0"},
                                                           {872.59375, "872.59375"},
                                                           {-0.015625, "-0.015625"},
                                                           {-1200, "-1200"},
                                                           {63.984375, "63.984375"}};
    for (const auto& [value, expected] : sixtyFourths) {
        std::string text;
        appendSixtyFourths(text, value);
        EXPECT_EQ(text, expected) << value;
    }
    // The helpers append without separators, so one string shows all three results end to end.
    std::string text;
    appendInteger(text, -42);
    appendHex4(text, 0x03A9);
    appendLiteralString(text, "a(b)\\c");
    EXPECT_EQ(text, "-4203A9(a\\(b\\)\\\\c)");
}

// Output is limited to 64 KiB; longer data makes uncompress fail the expectation. On success size
// holds the real length, to which the buffer is cut.
std::string inflate(const std::string& data) {
    std::string out(1 << 16, '\0');
    uLongf size = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(data.data()), data.size()),
              Z_OK);
    out.resize(size);
    return out;
}

TEST(PdfDocument, CrossReferencesPointAtEveryObjectAndStreamsInflate) {
    files::StringSink sink;
    {
        // The inner scope destroys the document before the sink's text is read.
        Document document(sink);
        // Numbers are given from 1 in order of reservation, which the trailer check below relies
        // on.
        const int catalog = document.reserveObject();
        const int info = document.reserveObject();
        const int stream = document.reserveObject();
        // Written out of numbering order, as fonts are after the pages that use them.
        document.writeStream(stream, "/Length1 11", "hello world hello world", 6);
        document.writeObject(info, "<</Title(t)>>");
        document.writeObject(catalog, "<</Type/Catalog>>");
        document.finish(catalog, info);
    }
    const std::string& pdf = sink.text();
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t xref = std::strtoull(pdf.c_str() + startxref + 10, nullptr, 10);
    ASSERT_EQ(pdf.compare(xref, 9, "xref\n0 4\n"), 0);
    for (int number = 1; number <= 3; ++number) {
        // Entries are 20 bytes after the 9-byte heading, and entry 0 is no object of ours: object
        // 3 is at xref + 69.
        const std::size_t entry = xref + 9 + 20 * static_cast<std::size_t>(number);
        // Base 10 is explicit because offsets are padded with leading zeros.
        const std::size_t offset = std::strtoull(pdf.c_str() + entry, nullptr, 10);
        EXPECT_EQ(pdf.compare(entry + 10, 10, " 00000 n \n"), 0);
        EXPECT_EQ(pdf.compare(offset, 8, std::to_string(number) + " 0 obj\n"), 0) << number;
    }
    EXPECT_NE(pdf.find("trailer\n<</Size 4/Root 1 0 R/Info 2 0 R>>"), std::string::npos);

    std::smatch stream;
    ASSERT_TRUE(std::regex_search(pdf, stream,
                                  std::regex("<</Length1 11/Length (\\d+)/Filter/FlateDecode>>\n"
                                             "stream\n")));
    const std::size_t length = std::stoul(stream[1].str());
    const auto data = static_cast<std::size_t>(stream.position(0) + stream.length(0));
    EXPECT_EQ(inflate(pdf.substr(data, length)), "hello world hello world");
    // The end marker right after the data proves that the declared length is exact.
    EXPECT_EQ(pdf.compare(data + length, 18, "\nendstream\nendobj\n"), 0);
}

// The sink fails on the document's own thread; the failure reaches the writer.
TEST(PdfDocument, SinkFailureIsThrownToTheWriter) {
    class FullDisk final : public files::ByteSink {
      public:
        void write(std::string_view) override { throw std::runtime_error("disk full"); }
    };
    FullDisk sink;
    Document document(sink);
    const int catalog = document.reserveObject();
    const int info = document.reserveObject();
    // Any of the three calls may be the one that throws, so all are inside the try.
    try {
        document.writeObject(info, std::string(3 << 20, ' '));
        document.writeObject(catalog, "<<>>");
        document.finish(catalog, info);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
}

TEST(PdfDocument, EveryReservedObjectMustBeWritten) {
    files::StringSink sink;
    Document document(sink);
    const int catalog = document.reserveObject();
    const int info = document.reserveObject();
    // Reserved as number 3 and never written, which makes finish throw.
    document.reserveObject();
    document.writeObject(catalog, "<<>>");
    document.writeObject(info, "<<>>");
    EXPECT_THROW(document.finish(catalog, info), std::logic_error);
    EXPECT_THROW(document.writeObject(99, "<<>>"), std::logic_error);
}

}  // namespace
}  // namespace irx::pdf
