#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace irx::recording {

// Field order of a record; also the order of columns in files and on the printed report.
enum class Field : std::uint8_t { No, Time, Value, Unit, V_Range, I_Range };
inline constexpr std::size_t kFieldCount = 6;

// Longest text a string field keeps, in GBK bytes; longer texts are cut when stored.
inline constexpr std::size_t kMaxTextBytes = 20;
// The most records a load may bring the table to: the "Limitless" record limit. A file past it
// is refused rather than let the table grow until the desktop runs out of memory.
inline constexpr std::size_t kMaxLoadedRecords = 10'000'000;

inline constexpr std::int32_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;

// One record as read from or appended to the table. The texts are GBK bytes; an empty text is
// stored as null, as the table never tells an empty text from a missing one.
struct RecordView {
    std::optional<std::int32_t> no;
    std::optional<std::int32_t> timeMs;  // milliseconds since midnight, 0 .. 86'399'999
    std::optional<std::string_view> value;
    std::optional<std::string_view> unit;
    std::optional<std::string_view> vRange;
    std::optional<std::string_view> iRange;
    // The local date the record was made on (record_date.h), for records recorded in this run;
    // files of the table never hold one, so loaded records have none.
    std::optional<std::int32_t> date = std::nullopt;

    bool operator==(const RecordView&) const = default;
};

// The earliest and the latest date among records.
struct DateSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;

    bool operator==(const DateSpan&) const = default;
};

// The measurement table: records in append order, no key, no index. Stored compactly in chunks
// (a few dozen bytes a record, texts interned) so that ten million records fit comfortably and an
// append never copies what is already held.
class MeasurementTable {
  public:
    MeasurementTable();
    ~MeasurementTable();
    // A moved-from table is empty and can be used again.
    MeasurementTable(MeasurementTable&&) noexcept;
    MeasurementTable& operator=(MeasurementTable&&) noexcept;

    // Appends a record; texts longer than kMaxTextBytes are cut, a time outside the day or a
    // date outside the years 1 to 9999 is refused with std::out_of_range.
    void append(const RecordView& record);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The views stay valid until the table is cleared or destroyed; a row past the end throws
    // std::out_of_range.
    RecordView at(std::size_t row) const;
    // The No of a row alone, for a reader that looks up many rows by number.
    std::optional<std::int32_t> numberAt(std::size_t row) const;
    // A row's No, Value, Unit and V_Range alone, the rest left empty: what a chart plots, for a
    // reader of many rows.
    RecordView readingAt(std::size_t row) const;
    void clear();

    // The span of the dates of the first `rowCount` records; nullopt when none of them has a
    // date. Costs a step per change of date, not per record.
    std::optional<DateSpan> recordedDates(std::size_t rowCount) const;

    // The records held now, as a table of their own that stays as it is while this one goes on:
    // it shares their storage (a step per chunk, no record copied), and appends to this table,
    // clearing it or replacing it leave it alone. It may be read on another thread while this
    // one appends on its own.
    std::shared_ptr<const MeasurementTable> snapshot() const;

  private:
    struct Storage;
    // The storage that holds `row`; past the end, std::out_of_range.
    const Storage& storageOf(std::size_t row) const;

    std::unique_ptr<Storage> storage_;
};

}  // namespace irx::recording
