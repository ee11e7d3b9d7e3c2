#include "files/xml/xml_input_decoder.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "files/xml/xml_gbk_codec.h"

namespace irx::files {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Names under which files declare the code page the table holds (GB2312 is a subset of it).
bool namesGbk(std::string_view encoding) {
    constexpr std::array<std::string_view, 7> kNames = {"gbk",   "gb2312", "cp936",   "windows-936",
                                                        "ms936", "x-gbk",  "csgb2312"};
    const std::string lower = lowerAscii(encoding);
    return std::find(kNames.begin(), kNames.end(), lower) != kNames.end();
}

bool namesUtf8(std::string_view encoding) {
    const std::string lower = lowerAscii(encoding);
    return lower == "utf-8" || lower == "utf8";
}

// Bytes a character of any encoding iconv knows may take; a cut one is completed from the next
// piece with at most this many.
constexpr std::size_t kLongestCharacter = 16;

}  // namespace

std::string declaredXmlEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !isXmlSpace(bytes[5]))
        return {};
    const std::size_t close = bytes.find("?>");
    if (close == std::string_view::npos)
        return {};
    std::string_view declaration = bytes.substr(5, close - 5);
    for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
         at = declaration.find("encoding", at + 1)) {
        if (at == 0 || !isXmlSpace(declaration[at - 1]))
            continue;
        std::size_t i = at + 8;
        while (i < declaration.size() && isXmlSpace(declaration[i]))
            ++i;
        if (i == declaration.size() || declaration[i] != '=')
            continue;
        ++i;
        while (i < declaration.size() && isXmlSpace(declaration[i]))
            ++i;
        if (i == declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const std::size_t end = declaration.find(declaration[i], i + 1);
        if (end == std::string_view::npos)
            return {};
        return std::string(declaration.substr(i + 1, end - i - 1));
    }
    return {};
}

XmlInputDecoder::~XmlInputDecoder() = default;

bool XmlInputDecoder::decode(std::string_view piece, bool last, std::string& out) {
    out.clear();
    if (!error_.empty())
        return false;
    std::string start;
    if (mode_ == Mode::Undecided) {
        // The declaration ends at the first '>'; wait for it, within reason.
        held_.append(piece);
        if (!last && held_.find('>') == std::string::npos && held_.size() < 4096)
            return true;
        decide(held_);
        if (!error_.empty())
            return false;
        // What was held goes on as the piece itself, in the mode just decided.
        start = std::move(held_);
        held_.clear();
        piece = start;
    }
    switch (mode_) {
        case Mode::Gbk:
            decodeGbk(piece, last, out);
            break;
        case Mode::Utf8:
            out.assign(piece);  // expat checks it
            break;
        case Mode::Converted:
            decodeConverted(piece, last, out);
            break;
        case Mode::Undecided:
            break;
    }
    return error_.empty();
}

void XmlInputDecoder::decide(std::string_view start) {
    if (start.starts_with(kUtf8Bom)) {
        mode_ = Mode::Utf8;  // expat skips the mark itself
        return;
    }
    encoding_ = declaredXmlEncoding(start);
    if (encoding_.empty() || namesGbk(encoding_)) {
        mode_ = Mode::Gbk;
    } else if (namesUtf8(encoding_)) {
        mode_ = Mode::Utf8;
    } else {
        mode_ = Mode::Converted;
        converter_ = text::IconvConverter::open("UTF-8", encoding_.c_str());
        if (!converter_)
            error_ = "the declared encoding '" + encoding_ + "' is not known";
    }
}

void XmlInputDecoder::decodeGbk(std::string_view piece, bool last, std::string& out) {
    const XmlGbkCodec& codec = XmlGbkCodec::instance();
    if (!held_.empty() && !piece.empty()) {
        // The lead byte the last piece ended with, with what follows it here.
        held_ += piece.front();
        const std::size_t used = codec.appendUtf8(held_, true, out);
        piece.remove_prefix(used - 1);
        held_.clear();
    }
    if (!held_.empty()) {  // nothing follows it any more
        codec.appendUtf8(held_, !last, out);
        if (last)
            held_.clear();
        return;
    }
    const std::size_t used = codec.appendUtf8(piece, !last, out);
    held_.assign(piece.substr(used));
}

// The converter lives across pieces, so that a file of any size takes a piece's worth of memory;
// a character cut at the end of a piece waits in held_ for the bytes that complete it.
void XmlInputDecoder::decodeConverted(std::string_view piece, bool last, std::string& out) {
    if (!held_.empty()) {
        const std::size_t cut = held_.size();
        const std::size_t taken = std::min(piece.size(), kLongestCharacter);
        held_.append(piece.substr(0, taken));
        std::string_view carry = held_;
        if (!convert(carry, out))
            return notOfEncoding();
        const std::size_t used = held_.size() - carry.size();
        if (used < cut) {  // still not complete
            if (taken < piece.size())
                return notOfEncoding();
            held_.erase(0, used);
            if (last)
                notOfEncoding();
            return;
        }
        piece.remove_prefix(used - cut);
        held_.clear();
    }
    if (!convert(piece, out))
        return notOfEncoding();
    held_.assign(piece);
    if (!last)
        return;
    if (!held_.empty())
        return notOfEncoding();  // the file ends inside a character
    // A stateful encoding may still owe the end of its last shift.
    std::string_view none;
    if (!convert(none, out))
        notOfEncoding();
}

// Appends the UTF-8 of `bytes`, advancing it past what was converted: all of it, or up to a
// character it ends inside. An empty `bytes` ends the converter's shift state. False at bytes
// that are no character of the encoding.
bool XmlInputDecoder::convert(std::string_view& bytes, std::string& out) {
    std::size_t used = out.size();
    out.resize(used + bytes.size() * 2 + 64);
    // iconv takes its input as char** but never writes through it.
    char* in = const_cast<char*>(bytes.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    std::size_t inLeft = bytes.size();
    bool ok = true;
    for (;;) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const bool whole = bytes.empty() ? converter_->endShift(outPtr, outLeft)
                                         : converter_->convertSome(in, inLeft, outPtr, outLeft);
        used = out.size() - outLeft;
        if (whole || errno == EINVAL)
            break;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        out.resize(out.size() + inLeft * 2 + 64);
    }
    out.resize(used);
    bytes.remove_prefix(bytes.size() - inLeft);
    return ok;
}

void XmlInputDecoder::notOfEncoding() {
    error_ = "the file's bytes are not of its declared encoding '" + encoding_ + "'";
}

}  // namespace irx::files
