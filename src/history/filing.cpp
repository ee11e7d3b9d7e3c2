/*
 * Turns one test found in a measurement table into a self-contained record for the history. The
 * asset, conditions and figures are copied first, the verdict is then drawn from those same
 * figures, and the test's rows follow one by one. Texts taken from the table pass through the GBK
 * conversion on the way. Nothing is written to a store here.
 */
#include "history/filing.h"

#include "recording/si_reading.h"
#include "results/result_texts.h"
#include "results/temperature_correction.h"
#include "results/verdict.h"
#include "text/gbk.h"

namespace irx::history {
namespace {

// A missing field becomes an empty text, so a filed reading no longer tells an absent field from a
// blank one.
std::string utf8Of(const std::optional<std::string_view>& gbk) {
    return gbk ? text::gbkToUtf8(*gbk) : std::string();
}

}  // namespace

FiledTest filedTestOf(const results::TestFigures& figures, const recording::MeasurementTable& table,
                      const Asset& asset, const TestConditions& conditions,
                      std::string_view decimalSep, std::optional<std::int32_t> fallbackDate,
                      const results::RuleSet& rules) {
    FiledTest test;
    test.asset = asset;
    test.conditions = conditions;
    test.date = figures.startDate ? figures.startDate : fallbackDate;
    test.startTimeMs = figures.startTimeMs;
    test.function = text::gbkToUtf8(figures.function);
    test.mode = std::string(results::modeText(figures.mode));
    test.durationMs = figures.durationMs;

    test.figures.r15s = figures.r15s;
    test.figures.r30s = figures.r30s;
    test.figures.r60s = figures.r60s;
    test.figures.r600s = figures.r600s;
    test.figures.dar = results::dar(figures);
    test.figures.pi = results::polarizationIndex(figures);
    test.figures.meterPi = figures.meterPi;
    test.figures.r60sAt40C = results::r60sAt40C(figures, conditions.windingCelsius);

    // When judge returns nothing for these conditions, test.verdict stays unset instead of holding
    // an empty outcome.
    const results::Conditions judged{conditions.windingCelsius, conditions.machine,
                                     conditions.ratedKv, conditions.insulationClass};
    if (const auto verdict = results::judge(figures, judged, rules)) {
        FiledVerdict filed;
        filed.outcome = std::string(results::outcomeText(verdict->outcome));
        for (const results::Reason reason : verdict->reasons)
            filed.reasons.push_back(results::reasonText(reason, *verdict));
        filed.ruleSet = std::string(rules.name);
        test.verdict = std::move(filed);
    }

    test.readings.reserve(figures.rowCount);
    // The range is half open: firstRow 10 with rowCount 3 takes rows 10, 11 and 12.
    for (std::size_t row = figures.firstRow; row < figures.firstRow + figures.rowCount; ++row) {
        const recording::RecordView record = table.at(row);
        FiledReading reading;
        reading.no = record.no;
        reading.timeMs = record.timeMs;
        reading.value = utf8Of(record.value);
        reading.unit = utf8Of(record.unit);
        reading.function = utf8Of(record.vRange);
        reading.remark = utf8Of(record.iRange);
        // The raw texts go in, not the UTF-8 copies above, because decimalSep is GBK too. Without
        // both value and unit, si stays empty.
        if (record.value && record.unit)
            reading.si = recording::siReading(*record.value, *record.unit, decimalSep);
        test.readings.push_back(std::move(reading));
    }
    return test;
}

}  // namespace irx::history
