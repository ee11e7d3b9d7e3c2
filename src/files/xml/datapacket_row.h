#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "recording/measurement_table.h"

// The values of a datapacket's ROW elements, as the XML reader collects them.
namespace irx::files::datapacket {

// Bits of a row's RowState in a datapacket's change log.
inline constexpr std::int32_t kRowOriginal = 1;  // the old version of a modified record
inline constexpr std::int32_t kRowDeleted = 2;
inline constexpr std::int32_t kRowModified = 8;  // the new version, holding the changed fields

// A decimal 32-bit integer with an optional sign (No, RowState).
std::optional<std::int32_t> parseInteger(std::string_view text);

// "hh:nn:sssss", the last part being seconds × 1000 + milliseconds, as milliseconds since
// midnight; nullopt for anything else or a time outside the day.
std::optional<std::int32_t> parseTime(std::string_view text);

// One ROW's fields as read; the texts are converted to GBK and owned here, so that an original
// can be held until its new version arrives.
struct Row {
    std::optional<std::int32_t> rowState;
    std::array<bool, recording::kFieldCount> present{};  // which field attributes the row has
    std::optional<std::int32_t> no, timeMs;
    std::array<std::string, 4> texts;  // Value, Unit, V_Range, I_Range

    // Empties the row and keeps the texts' capacity for the next one.
    void reset();
    // Takes the fields this row omits from `original`.
    void takeOmittedFrom(const Row& original);
    // The record, viewing the texts held here.
    recording::RecordView view() const;
};

}  // namespace irx::files::datapacket
