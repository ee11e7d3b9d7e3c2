// The columns an asset's history is given in: the spreadsheet exports and the command line's
// list share them, so that a CSV of `history list` and a `history export` read alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/filed_test.h"
#include "results/resistance.h"

namespace irx::history {

// The columns in their order.
enum class HistoryField : std::uint8_t {
    Asset,
    Date,
    Start,
    Function,
    Mode,
    Seconds,
    WindingCelsius,
    AmbientCelsius,
    Humidity,
    Operator,
    Serial,
    Note,
    Machine,
    RatedKv,
    Class,
    R15s,
    R30s,
    R60s,
    R600s,
    R60sAt40C,
    Dar,
    Pi,
    MeterPi,
    Verdict,
    Reasons,
    RuleSet,
    FiledAt,
};
inline constexpr std::size_t kHistoryColumnCount =
    static_cast<std::size_t>(HistoryField::FiledAt) + 1;

// What a column holds, when it holds anything: the HistoryValue alternative below.
enum class HistoryKind : std::uint8_t { Text, Number, Resistance, Ratio, Date, Time, Texts };

struct HistoryColumn {
    std::string_view heading;  // for people and spreadsheets: "R(1 min) at 40 °C"
    std::string_view key;      // for JSON: "r60s_40c"
    HistoryKind kind;
};

// asset, date, start, function, mode, duration s, winding °C, ambient °C, humidity %, operator,
// serial, note, machine, rated kV, class, R(15 s), R(30 s), R(1 min), R(10 min),
// R(1 min) at 40 °C, DAR, PI, meter PI, verdict, reasons, rule set, filed at.
std::span<const HistoryColumn, kHistoryColumnCount> historyColumns();

// A test's value in one column, as the test has it; the writers decide how each kind is shown.
struct HistoryDay {
    std::int32_t day = 0;  // day number (recording/record_date.h)
};
struct HistoryClockTime {
    std::int32_t ms = 0;  // time of day
};
using HistoryTexts = std::vector<std::string>;
using HistoryValue =
    std::variant<std::monostate,  // nothing to show
                 std::string,     // a text (UTF-8), never empty
                 double,          // a finite number
                 results::Resistance, results::Ratio, HistoryDay, HistoryClockTime, HistoryTexts>;

// A test's values, one a column.
struct HistoryRow {
    std::array<HistoryValue, kHistoryColumnCount> values;

    const HistoryValue& operator[](HistoryField field) const {
        return values[static_cast<std::size_t>(field)];
    }
    HistoryValue& operator[](HistoryField field) { return values[static_cast<std::size_t>(field)]; }
};

// The test's values in historyColumns(): nothing where the test has none, and where a date lies
// outside the years 1 to 9999 or a time outside the day.
HistoryRow historyRow(const StoredTest& stored);

// A number in the C locale's notation, the shortest text that reads back as the same double
// (digits alone where an exponent saves nothing): "1.06e+09", "338600000", "23.5", "-5".
std::string historyNumberText(double value);

// The value as a cell's text for machines and spreadsheets, whatever the locale: a number as
// historyNumberText; a resistance above the range as ">" and the range's top (">4e+10", a bare
// ">" when the range was unknown); a bounded ratio with its "<" or ">" in front; a date
// "YYYY-MM-DD"; a time "HH:MM:SS"; texts joined by "; "; empty for nothing.
std::string historyCellText(const HistoryValue& value);

// Whether the value is a plain number (a double, a resistance within the range, an exact
// ratio), which a spreadsheet keeps as a number.
bool isHistoryNumber(const HistoryValue& value);

// The UTC time as ISO 8601 to the second: "2026-12-15T08:00:00Z"; empty outside the years 1
// to 9999.
std::string utcTimestampText(std::int64_t utcMs);

// The history as comma-separated text: the header line of the headings, and a line a test,
// each ending in CR LF. Texts go through files::appendCsvField (quoted as needed, a text a
// spreadsheet would take for a formula guarded); numbers are written as they are.
std::string historyCsvHeader();
std::string historyCsvLine(const StoredTest& test);

}  // namespace irx::history
