/*
 * Turns the bytes of a datapacket into table records through expat's handlers, refusing the file
 * at the first thing that does not fit. A piece is decoded to UTF-8, scanned by the markup guard
 * into a buffer and parsed from there; the start and end handlers keep a stack of places that
 * decides what an element means. The field list has to close before ROWDATA opens. Handlers cannot
 * return a failure, so they leave it in error_ and stop expat, and the parse step turns that into
 * a failed load.
 */
#include <expat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "files/xml/datapacket_row.h"
#include "files/xml/markup_guard.h"
#include "files/xml/table_xml_file.h"
#include "files/xml/xml_gbk_codec.h"
#include "files/xml/xml_input_decoder.h"

namespace irx::files {
namespace {

using datapacket::kRowDeleted;
using datapacket::kRowModified;
using datapacket::kRowOriginal;
using datapacket::parseInteger;
using datapacket::parseTime;
using datapacket::Row;
using recording::MeasurementTable;

// Where in the datapacket the parser is; elements the reader does not know are passed over with
// everything inside them.
enum class Place { Document, Datapacket, Metadata, Fields, Rowdata, Inside };

struct ExpectedField {
    std::string_view type;
    bool seen = false;
};

}  // namespace

class XmlTableLoader::Reader {
  public:
    // The encoding given to expat overrides the one the file declares, which no longer holds once
    // the decoder has turned the bytes into UTF-8.
    explicit Reader(std::size_t maxRecords)
        : parser_(XML_ParserCreate("UTF-8")), maxRecords_(maxRecords) {
        if (parser_ == nullptr)
            throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Reader::onStart, &Reader::onEnd);
        XML_SetStartDoctypeDeclHandler(parser_, &Reader::onDoctype);
    }
    ~Reader() { XML_ParserFree(parser_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Runs one piece through decoder, guard and expat; `last` marks the end of the file and comes
    // with an empty piece. Once a step has failed, later pieces are ignored.
    bool feed(std::string_view piece, bool last) {
        if (failed_)
            return false;
        if (!decoder_.decode(piece, last, utf8_))
            return fail(decoder_.error());
        if (!guard_.scan(utf8_, markup_)) {
            // A fault of expat's before the guard's is the file's first.
            if (parse(markup_, false))
                fail(linePrefix() + guard_.reason());
            return false;
        }
        // Before the end of the file, a value that the guard may still leave out stays in markup_
        // and is parsed with a later piece. At the end everything goes, so that expat itself
        // judges a value cut short.
        const std::size_t ready = last ? markup_.size() : guard_.ready(markup_);
        if (!parse(std::string_view(markup_).substr(0, ready), last))
            return false;
        markup_.erase(0, ready);
        // The guard remembers the start of the value as an offset into markup_, so it has to hear
        // of each erase from the front.
        guard_.forget(ready);
        return true;
    }

    // Gives expat the end of the file, without which it could not report an element left open. To
    // be called once, as the rows are moved out.
    LoadResult finish(MeasurementTable& table) {
        if (!failed_ && feed({}, true)) {
            if (!fieldsChecked_)
                fail("the file has no field list");
            if (!rowdataSeen_)
                fail("the file has no ROWDATA");
        }
        if (failed_)
            return {false, error_, 0};
        LoadResult result;
        result.records = rows_.size();
        table = std::move(rows_);
        return result;
    }

  private:
    // Hands expat the text in slices, so that what it holds besides an unfinished token stays
    // small. The guard keeps every token short; should expat still hold more, the file is
    // refused before the rescans of a long token can add up.
    bool parse(std::string_view utf8, bool last) {
        constexpr std::size_t kSliceBytes = std::size_t{64} * 1024;
        constexpr XML_Index kMostHeld = 2 * xml_limits::kTagBytes;
        // The loop runs at least once, so that an empty last piece still reaches expat with the
        // final flag. 150,000 bytes go as 65,536, 65,536 and 18,928, and only the third can be
        // final.
        do {
            const std::string_view slice = utf8.substr(0, kSliceBytes);
            utf8.remove_prefix(slice.size());
            const bool final = last && utf8.empty();
            if (XML_Parse(parser_, slice.data(), static_cast<int>(slice.size()),
                          static_cast<int>(final)) != XML_STATUS_OK) {
                // A handler that refused the file has left its own words in error_; expat would
                // merely say that parsing was aborted.
                return fail(error_.empty() ? parseError() : error_);
            }
            parsed_ += static_cast<XML_Index>(slice.size());
            // The bytes given so far less the index where expat stands are what it still holds.
            // The index is -1 while expat has no position, hence the floor of 0.
            const XML_Index held =
                parsed_ - std::max<XML_Index>(XML_GetCurrentByteIndex(parser_), 0);
            if (!final && held > kMostHeld)
                return fail(linePrefix() + MarkupGuard::longerThan("markup", kMostHeld));
        } while (!utf8.empty());
        return true;
    }

    // Keeps the first reason: a file with neither field list nor ROWDATA fails twice in finish()
    // and reports the field list.
    bool fail(const std::string& reason) {
        if (!failed_)
            error_ = reason;
        failed_ = true;
        return false;
    }

    std::string linePrefix() const {
        return "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": ";
    }
    std::string parseError() const {
        return linePrefix() + XML_ErrorString(XML_GetErrorCode(parser_));
    }

    // Ends the parse at the first thing the reader refuses. Expat may still call a handler or
    // two afterwards (the end of an empty element), which then find error_ set.
    void stop(const std::string& reason) {
        if (!error_.empty())
            return;
        error_ = linePrefix() + reason;
        // XML_FALSE makes the stop final: XML_Parse returns an error and parse() picks up error_.
        // Until then failed_ is still false.
        XML_StopParser(parser_, XML_FALSE);
    }

    static void onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        // A datapacket has no document type; refusing one also keeps entity tricks out.
        static_cast<Reader*>(self)->stop("a document type declaration");
    }

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Reader*>(self)->start(name, attributes);
    }
    static void onEnd(void* self, const XML_Char*) { static_cast<Reader*>(self)->end(); }

