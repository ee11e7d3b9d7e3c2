#pragma once

#include <memory>
#include <string_view>

#include "files/byte_sink.h"
#include "files/table_columns.h"
#include "recording/measurement_table.h"

namespace irx::files {

// The table as an XML datapacket: one line, the declaration, the field list and one ROW per
// record, texts as the raw GBK bytes the table holds. No change log is written.
void writeXmlTable(const recording::MeasurementTable& table, ByteSink& sink);

// Reads a datapacket piece by piece as the file is read, without building a document tree, into
// a table of its own; only once the whole file has been read and checked does finish() replace
// the records of the target table, so that a file that fails leaves that table exactly as it
// was. Accepts what real datapackets hold besides what writeXmlTable writes: a change log
// (RowState attributes, PARAMS attributes), line breaks and indentation, an encoding
// declaration (without one the bytes are GBK), FIELD attributes it does not need and attributes
// in any order. A deleted row is skipped; a modified record loads as its new version, taking the
// fields that version omits from its original.
class XmlTableLoader {
  public:
    XmlTableLoader();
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
