/*
 * Flattens a stored test into a fixed row of typed values and turns those values into
 * locale-independent text and CSV lines. The small converters ahead of historyRow reduce missing,
 * empty or non-finite input to the empty alternative, so later steps need not check for it again.
 * historyCsvLine builds such a row and formats each value through historyCellText, which
 * dispatches on the alternative the variant holds. Row values and column descriptions are matched
 * by position alone, and no state is kept between calls.
 */
#include "history/export/history_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "files/export/csv_field.h"
#include "files/export/table_csv_writer.h"
#include "recording/record_date.h"
#include "results/result_texts.h"

namespace irx::history {
namespace {

using Kind = HistoryKind;

// Entries must stand in the order of HistoryField, since a row is indexed by that enum and paired
// with this table by position. An entry too many fails to compile, but one too few would leave a
// blank column at the end. The degree headings are split into two literals because the C after
// \xB0 would otherwise be read as another hex digit.
constexpr std::array<HistoryColumn, kHistoryColumnCount> kColumns = {{
    {"asset", "asset", Kind::Text},
    {"date", "date", Kind::Date},
    {"start", "start", Kind::Time},
    {"function", "function", Kind::Text},
    {"mode", "mode", Kind::Text},
    {"duration s", "seconds", Kind::Number},
    {"winding \xC2\xB0"
     "C",
     "winding_c", Kind::Number},
    {"ambient \xC2\xB0"
     "C",
     "ambient_c", Kind::Number},
    {"humidity %", "humidity_pct", Kind::Number},
    {"operator", "operator", Kind::Text},
    {"serial", "serial", Kind::Text},
    {"note", "note", Kind::Text},
    {"machine", "machine", Kind::Text},
    {"rated kV", "rated_kv", Kind::Number},
    {"class", "class", Kind::Text},
    {"R(15 s)", "r15s", Kind::Resistance},
    {"R(30 s)", "r30s", Kind::Resistance},
    {"R(1 min)", "r60s", Kind::Resistance},
    {"R(10 min)", "r600s", Kind::Resistance},
    {"R(1 min) at 40 \xC2\xB0"
     "C",
     "r60s_40c", Kind::Resistance},
    {"DAR", "dar", Kind::Ratio},
    {"PI", "pi", Kind::Ratio},
    {"meter PI", "meter_pi", Kind::Number},
    {"verdict", "verdict", Kind::Text},
    {"reasons", "reasons", Kind::Texts},
    {"rule set", "rule_set", Kind::Text},
    {"filed at", "filed_at", Kind::Text},
}};

constexpr std::int32_t kMsPerDay = 86'400'000;

// Keeps the promise that a string in a HistoryValue is never empty.
HistoryValue text(const std::string& value) {
    return value.empty() ? HistoryValue{} : HistoryValue{value};
}

HistoryValue text(const std::optional<std::string>& value) {
    return value ? text(*value) : HistoryValue{};
}

// NaN and infinity count as no value, so a damaged figure gives an empty cell instead of "nan" or
// "inf".
HistoryValue number(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? HistoryValue{*value} : HistoryValue{};
}

// The finite check covers readings above the range too, so an unknown range top has to arrive as 0
// ohms, not infinity, to be shown as ">".
HistoryValue resistance(const std::optional<results::Resistance>& value) {
    return value && std::isfinite(value->ohms) ? HistoryValue{*value} : HistoryValue{};
}

HistoryValue ratio(const std::optional<results::Ratio>& value) {
    return value && std::isfinite(value->value) ? HistoryValue{*value} : HistoryValue{};
}

HistoryValue machineText(const std::optional<results::Machine>& machine) {
    return machine ? HistoryValue{std::string(results::machineWord(*machine))} : HistoryValue{};
}

HistoryValue classText(const std::optional<results::InsulationClass>& insulationClass) {
    return insulationClass
               ? HistoryValue{std::string(results::insulationClassText(*insulationClass))}
               : HistoryValue{};
}

// Called for each alternative of HistoryValue.
struct CellText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(double value) const { return historyNumberText(value); }
    std::string operator()(const results::Resistance& reading) const {
        if (!reading.over)
            return historyNumberText(reading.ohms);
        // With 4e10 ohms this gives ">4e+10"; with 0 it gives ">" alone.
        return reading.ohms > 0 ? ">" + historyNumberText(reading.ohms) : ">";
    }
    // An exact ratio gets no sign: 2.5 prints as "2.5", and as ">2.5" when the bound is Above.
    std::string operator()(const results::Ratio& ratio) const {
        std::string sign;
        if (ratio.bound == results::Bound::Above)
            sign = ">";
        else if (ratio.bound == results::Bound::Below)
            sign = "<";
        return sign + historyNumberText(ratio.value);
    }
    std::string operator()(HistoryDay date) const { return recording::isoDateText(date.day); }
    std::string operator()(HistoryClockTime time) const {
        std::array<char, 8> text{};
        files::putClockTime(text.data(), time.ms);
        return {text.data(), text.size()};
    }
    std::string operator()(const HistoryTexts& texts) const {
        std::string joined;
        // The separator depends on what is joined so far, so {"a", "b"} gives "a; b", while an
        // empty text at the front adds nothing.
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : "; ") + text;
        return joined;
    }
};

}  // namespace

std::span<const HistoryColumn, kHistoryColumnCount> historyColumns() {
    return kColumns;
}

