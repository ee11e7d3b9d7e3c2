/*
 * Turns the texts of one table record into what it gives an insulation test. The function text
 * first decides whether the record belongs to such a test; then the value is tried as ohms, as a
 * bare PI ratio and as an overload, and the first that fits wins. Between calls the reader keeps
 * the last function text and its range's top, which an overload takes as its bound.
 */
#include "results/insulation_reading.h"

#include <array>

#include "decode/reading.h"
#include "recording/si_reading.h"
#include "util/blank_trim.h"

namespace irx::results {
namespace {

// The unit is parsed beside a dummy "0", so an overload's unit follows the same rules as a
// number's.
bool isOhmUnit(std::string_view unit) {
    const std::optional<recording::SiReading> probe = recording::siReading("0", unit, ".");
    return probe && probe->unit == recording::SiUnit::Ohm;
}

}  // namespace

TestMode testModeOf(std::string_view remark) {
    using namespace decode::text;
    if (remark == kRemarkContinuous)
        return TestMode::Continuous;
    if (remark == kRemarkTimed)
        return TestMode::Timed;
    if (remark == kRemarkPi)
        return TestMode::Pi;
    if (remark == kRemarkCompNg || remark == kRemarkCompGood)
        return TestMode::Comp;
    return TestMode::Other;
}

bool isInsulationFunction(std::string_view function) {
    return function.starts_with("IR:");
}

std::optional<double> rangeTopOhms(std::string_view function) {
    if (!isInsulationFunction(function))
        return std::nullopt;
    function = util::trimBlanks(function);
    // The range is the last word: digits, then a prefix and the ohm sign ("40GΩ").
    const std::size_t space = function.find_last_of(' ');
    const std::string_view word =
        space == std::string_view::npos ? std::string_view() : function.substr(space + 1);
    if (!word.ends_with(decode::text::kUnitOhm))
        return std::nullopt;
    // Splits "40GΩ" into "40" and "GΩ", the number and unit that siReading() takes apart.
    std::size_t digits = 0;
    while (digits < word.size() &&
           ((word[digits] >= '0' && word[digits] <= '9') || word[digits] == '.'))
        ++digits;
    const std::optional<recording::SiReading> top =
        recording::siReading(word.substr(0, digits), word.substr(digits), ".");
    // Zero is refused because an overload with a top of 0 means that the range is unknown.
    if (!top || top->unit != recording::SiUnit::Ohm || top->value <= 0)
        return std::nullopt;
    return top->value;
}

bool isOverload(std::string_view value) {
    // The longest overload text has two characters, so a third non-blank one settles the answer;
    // "0 L" is collected as "0L".
    std::array<char, 2> shown{};
    std::size_t count = 0;
    for (const char c : value) {
        if (util::isBlankByte(c))
            continue;
        if (count == shown.size())
            return false;
        shown[count++] = c;
    }
    const std::string_view text(shown.data(), count);
    return text == "0L" || text == "OL" || text == "L";
}

InsulationReading InsulationReader::read(const recording::RecordView& record) {
    const std::string_view function = record.vRange.value_or(std::string_view());
    if (!isInsulationFunction(function))
        return {};
    // function_ owns a copy of the text, so the comparison does not need the earlier record to
    // live on. It starts empty, which no text beginning with "IR:" equals, so the first one is
    // worked out too.
    if (function != function_) {
        function_ = function;
        rangeTop_ = rangeTopOhms(function);
    }
    const std::string_view value = record.value.value_or(std::string_view());
    const std::string_view unit = record.unit.value_or(std::string_view());
    const std::optional<recording::SiReading> si = recording::siReading(value, unit, decimalSep_);
    if (si && si->unit == recording::SiUnit::Ohm)
        return {ReadingKind::Resistance, Resistance::measured(si->value), 0};
    const bool noUnit = util::trimBlanks(unit).empty();
    // At the end of a PI test the meter shows its ratio, a plain number without a unit.
    if (noUnit && testModeOf(record.iRange.value_or(std::string_view())) == TestMode::Pi) {
        if (const std::optional<double> pi =
                recording::scaledDecimal(util::trimBlanks(value), decimalSep_, 0))
            return {ReadingKind::MeterPi, {}, *pi};
        return {ReadingKind::Nothing, {}, 0};
    }
    // An unknown top becomes 0, which ratioOf() refuses as a bound.
    if (isOverload(value) && (noUnit || isOhmUnit(unit)))
        return {ReadingKind::Resistance, Resistance::above(rangeTop_.value_or(0)), 0};
    return {ReadingKind::Nothing, {}, 0};
}

}  // namespace irx::results
