#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recording/measurement_table.h"
#include "results/insulation_reading.h"
#include "results/test_figures.h"

namespace irx::results {

// A test is a run of insulation-resistance readings at one range, in one mode, without a pause.
// A new test starts at the first insulation reading after
// - a record of another function (volts, ...),
// - a change of the function text (another test voltage or range),
// - a change of the test mode (Continuous, Timed, PI, COMP): the meter starts a new test then.
//   Except one: the comparator shows its verdict only a few seconds into a COMP test and the
//   records say Continuous until then, so a test that was Continuous for at most
//   kCompVerdictDelayMs carries on as a COMP test when the verdict appears,
// - a pause: a gap between two records of the test longer than kPauseFloorMs and longer than
//   kPauseIntervals times the shortest gap of the test so far; the first gap of a test, with no
//   shortest yet, is a pause when longer than kFirstGapPauseMs. A table recorded with a sampling
//   interval of any length thus stays one test per run, while a gap that stands out ends it;
// - a gap that runs backwards between two dated records (the clock was set back),
// - live, the meter's own test timer going back.
// Records of an insulation function that give no reading (a voltage, an unreadable value) only
// extend a test; before the first reading of a test they belong to none.
inline constexpr std::int64_t kPauseFloorMs = 60'000;
inline constexpr std::int64_t kPauseIntervals = 3;
// A whole 10-minute PI test plus a minute.
inline constexpr std::int64_t kFirstGapPauseMs = 660'000;
// How long into a COMP test its verdict may take to appear.
inline constexpr std::int64_t kCompVerdictDelayMs = 10'000;

struct FinderOptions {
    bool keepPoints = false;  // keep every reading of each test (TestFigures::points)
};

// Finds the tests of records fed one by one, a fixed few steps each, as a live session records
// them or a loaded table is walked. It keeps each test's figures and the little state of the
// test still open, never the readings themselves (unless told to keep them for drawing).
class TestFinder {
  public:
    // `decimalSep`: the separator of the value texts, GBK bytes.
    explicit TestFinder(std::string_view decimalSep, FinderOptions options = {});

    // The record at table row `row`, rows in increasing order. `meterSeconds`, live, is the
    // meter's own test timer at the reading: it gives the reading's time into the test, and
    // when it goes back a new test starts. Without it the time comes from the records' dates
    // and times of day (a time earlier than the previous one without dates is the next day).
    void add(const recording::RecordView& record, std::size_t row,
             std::optional<int> meterSeconds = {});

    const std::vector<TestFigures>& tests() const { return tests_; }
    // Whether the last test may still grow with the next record.
    bool lastOpen() const { return open_.has_value(); }
    // The run of records ended: the last test is complete.
    void close() { finishOpen(); }
    std::vector<TestFigures> takeTests() && { return std::move(tests_); }

  private:
    // The state of the test still open, besides its figures.
    struct OpenTest {
        explicit OpenTest(bool keepPoints) : tally(keepPoints) {}

        FigureTally tally;
        // The date and time of day of the test's last record that had a time, and that
        // record's time into the test.
        std::optional<std::int32_t> lastDate;
        std::optional<std::int32_t> lastTimeMs;
        std::int64_t clockMs = 0;
        std::optional<std::int64_t> shortestGapMs;
        std::optional<int> lastMeterSeconds;
        std::int64_t lastElapsedMs = 0;
        // Readings of a PI test held back as what may be the meter's own PI (see holdsBack).
        struct Held {
            std::string value;
            std::string unit;
            std::vector<std::pair<std::int64_t, Resistance>> readings;
        };
        std::optional<Held> held;
    };

    std::optional<std::int64_t> gapMs(const recording::RecordView& record) const;
    bool endsTest(const recording::RecordView& record, std::optional<std::int64_t> gap,
                  std::optional<int> meterSeconds);
    void start(const recording::RecordView& record, std::size_t row);
    bool holdsBack(const recording::RecordView& record, const Resistance& reading) const;
    void tally(std::int64_t elapsedMs, const Resistance& reading);
    void releaseHeld();
    // Ends the open test; what it still held back was the meter's PI.
    void finishOpen();

    InsulationReader reader_;
    std::string decimalSep_;
    FinderOptions options_;
    std::vector<TestFigures> tests_;
    std::optional<OpenTest> open_;
};

// The tests of a whole table.
std::vector<TestFigures> findTests(const recording::MeasurementTable& table,
                                   std::string_view decimalSep, FinderOptions options = {});

}  // namespace irx::results
