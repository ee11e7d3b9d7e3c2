#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "files/io/byte_sink.h"
#include "files/io/work_progress.h"
#include "files/table_columns.h"
#include "recording/measurement_table.h"

namespace irx::files {

// The table as an XML datapacket: one line, the declaration, the field list and one ROW per
// record, texts as the raw GBK bytes the table holds. No change log is written. `progress` hears
// of every few thousand records and may stop the writer (io/work_progress.h).
void writeXmlTable(const recording::MeasurementTable& table, ByteSink& sink,
                   const WorkProgress& progress = {});

// What the XML loader holds at most of the markup it reads. Every field is at most 20 bytes, so
// these leave room for any escapes while a hostile file can cost neither memory nor time beyond
// its length: expat holds an unfinished token whole and scans it again with every piece.
namespace xml_limits {
// An attribute value as written (in UTF-8), references included.
inline constexpr std::size_t kValueBytes = std::size_t{4} * 1024;
// An element or attribute name, and a reference in text.
inline constexpr std::size_t kNameBytes = 256;
// A start or end tag whole, a comment, a processing instruction or a declaration.
inline constexpr std::size_t kTagBytes = std::size_t{32} * 1024;
inline constexpr std::size_t kAttributes = 64;  // of one element
inline constexpr std::size_t kDepth = 64;       // elements inside each other
// Element and attribute names a datapacket does not use; expat keeps every name it meets for
// the whole parse.
inline constexpr std::size_t kOtherNames = 1024;
}  // namespace xml_limits

// Reads a datapacket piece by piece as the file is read, without building a document tree, into
// a table of its own; only once the whole file has been read and checked does finish() replace
// the records of the target table, so that a file that fails leaves that table exactly as it
// was. Accepts what real datapackets hold besides what writeXmlTable writes: a change log
// (RowState attributes, PARAMS attributes), line breaks and indentation, an encoding
// declaration (without one the bytes are GBK), FIELD attributes it does not need and attributes
// in any order. A deleted row is skipped; a modified record loads as its new version, taking the
// fields that version omits from its original.
//
// Refuses markup past xml_limits as it arrives, except a long value of an attribute of an
// element other than ROW and FIELD (the change log of PARAMS grows with the rows), which is
// passed over unread. Text between tags is passed over too. A file of more than `maxRecords`
// records is refused.
class XmlTableLoader {
  public:
    explicit XmlTableLoader(std::size_t maxRecords = recording::kMaxLoadedRecords);
    ~XmlTableLoader();
    XmlTableLoader(const XmlTableLoader&) = delete;
    XmlTableLoader& operator=(const XmlTableLoader&) = delete;

    // Takes the next piece of the file; false once the load has failed.
    bool feed(std::string_view piece);
    // Takes the end of the file; on success the records read replace those of `table`.
    LoadResult finish(recording::MeasurementTable& table);

  private:
    class Reader;
    std::unique_ptr<Reader> reader_;
};

// The whole datapacket from memory.
LoadResult loadXmlTable(std::string_view bytes, recording::MeasurementTable& table);

}  // namespace irx::files
