/*
 * Copies XML text to `out` for expat while a state machine measures each construct, so that an
 * overlong name, reference, tag or comment is refused before it is passed on whole. Text and CDATA
 * may be of any length. The state lives in members, so a piece may end anywhere, even inside a
 * name or a value. An overlong attribute value is refused in ROW and FIELD elements and emptied in
 * others. While a value is open, `out` must keep what earlier calls appended, because the value's
 * start is remembered as an offset into it.
 */
#include "files/xml/markup_guard.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace irx::files {
namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What a byte is to the parts of a start tag outside its values.
enum class TagByte : std::uint8_t { Name, Separator, End };

TagByte tagByte(char c) {
    static constexpr std::array<TagByte, 256> kKinds = [] {
        // Value-initialised entries are TagByte::Name, the first enumerator, so bytes not listed
        // below count as name bytes. Another enumerator in first place would change that.
        std::array<TagByte, 256> kinds{};
        for (const unsigned char separator : std::string_view(" \t\r\n=/"))
            kinds[separator] = TagByte::Separator;
        for (const unsigned char end : std::string_view("\"'>"))
            kinds[end] = TagByte::End;
        return kinds;
    }();
    return kKinds[static_cast<unsigned char>(c)];
}

constexpr std::string_view kLessThanInValue = "a '<' in an attribute value";

}  // namespace

std::string MarkupGuard::longerThan(std::string_view what, std::size_t limit) {
    return std::string(what) + " longer than " + std::to_string(limit) + " bytes";
}