HistoryRow historyRow(const StoredTest& stored) {
    using Field = HistoryField;
    const FiledTest& test = stored.test;
    const TestConditions& conditions = test.conditions;
    const FiledFigures& figures = test.figures;
    // Every value starts as monostate, so each assignment skipped below leaves an empty cell.
    HistoryRow row;
    row[Field::Asset] = text(test.asset.id);
    if (test.date && recording::isRecordDay(*test.date))
        row[Field::Date] = HistoryDay{*test.date};
    // The upper bound is exclusive: 86,399,999 ms is the last valid start, and 86,400,000 would
    // already be the next day.
    if (test.startTimeMs && *test.startTimeMs >= 0 && *test.startTimeMs < kMsPerDay)
        row[Field::Start] = HistoryClockTime{*test.startTimeMs};
    row[Field::Function] = text(test.function);
    row[Field::Mode] = text(test.mode);
    // A negative duration counts as 0, and dividing by a double keeps the fraction: 1500 ms
    // becomes 1.5.
    row[Field::Seconds] = static_cast<double>(std::max<std::int64_t>(test.durationMs, 0)) / 1000;
    row[Field::WindingCelsius] = number(conditions.windingCelsius);
    row[Field::AmbientCelsius] = number(conditions.ambientCelsius);
    row[Field::Humidity] = number(conditions.relativeHumidity);
    row[Field::Operator] = text(conditions.operatorName);
    row[Field::Serial] = text(conditions.instrumentSerial);
    row[Field::Note] = text(conditions.note);
    row[Field::Machine] = machineText(conditions.machine);
    row[Field::RatedKv] = number(conditions.ratedKv);
    row[Field::Class] = classText(conditions.insulationClass);
    row[Field::R15s] = resistance(figures.r15s);
    row[Field::R30s] = resistance(figures.r30s);
    row[Field::R60s] = resistance(figures.r60s);
    row[Field::R600s] = resistance(figures.r600s);
    row[Field::R60sAt40C] = resistance(figures.r60sAt40C);
    row[Field::Dar] = ratio(figures.dar);
    row[Field::Pi] = ratio(figures.pi);
    row[Field::MeterPi] = number(figures.meterPi);
    if (test.verdict) {
        row[Field::Verdict] = text(test.verdict->outcome);
        row[Field::Reasons] = test.verdict->reasons;
        row[Field::RuleSet] = text(test.verdict->ruleSet);
    }
    // A time outside the supported years comes back as an empty string, which text() turns into no
    // value.
    if (test.filedAtUtcMs)
        row[Field::FiledAt] = text(utcTimestampText(*test.filedAtUtcMs));
    return row;
}

std::string historyNumberText(double value) {
    if (!std::isfinite(value))
        return {};
    std::array<char, 32> text{};
    // Without a format or precision, to_chars writes the shortest text that reads back exactly.
    // That takes at most 24 characters for a double, so the buffer suffices. No terminator is
    // written, hence the use of end.
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return {};
    return {text.data(), end};
}

std::string historyCellText(const HistoryValue& value) {
    return std::visit(CellText{}, value);
}

bool isHistoryNumber(const HistoryValue& value) {
    if (std::holds_alternative<double>(value))
        return true;
    if (const auto* reading = std::get_if<results::Resistance>(&value))
        return !reading->over;
    // A bounded ratio carries a "<" or ">" and can only be shown as text.
    if (const auto* ratio = std::get_if<results::Ratio>(&value))
        return ratio->bound == results::Bound::Exact;
    return false;
}

std::string utcTimestampText(std::int64_t utcMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(utcMs)};
    // floor rounds towards the past, which keeps the time of day non-negative before 1970: -1 ms
    // falls on 1969-12-31 at 23:59:59, where truncation would pick 1970-01-01.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    if (!date.ok() || date.year() < year(1) || date.year() > year(9999))
        return {};
    const std::int64_t second = duration_cast<seconds>(at - day).count();
    std::array<char, 8> clock{};
    // Going through whole seconds drops the milliseconds; the product stays below 86,400,000 and
    // fits 32 bits.
    files::putClockTime(clock.data(), static_cast<std::int32_t>(second * 1000));
    return recording::isoDateText(static_cast<std::int32_t>(day.time_since_epoch().count())) + "T" +
           std::string(clock.data(), clock.size()) + "Z";
}

std::string historyCsvHeader() {
    std::string line;
    for (const HistoryColumn& column : kColumns) {
        if (!line.empty())
            line += ',';
        files::appendCsvField(line, column.heading);
    }
    return line + "\r\n";
}

std::string historyCsvLine(const StoredTest& test) {
    std::string line;
    // A flag is needed here, unlike in the header, because the first cell may be empty. Testing
    // the line for emptiness would then lose a comma and shift every later column to the left.
    bool first = true;
    // Binding to the member keeps the temporary row alive for the whole loop; reaching the values
    // through a function that returns a reference might not.
    for (const HistoryValue& value : historyRow(test).values) {
        if (!first)
            line += ',';
        first = false;
        // A number is the program's own text, never a formula: it stays as it is, even as
        // "-1e-05", which the guard for texts would mark.
        if (std::holds_alternative<double>(value) ||
            std::holds_alternative<results::Resistance>(value) ||
            std::holds_alternative<results::Ratio>(value))
            line += historyCellText(value);
        else
            files::appendCsvField(line, historyCellText(value));
    }
    return line + "\r\n";
}

}  // namespace irx::history