    void start(std::string_view name, const XML_Char** attributes) {
        const Place place = places_.empty() ? Place::Document : places_.back();
        // The stack holds the elements already open, so 64 levels pass and the 65th is refused.
        if (error_.empty() && places_.size() == xml_limits::kDepth) {
            stop("elements nested deeper than " + std::to_string(xml_limits::kDepth));
        }
        // Pushed even after a refusal, so that end() has one place to pop for each start.
        places_.push_back(error_.empty() ? placeInside(place, name, attributes) : Place::Inside);
    }

    // Counts the names the datapacket does not use. Expat keeps each name it meets until the
    // parse ends, so a file of ever new names would grow that store without end.
    void otherName(std::string_view name) {
        // Names already in the set cost nothing more, so a full set still lets them through and
        // refuses the first new one.
        if (otherNames_.size() < xml_limits::kOtherNames) {
            otherNames_.emplace(name);
        } else if (!otherNames_.contains(std::string(name))) {
            stop("more than " + std::to_string(xml_limits::kOtherNames) +
                 " element and attribute names that a datapacket does not use");
        }
    }
    void otherNames(const XML_Char** attributes) {
        for (const XML_Char** a = attributes; *a != nullptr; a += 2)
            otherName(a[0]);
    }

    // Returns the place in which the children of `name` will be, and has FIELD and ROW read on the
    // way. Inside is the answer for an element with no meaning here, so a ROW within PARAMS is
    // neither read nor an error. FIELD and ROW answer Inside too, which passes over whatever they
    // contain.
    Place placeInside(Place place, std::string_view name, const XML_Char** attributes) {
        Place next = Place::Inside;
        // row() and field() look at the names of the attributes they read.
        if ((place != Place::Rowdata || name != "ROW") &&
            (place != Place::Fields || name != "FIELD")) {
            if (!isDatapacketElement(name))
                otherName(name);
            otherNames(attributes);
        }
        switch (place) {
            case Place::Document:
                if (name != "DATAPACKET")
                    stop("the root element is not DATAPACKET");
                next = Place::Datapacket;
                break;
            case Place::Datapacket:
                if (name == "METADATA")
                    next = Place::Metadata;
                if (name == "ROWDATA") {
                    if (!fieldsChecked_)
                        stop("ROWDATA before the field list");
                    if (rowdataSeen_)
                        stop("a second ROWDATA");
                    rowdataSeen_ = true;
                    next = Place::Rowdata;
                }
                break;
            case Place::Metadata:
                if (name == "FIELDS") {
                    if (fieldsSeen_)
                        stop("a second field list");
                    fieldsSeen_ = true;
                    next = Place::Fields;
                }
                break;
            case Place::Fields:
                if (name == "FIELD")
                    field(attributes);
                break;
            case Place::Rowdata:
                if (name == "ROW")
                    row(attributes);
                break;
            case Place::Inside:
                break;
        }
        return next;
    }