bool MarkupGuard::scan(std::string_view text, std::string& out) {
    // Bytes are copied in stretches, not one by one: `from` moves only where a value is left out,
    // and the rest is appended at the end or on a refusal.
    std::size_t from = 0;  // the first byte of `text` not yet appended to `out`
    std::size_t i = 0;
    // Appends what came before the fault, so that expat may find an earlier one.
    auto refuse = [&](std::string reason) {
        reason_ = std::move(reason);
        if (state_ != State::SkippedValue)
            out.append(text.substr(from, i - from));
        return false;
    };
    while (i < text.size()) {
        const char c = text[i];
        switch (state_) {
            case State::Text:
                while (i < text.size() && text[i] != '<' && text[i] != '&')
                    ++i;
                if (i < text.size()) {
                    state_ = text[i] == '<' ? State::Open : State::Reference;
                    // The '<' or '&' itself counts as the first byte.
                    length_ = run_ = 1;
                    ++i;
                }
                break;
            case State::Reference:
                if (c == '<' || c == '&' || isXmlSpace(c)) {
                    // The byte is not consumed, so that Text looks at it again and a '<' or '&'
                    // here opens its own construct.
                    state_ = State::Text;  // not a reference; expat says so
                    break;
                }
                if (c == ';')
                    state_ = State::Text;
                // The count runs from the '&' to the ';' inclusive.
                if (++run_ > xml_limits::kNameBytes)
                    return refuse(longerThan("a reference", xml_limits::kNameBytes));
                ++i;
                break;
            case State::Open:
                if (c == '/') {
                    state_ = State::EndTag;
                } else if (c == '?') {
                    state_ = State::Instruction;
                } else if (c == '!') {
                    state_ = State::Bang;
                    opening_.clear();
                } else {
                    state_ = State::ElementName;
                    run_ = attributes_ = 0;
                    break;  // c is the name's first byte
                }
                // `marks_` starts at 0 for a comment too, as Bang leaves it alone: the dashes of
                // the opening do not count towards the end, and "<!-->" is still open.
                run_ = marks_ = 0;
                ++length_;
                ++i;
                break;
            case State::Bang: {
                constexpr std::string_view kComment = "--";
                constexpr std::string_view kCData = "[CDATA[";
                // Collected byte by byte, since a piece may end inside the opening. "<!-" could
                // still become a comment and waits; "<!D" can be neither and is a declaration at
                // once.
                opening_ += c;
                if (opening_ == kComment) {
                    state_ = State::Comment;
                } else if (opening_ == kCData) {
                    state_ = State::CData;
                } else if (!kComment.starts_with(opening_) && !kCData.starts_with(opening_)) {
                    state_ = State::Declaration;
                }
                ++length_;
                ++i;
                break;
            }
            case State::CData: {
                // Any length, as in text: up to each '>' at once.
                const auto* end =
                    static_cast<const char*>(std::memchr(text.data() + i, '>', text.size() - i));
                const std::size_t at =
                    end != nullptr ? static_cast<std::size_t>(end - text.data()) : text.size();
                // Counts the ']' directly before the '>'. For "ab]]>" the last other byte is at 1,
                // so 4 - 1 - 1 = 2 and the section ends. If the stretch is nothing but ']', the
                // count from the previous piece goes on, so "]" and "]>" in two pieces also end
                // it.
                const std::size_t brackets = text.substr(i, at - i).find_last_not_of(']');
                marks_ =
                    brackets == std::string_view::npos ? marks_ + (at - i) : at - i - brackets - 1;
                i = at;
                if (i < text.size()) {
                    if (marks_ >= 2)
                        state_ = State::Text;
                    marks_ = 0;
                    ++i;
                }
                break;
            }
            case State::Comment:
            case State::Instruction:
            case State::Declaration: {
                // The end needs "--" before the '>' in a comment and "?" in an instruction; a
                // declaration ends at its first '>'.
                const char mark = state_ == State::Comment ? '-' : '?';
                const std::size_t marksNeeded = state_ == State::Comment       ? 2
                                                : state_ == State::Instruction ? 1
                                                                               : 0;
                if (c == '>' && marks_ >= marksNeeded) {
                    state_ = State::Text;
                } else if (++length_ > xml_limits::kTagBytes) {
                    const char* what = state_ == State::Comment       ? "a comment"
                                       : state_ == State::Instruction ? "a processing instruction"
                                                                      : "a declaration";
                    return refuse(longerThan(what, xml_limits::kTagBytes));
                }
                marks_ = c == mark ? marks_ + 1 : 0;
                ++i;
                break;
            }
            case State::EndTag:
                if (c == '>') {
                    state_ = State::Text;
                    ++i;
                    break;
                }
                if (!isXmlSpace(c) && ++run_ > xml_limits::kNameBytes)
                    return refuse(longerThan("an element name", xml_limits::kNameBytes));
                if (++length_ > xml_limits::kTagBytes)
                    return refuse(longerThan("a tag", xml_limits::kTagBytes));
                ++i;
                break;
            case State::ElementName: {
                const std::size_t start = i;
                for (; i < text.size() && tagByte(text[i]) == TagByte::Name; ++i) {
                    // Only as much of the name as `name_` holds is kept, but `run_` counts all of
                    // it.
                    if (run_ < name_.size())
                        name_[run_] = text[i];
                    if (++run_ > xml_limits::kNameBytes)
                        return refuse(longerThan("an element name", xml_limits::kNameBytes));
                }
                length_ += i - start;
                if (i == text.size())
                    break;
                const std::string_view name(name_.data(), std::min(run_, name_.size()));
                // Without the length check, a longer name cut to the size of `name_` could pass
                // for one of these two.
                strict_ = run_ <= name_.size() && (name == "ROW" || name == "FIELD");
                state_ = State::InTag;
                run_ = 0;
                break;
            }
            case State::InTag: {
                // The names, '=' and blanks up to the next value or the tag's end, in one go.
                const std::size_t start = i;
                // Stops one byte past the tag's bound, so that `length_` comes out one too large
                // and the check below refuses. With a bound of 100 and 90 bytes counted, at most
                // 11 more are looked at.
                const std::size_t stop =
                    std::min(text.size(), i + (xml_limits::kTagBytes - length_) + 1);
                while (i < stop && tagByte(text[i]) != TagByte::End)
                    ++i;
                if (i == text.size() || run_ + (i - start) > xml_limits::kNameBytes) {
                    // Names are looked at one by one only where one may be long, or goes on
                    // in the next piece.
                    for (std::size_t at = start; at < i; ++at) {
                        run_ = tagByte(text[at]) == TagByte::Name ? run_ + 1 : 0;
                        if (run_ > xml_limits::kNameBytes) {
                            // Moves the fault back to the first byte past the bound, so that only
                            // what precedes it is appended.
                            i = at;
                            break;
                        }
                    }
                }
                length_ += i - start;
                if (run_ > xml_limits::kNameBytes)
                    return refuse(longerThan("an attribute name", xml_limits::kNameBytes));
                if (length_ > xml_limits::kTagBytes)
                    return refuse(longerThan("a tag", xml_limits::kTagBytes));
                if (i == text.size())
                    break;
                if (text[i] == '>') {
                    state_ = State::Text;
                    ++i;
                    break;
                }
                run_ = 0;
                // Attributes are counted at their opening quotes.
                if (++attributes_ > xml_limits::kAttributes) {
                    return refuse("more than " + std::to_string(xml_limits::kAttributes) +
                                  " attributes");
                }
                state_ = State::Value;
                quote_ = text[i];
                ++length_;
                ++i;
                // Where the value's first byte will stand in `out` once the pending bytes are
                // appended: with 100 bytes in `out` and 20 pending, quote included, it is 120.
                valueStart_ = out.size() + (i - from);
                break;
            }
            case State::Value: {
                const auto* quote =
                    static_cast<const char*>(std::memchr(text.data() + i, quote_, text.size() - i));
                const std::size_t end =
                    quote != nullptr ? static_cast<std::size_t>(quote - text.data()) : text.size();
                // Checked before the bytes are taken, with `run_` holding what earlier pieces
                // brought of this value.
                if (run_ + (end - i) > xml_limits::kValueBytes) {
                    i += xml_limits::kValueBytes - run_ + 1;  // the first byte past the bound
                    if (strict_)
                        return refuse(longerThan("an attribute value", xml_limits::kValueBytes));
                    // Left out: expat sees an empty value.
                    out.append(text.substr(from, i - from));
                    from = i;
                    // The head is searched before it is dropped, as expat will not see it;
                    // SkippedValue searches the rest.
                    if (out.find('<', valueStart_) != std::string::npos)
                        return refuse(std::string(kLessThanInValue));
                    // Cuts back to just after the opening quote, including what earlier pieces
                    // appended of the value.
                    out.resize(valueStart_);
                    // Only bytes from earlier pieces were added to `length_`, and `run_` is
                    // exactly those; the tag's length then covers just what is passed on.
                    length_ -= run_;
                    state_ = State::SkippedValue;
                    break;
                }
                run_ += end - i;
                length_ += end - i;
                i = end;
                if (quote != nullptr) {
                    state_ = State::InTag;
                    if (++length_ > xml_limits::kTagBytes)
                        return refuse(longerThan("a tag", xml_limits::kTagBytes));
                    ++i;
                }
                break;
            }
            case State::SkippedValue: {
                // Still checked for '<', which expat would refuse there.
                const std::size_t end = std::min(text.find(quote_, i), text.size());
                if (text.substr(i, end - i).find('<') != std::string_view::npos)
                    return refuse(std::string(kLessThanInValue));
                i = end;
                if (i < text.size()) {
                    state_ = State::InTag;
                    // Copying resumes with the quote, so that expat reads a complete empty value.
                    from = i;  // the closing quote
                    ++length_;
                    ++i;
                }
                break;
            }
        }
    }
    // Inside a skipped value nothing is pending: the bytes before it were appended when skipping
    // began.
    if (state_ != State::SkippedValue)
        out.append(text.substr(from));
    return true;
}

}  // namespace irx::files
