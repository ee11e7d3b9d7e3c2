#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "recording/measurement_table.h"

namespace irx::files {

using recording::Field;

// The fields in table order, which is also the grid's initial column order.
inline constexpr std::array<Field, recording::kFieldCount> kFieldOrder = {
    Field::No, Field::Time, Field::Value, Field::Unit, Field::V_Range, Field::I_Range};

// The name a field has in files (the XML attribute names).
constexpr std::string_view fieldName(Field field) {
    constexpr std::array<std::string_view, recording::kFieldCount> kNames = {
        "No", "Time", "Value", "Unit", "V_Range", "I_Range"};
    return kNames[static_cast<std::size_t>(field)];
}

// The title of a field's grid column, which the text file's header repeats.
constexpr std::string_view columnTitle(Field field) {
    constexpr std::array<std::string_view, recording::kFieldCount> kTitles = {
        "Measurement No.", "Time", "Value", "Unit", "Function", "Remark"};
    return kTitles[static_cast<std::size_t>(field)];
}

// How a load ended: `ok`, or the reason it stopped (for tools and logs; the user sees only
// "Failed to Load File!"). `records` counts the records the load added. `cancelled`: its progress
// stopped it (not ok, and nothing told).
struct LoadResult {
    bool ok = true;
    std::string reason;
    std::size_t records = 0;
    bool cancelled = false;

    explicit operator bool() const { return ok; }
};

}  // namespace irx::files