    void end() {
        if (places_.empty())
            return;
        const Place place = places_.back();
        places_.pop_back();
        if (!error_.empty())
            return;
        // The list can be judged complete only when FIELDS closes, and the end of ROWDATA shows
        // that an old version still held gets no new one.
        if (place == Place::Fields)
            checkFields();
        if (place == Place::Rowdata)
            flushOriginal();
    }

    void field(const XML_Char** attributes) {
        // Views into expat's strings, which last only as long as the handler call. Without an
        // attrname the view stays empty and the field is refused as one the table does not have.
        std::string_view attrname;
        std::string_view fieldtype;
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            if (std::strcmp(a[0], "attrname") == 0) {
                attrname = a[1];
            } else if (std::strcmp(a[0], "fieldtype") == 0) {
                fieldtype = a[1];
            } else {
                otherName(a[0]);
            }
        }
        for (Field f : kFieldOrder) {
            if (attrname != fieldName(f))
                continue;
            ExpectedField& expected = fields_[static_cast<std::size_t>(f)];
            if (expected.seen)
                return stop("the field " + std::string(attrname) + " twice");
            if (fieldtype != expected.type) {
                return stop("the field " + std::string(attrname) + " has the type '" +
                            std::string(fieldtype) + "', not '" + std::string(expected.type) + "'");
            }
            expected.seen = true;
            return;
        }
        stop("a field '" + std::string(attrname) + "' the table does not have");
    }

    void checkFields() {
        for (Field f : kFieldOrder) {
            if (!fields_[static_cast<std::size_t>(f)].seen) {
                return stop("no field " + std::string(fieldName(f)));
            }
        }
        fieldsChecked_ = true;
    }

    // Decides by RowState what becomes of a row. An original is held in plain_; a modified row
    // after it is read into modified_, filled up from plain_ and appended, so the pair gives one
    // record. A modified row with nothing held is appended as it stands.
    void row(const XML_Char** attributes) {
        Row& current = original_ ? modified_ : plain_;
        // appendGbk() only adds to a text, so what an earlier row left has to go first.
        current.reset();
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            if (!attribute(a[0], a[1], current))
                return;
        }
        const std::int32_t state = current.rowState.value_or(0);
        if (state & kRowDeleted) {
            original_ = false;  // the record is gone, in whichever version
            return;
        }
        if (original_ && (state & kRowModified)) {
            current.takeOmittedFrom(plain_);
            original_ = false;
            append(current);
            return;
        }
        // Has to come before the next append and before plain_ is overwritten: the held version
        // stands earlier in the file and would otherwise end up out of order or lost.
        flushOriginal();
        if (state & kRowOriginal) {
            // This row was read into modified_ because another old version was held; that one has
            // just been appended, so plain_ is free.
            if (&current != &plain_)
                plain_ = current;
            original_ = true;  // held until its new version follows
            return;
        }
        append(current);
    }

    // An old version that no new version followed is kept as it is.
    void flushOriginal() {
        if (!original_)
            return;
        original_ = false;
        append(plain_);
    }

    bool attribute(const XML_Char* name, std::string_view value, Row& row) {
        const int index = attributeIndex(name);
        if (index == kRowStateIndex) {
            row.rowState = parseInteger(value);
            if (!row.rowState)
                stop("the RowState '" + std::string(value) + "'");
            return row.rowState.has_value();
        }
        if (index < 0) {  // an attribute of no field: nothing to keep
            otherName(name);
            return error_.empty();
        }
        row.present[static_cast<std::size_t>(index)] = true;
        switch (static_cast<Field>(index)) {
            case Field::No:
                row.no = parseInteger(value);
                if (!row.no)
                    stop("the No '" + std::string(value) + "'");
                return row.no.has_value();
            case Field::Time:
                row.timeMs = parseTime(value);
                if (!row.timeMs)
                    stop("the Time '" + std::string(value) + "'");
                return row.timeMs.has_value();
            default:
                // The texts begin after No and Time, so field index 2 goes to texts[0]. They were
                // turned into UTF-8 for expat and go back to GBK bytes here.
                XmlGbkCodec::instance().appendGbk(value,
                                                  row.texts[static_cast<std::size_t>(index) - 2]);
                return true;
        }
    }

    // One past the last field index, so that it cannot be mistaken for a field.
    static constexpr int kRowStateIndex = static_cast<int>(recording::kFieldCount);

    // The field an attribute of a ROW names, kRowStateIndex for RowState, -1 for anything else.
    // Looked at by its first letter: this runs for every attribute of a million rows.
    static int attributeIndex(const XML_Char* name) {
        // fieldName() views string literals, so its data() is terminated.
        auto is = [name](Field f) { return std::strcmp(name, fieldName(f).data()) == 0; };
        switch (name[0]) {
            case 'N':
                return is(Field::No) ? static_cast<int>(Field::No) : -1;
            case 'T':
                return is(Field::Time) ? static_cast<int>(Field::Time) : -1;
            case 'V':
                if (is(Field::Value))
                    return static_cast<int>(Field::Value);
                return is(Field::V_Range) ? static_cast<int>(Field::V_Range) : -1;
            case 'U':
                return is(Field::Unit) ? static_cast<int>(Field::Unit) : -1;
            case 'I':
                return is(Field::I_Range) ? static_cast<int>(Field::I_Range) : -1;
            case 'R':
                return std::strcmp(name, "RowState") == 0 ? kRowStateIndex : -1;
            default:
                return -1;
        }
    }

    void append(const Row& row) {
        // Rows are added one at a time, so equality is enough: with a limit of 1,000 the 1,001st
        // is refused.
        if (rows_.size() == maxRecords_) {
            return stop("more than " + std::to_string(maxRecords_) +
                        " records, the most the table may hold");
        }
        rows_.append(row.view());
    }

    static bool isDatapacketElement(std::string_view name) {
        constexpr std::array<std::string_view, 7> kNames = {
            "DATAPACKET", "METADATA", "FIELDS", "FIELD", "PARAMS", "ROWDATA", "ROW"};
        return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
    }

    XML_Parser parser_;
    std::vector<Place> places_;
    std::array<ExpectedField, recording::kFieldCount> fields_ = {
        ExpectedField{"i4"},     ExpectedField{"time"},   ExpectedField{"string"},
        ExpectedField{"string"}, ExpectedField{"string"}, ExpectedField{"string"}};
    // Set when FIELDS opens, to refuse a second one; fieldsChecked_ follows when it closes with no
    // field lacking.
    bool fieldsSeen_ = false;
    bool fieldsChecked_ = false;
    bool rowdataSeen_ = false;
    Row plain_;     // the row being read, or the old version held for its new one
    Row modified_;  // the row read while an old version is held
    bool original_ = false;
    XmlInputDecoder decoder_;
    std::string utf8_;
    MarkupGuard guard_;
    std::string markup_;  // what the guard let through, not yet parsed
    XML_Index parsed_ = 0;
    std::unordered_set<std::string> otherNames_;
    std::size_t maxRecords_;
    MeasurementTable rows_;
    // Set by a handler during a parse, or by fail(). Handlers go by this one, since failed_
    // follows only after XML_Parse has returned.
    std::string error_;
    bool failed_ = false;
};

XmlTableLoader::XmlTableLoader(std::size_t maxRecords)
    : reader_(std::make_unique<Reader>(maxRecords)) {}
// Defined here because the unique_ptr can delete a Reader only where that class is complete.
XmlTableLoader::~XmlTableLoader() = default;

bool XmlTableLoader::feed(std::string_view piece) {
    return reader_->feed(piece, false);
}

LoadResult XmlTableLoader::finish(MeasurementTable& table) {
    return reader_->finish(table);
}

LoadResult loadXmlTable(std::string_view bytes, MeasurementTable& table) {
    // In slices, so that the decoded text is never held whole.
    constexpr std::size_t kSliceBytes = 1 << 20;
    XmlTableLoader loader;
    // 2,500,000 bytes go as two slices of 1,048,576 and one of 402,848. After a failed slice
    // finish() returns the reason the reader kept. Empty input skips the loop and is refused in
    // finish(), as it has no root element.
    for (std::size_t at = 0; at < bytes.size(); at += kSliceBytes) {
        if (!loader.feed(bytes.substr(at, kSliceBytes)))
            break;
    }
    return loader.finish(table);
}

}  // namespace irx::files
