#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/xml/table_xml_file.h"

namespace irx::files {

// Follows the markup of the decoded text before expat sees it and refuses a token past
// xml_limits as soon as its bytes arrive: expat 2.5 holds an unfinished token whole and scans it
// again from its start with every piece it is given, so one long token costs memory and time
// that grows with the square of its length. Text between tags and CDATA sections, which expat
// passes on piece by piece, are let through at any length. A long value of an attribute of
// an element other than ROW and FIELD, which the reader never reads, is left out of what expat
// sees. Follows well-formed XML exactly; at anything else it may lose its place, which does no
// harm, as expat refuses the file at that point.
class MarkupGuard {
  public:
    // Appends what expat is to see of `text` to `out`. False at the first bound passed, with
    // reason() set and what came before it appended.
    bool scan(std::string_view text, std::string& out);
    // How many bytes at the start of `out` expat may have; the rest is a value that may yet be
    // left out. Forget() tells that those bytes have been taken off `out`.
    std::size_t ready(const std::string& out) const {
        return state_ == State::Value && !strict_ ? valueStart_ : out.size();
    }
    void forget(std::size_t taken) { valueStart_ -= std::min(valueStart_, taken); }
    const std::string& reason() const { return reason_; }

    // The words of a refusal: "<what> longer than <limit> bytes".
    static std::string longerThan(std::string_view what, std::size_t limit);

  private:
    enum class State : std::uint8_t {
        Text,         // between tags, before the root and after it
        Reference,    // an entity or character reference in text
        Open,         // after '<'
        Bang,         // after "<!": a comment, a CDATA section or a declaration
        Comment,      // until "-->"
        CData,        // until "]]>"
        Instruction,  // until "?>", the XML declaration too
        Declaration,  // until '>'; a datapacket has none, the reader refuses a document type
        EndTag,
        ElementName,
        InTag,         // between the attributes of a start tag
        Value,         // inside the quotes of an attribute value
        SkippedValue,  // the rest of a long value the reader never reads
    };

    State state_ = State::Text;
    std::size_t length_ = 0;  // of the markup since its '<', as expat sees it
    std::size_t run_ = 0;     // of the current name, value or reference
    std::size_t marks_ = 0;   // '-', ']' or '?' just before, for the end of a comment, CDATA, PI
    std::size_t attributes_ = 0;
    char quote_ = 0;
    std::string opening_;         // the bytes after "<!" until they tell what follows
    std::array<char, 5> name_{};  // enough of an element's name to tell ROW and FIELD
    bool strict_ = false;         // a value of this element is read, so it cannot be left out
    std::size_t valueStart_ = 0;  // where in `out` the current value starts
    std::string reason_;
};

}  // namespace irx::files
