// Small tables of insulation readings for the results tests, and how gtest shows a result.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "recording/measurement_table.h"
#include "results/resistance.h"

namespace irx::results {

inline void PrintTo(const Resistance& reading, std::ostream* out) {
    *out << (reading.over ? "over " : "") << reading.ohms << " ohms";
}

inline void PrintTo(const Ratio& ratio, std::ostream* out) {
    *out << (ratio.bound == Bound::Above   ? "> "
             : ratio.bound == Bound::Below ? "< "
                                           : "")
         << ratio.value;
}

}  // namespace irx::results

namespace irx::results::test {

inline const std::string kOhm = "\xA6\xB8";
inline const std::string kMOhm = "M" + kOhm;
inline const std::string kGOhm = "G" + kOhm;
inline const std::string kIr500 = "IR:500V 20G" + kOhm;
inline const std::string kIr1000 = "IR:1000V 40G" + kOhm;
inline const std::string kDcv = "DCV  600V";

inline constexpr std::int32_t kEightOClockMs = 8 * 3600 * 1000;
inline constexpr std::int32_t kDay = 20'801;  // 2026-12-14

// One record; times in milliseconds after `startMs` of the day the table starts on.
struct Row {
    std::int64_t ms = 0;
    std::string value;
    std::string unit = kMOhm;
    std::string function = kIr1000;
    std::string remark = "PI";
};

// The readings of a winding whose resistance rises by 1 MΩ a second: 1000 + t MΩ at t seconds,
// from `from` to `to` every `step` seconds; so R(t) can be worked out by hand.
inline std::vector<Row> rising(int from, int to, int step, const std::string& function = kIr1000,
                               const std::string& remark = "PI") {
    std::vector<Row> rows;
    for (int t = from; t <= to; t += step)
        rows.push_back({std::int64_t{t} * 1000, std::to_string(1000 + t), kMOhm, function, remark});
    return rows;
}

inline std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rows as a table starting at `startMs` of kDay; dated when `dated`, as records recorded in
// this run are, undated as loaded ones are.
inline recording::MeasurementTable tableOf(const std::vector<Row>& rows,
                                           std::int32_t startMs = kEightOClockMs,
                                           bool dated = false) {
    recording::MeasurementTable table;
    std::int32_t no = 0;
    for (const Row& row : rows) {
        const std::int64_t at = startMs + row.ms;
        table.append({.no = ++no,
                      .timeMs = static_cast<std::int32_t>(at % recording::kMillisecondsPerDay),
                      .value = row.value,
                      .unit = row.unit,
                      .vRange = row.function,
                      .iRange = row.remark,
                      .date = dated ? std::optional<std::int32_t>(
                                          kDay + static_cast<std::int32_t>(
                                                     at / recording::kMillisecondsPerDay))
                                    : std::nullopt});
    }
    return table;
}

}  // namespace irx::results::test
