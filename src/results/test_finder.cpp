#include "results/test_finder.h"

#include <algorithm>
#include <utility>

#include "recording/si_reading.h"

namespace irx::results {
namespace {

std::string_view textOf(const std::optional<std::string_view>& text) {
    return text.value_or(std::string_view());
}

}  // namespace

TestFinder::TestFinder(std::string_view decimalSep, FinderOptions options)
    : reader_(decimalSep), decimalSep_(decimalSep), options_(options) {}

// A PI test ends with the meter showing its own PI, a plain ratio, which the recording keeps
// under the unit of the last resistance: "1.658 GΩ" after 6.77 GΩ. Live, the finder is told
// (the record comes without a unit); in a table it is recognised by what no insulation does, a
// fall to less than half of the reading before, held unchanged until the test ends. Such
// readings are held back: another value after them releases them as readings, the end of the
// test makes their value the meter's PI.
bool TestFinder::holdsBack(const recording::RecordView& record, const Resistance& reading) const {
    const TestFigures& test = tests_.back();
    if (test.mode != TestMode::Pi || reading.over)
        return false;
    if (open_->held)
        return textOf(record.value) == open_->held->value &&
               textOf(record.unit) == open_->held->unit;
    return test.last && !test.last->over && reading.ohms < test.last->ohms / 2;
}

void TestFinder::tally(std::int64_t elapsedMs, const Resistance& reading) {
    // A test timed partly by the meter and partly by the clock must not run backwards.
    open_->lastElapsedMs = std::max(open_->lastElapsedMs, elapsedMs);
    open_->tally.addReading(tests_.back(), open_->lastElapsedMs, reading);
}

void TestFinder::releaseHeld() {
    if (!open_->held)
        return;
    const OpenTest::Held held = std::move(*open_->held);
    open_->held.reset();
    for (const auto& [elapsedMs, reading] : held.readings)
        tally(elapsedMs, reading);
}

void TestFinder::finishOpen() {
    if (open_ && open_->held) {
        if (const std::optional<double> ratio =
                recording::scaledDecimal(open_->held->value, decimalSep_, 0)) {
            tests_.back().meterPi = ratio;
            open_->tally.timePassed(
                tests_.back(), std::max(open_->lastElapsedMs, open_->held->readings.back().first));
        } else {
            releaseHeld();
        }
    }
    open_.reset();
}

std::optional<std::int64_t> TestFinder::gapMs(const recording::RecordView& record) const {
    if (!open_->lastTimeMs || !record.timeMs)
        return std::nullopt;
    const std::int64_t timeGap = std::int64_t{*record.timeMs} - *open_->lastTimeMs;
    if (open_->lastDate && record.date)
        return (std::int64_t{*record.date} - *open_->lastDate) * recording::kMillisecondsPerDay +
               timeGap;
    // Without dates a time earlier than the last one is the next day's.
    return timeGap < 0 ? timeGap + recording::kMillisecondsPerDay : timeGap;
}

bool TestFinder::endsTest(const recording::RecordView& record, std::optional<std::int64_t> gap,
                          std::optional<int> meterSeconds) {
    TestFigures& test = tests_.back();
    if (textOf(record.vRange) != test.function)
        return true;
    if (const TestMode mode = testModeOf(textOf(record.iRange)); mode != test.mode) {
        const std::int64_t elapsed =
            meterSeconds ? std::int64_t{*meterSeconds} * 1000 : open_->clockMs + gap.value_or(0);
        if (test.mode != TestMode::Continuous || mode != TestMode::Comp ||
            elapsed > kCompVerdictDelayMs)
            return true;
        test.mode = TestMode::Comp;  // the comparator's verdict appeared
    }
    if (meterSeconds && open_->lastMeterSeconds && *meterSeconds < *open_->lastMeterSeconds)
        return true;
    if (!gap)
        return false;
    if (*gap < 0)
        return true;
    if (*gap <= kPauseFloorMs)
        return false;
    return open_->shortestGapMs ? *gap > kPauseIntervals * *open_->shortestGapMs
                                : *gap > kFirstGapPauseMs;
}

void TestFinder::start(const recording::RecordView& record, std::size_t row) {
    TestFigures& test = tests_.emplace_back();
    test.firstRow = row;
    test.startDate = record.date;
    test.startTimeMs = record.timeMs;
    test.function = textOf(record.vRange);
    test.rangeTopOhms = rangeTopOhms(test.function);
    test.mode = testModeOf(textOf(record.iRange));
    open_.emplace(options_.keepPoints);
}

void TestFinder::add(const recording::RecordView& record, std::size_t row,
                     std::optional<int> meterSeconds) {
    const InsulationReading reading = reader_.read(record);
    if (reading.kind == ReadingKind::OtherFunction) {
        finishOpen();
        return;
    }
    std::optional<std::int64_t> gap;
    if (open_) {
        gap = gapMs(record);
        if (endsTest(record, gap, meterSeconds))
            finishOpen();
    }
    if (!open_) {
        // A test starts at a reading, never at a record that gives none.
        if (reading.kind == ReadingKind::Nothing)
            return;
        start(record, row);
        gap.reset();
    }

    TestFigures& test = tests_.back();
    OpenTest& open = *open_;
    test.rowCount = row - test.firstRow + 1;
    if (gap) {
        open.clockMs += *gap;
        open.shortestGapMs = std::min(open.shortestGapMs.value_or(*gap), *gap);
    }
    if (record.timeMs) {
        open.lastTimeMs = record.timeMs;
        open.lastDate = record.date;
    }
    if (meterSeconds)
        open.lastMeterSeconds = meterSeconds;

    if (reading.kind == ReadingKind::Resistance) {
        const std::int64_t elapsed =
            meterSeconds ? std::int64_t{*meterSeconds} * 1000 : open.clockMs;
        if (holdsBack(record, reading.resistance)) {
            if (!open.held)
                open.held = OpenTest::Held{
                    std::string(textOf(record.value)), std::string(textOf(record.unit)), {}};
            open.held->readings.emplace_back(elapsed, reading.resistance);
            return;
        }
        releaseHeld();
        tally(elapsed, reading.resistance);
    } else if (reading.kind == ReadingKind::MeterPi) {
        test.meterPi = reading.meterPi;
        // The meter shows its PI once the test's time is up: the marks up to now are reached.
        const std::int64_t elapsed =
            meterSeconds ? std::int64_t{*meterSeconds} * 1000 : open.clockMs;
        open.tally.timePassed(test, std::max(open.lastElapsedMs, elapsed));
    }
}

std::vector<TestFigures> findTests(const recording::MeasurementTable& table,
                                   std::string_view decimalSep, FinderOptions options) {
    TestFinder finder(decimalSep, options);
    const std::size_t rows = table.size();
    for (std::size_t row = 0; row < rows; ++row)
        finder.add(table.at(row), row);
    finder.close();
    return std::move(finder).takeTests();
}

}  // namespace irx::results
