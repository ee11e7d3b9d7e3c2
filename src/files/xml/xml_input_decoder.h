#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/iconv_converter.h"

namespace irx::files {

// The encoding named by the XML declaration at the start of `bytes` (after a UTF-8 byte-order
// mark, if any), as written; empty when there is no declaration or it names none.
std::string declaredXmlEncoding(std::string_view bytes);

// Turns the bytes of an XML file into UTF-8 piece by piece as the file is read, so that a large
// file is never held whole. The bytes are read in the encoding the declaration names; a file
// that names none is GBK, and one that starts with a UTF-8 byte-order mark is UTF-8. GBK goes
// through XmlGbkCodec, so every byte survives the trip back; any other encoding goes through
// iconv, a piece at a time.
class XmlInputDecoder {
  public:
    XmlInputDecoder() = default;
    ~XmlInputDecoder();
    XmlInputDecoder(const XmlInputDecoder&) = delete;
    XmlInputDecoder& operator=(const XmlInputDecoder&) = delete;

    // Replaces `out` with the UTF-8 of `piece` and what was kept back from earlier pieces;
    // `last` marks the end of the file. False, with error() set, when the bytes cannot be
    // decoded (an unknown encoding, or bytes that are not of the encoding named).
    bool decode(std::string_view piece, bool last, std::string& out);

    const std::string& error() const { return error_; }

  private:
    enum class Mode { Undecided, Gbk, Utf8, Converted };

    void decide(std::string_view start);
    void decodeGbk(std::string_view piece, bool last, std::string& out);
    void decodeConverted(std::string_view piece, bool last, std::string& out);
    bool convert(std::string_view& bytes, std::string& out);
    void notOfEncoding();

    Mode mode_ = Mode::Undecided;
    std::string encoding_;
    std::optional<text::IconvConverter> converter_;  // open in Mode::Converted
    std::string held_;  // bytes kept back: the file's start until the mode is known, or a
                        // character cut at the end of the last piece
    std::string error_;
};

}  // namespace irx::files
