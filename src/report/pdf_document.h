#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/io/byte_sink.h"

// A PDF file written front to back: numbered objects, then the cross-reference table and the
// trailer. What it holds in memory is one offset an object, whatever the objects hold.
namespace irx::pdf {

// Appends `value` with at most `decimals` decimals and no trailing zeros, a point whatever the
// locale, and no exponent: "12.5", "-0.06", "842".
void appendNumber(std::string& out, double value, int decimals = 6);
void appendInteger(std::string& out, std::int64_t value);
// The same for a multiple of 1/64, exactly (the positions of Qt's glyphs are such multiples).
void appendSixtyFourths(std::string& out, double value);
// "<0041>": a 16-bit code as a PDF hex string's four digits, without the brackets.
void appendHex4(std::string& out, std::uint16_t code);
// "(text)" with the characters a literal string escapes escaped.
void appendLiteralString(std::string& out, std::string_view text);

// Objects are handed over in the order they go into the file; a thread of the document's own
// compresses the streams and writes to the sink meanwhile, a few objects behind. A failure of
// the sink (or of compression) is thrown by the next call that hands something over, or by
// finish(). The sink is used by that thread alone until finish() returns.
class Document {
  public:
    explicit Document(files::ByteSink& sink);
    // Stops the thread; a document not finished is left incomplete.
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A number for an object to be written later, in any order.
    int reserveObject();
    // Object `number` as a dictionary, array or other direct value: `body` goes between
    // "N 0 obj" and "endobj".
    void writeObject(int number, std::string body);
    // Object `number` as a stream: `dictionary` holds the entries besides /Length and /Filter
    // (may be empty). The data is compressed with deflate at `level` (zlib's 1 to 9, 0: stored
    // as it is).
    void writeStream(int number, std::string dictionary, std::string data, int level);
    // Ends the file: the cross-reference table and a trailer naming the catalog and the
    // document information dictionary. Every reserved object must have been written.
    void finish(int catalog, int info);

  private:
    class Output;
    struct Piece;
    class Queue;

    // Eight pages of records, their contents and their dictionaries.
    static constexpr std::size_t kBatchPieces = 16;

    void hand(Piece piece);

    std::unique_ptr<Output> output_;
    std::unique_ptr<Queue> queue_;
    std::vector<Piece> pending_;  // handed over in batches
    int reserved_ = 0;
};

}  // namespace irx::pdf
