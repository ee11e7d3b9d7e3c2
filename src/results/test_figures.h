#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/insulation_reading.h"
#include "results/resistance.h"

namespace irx::results {

// The moments a technician reads the resistance at: 15 s, 30 s, 1 min and 10 min into a test.
inline constexpr std::array<std::int64_t, 4> kMarkMs = {15'000, 30'000, 60'000, 600'000};
// The resistance at a mark is the reading in force then: the last one at or before the mark,
// provided it is at most this old. A table recorded with a sampling interval has no reading at
// the mark itself; a reading older than this says too little about the moment.
inline constexpr std::int64_t kInForceMs = 5'000;

// A reading of a test for drawing: its time into the test and its resistance.
struct TestPoint {
    std::int64_t elapsedMs = 0;
    Resistance resistance;

    bool operator==(const TestPoint&) const = default;
};

// What one insulation test of a table gives a technician.
struct TestFigures {
    std::size_t firstRow = 0;  // the test's rows in the table: a contiguous span
    std::size_t rowCount = 0;
    std::optional<std::int32_t> startDate;    // the first record's day (record_date.h)
    std::optional<std::int32_t> startTimeMs;  // the first record's time of day
    std::int64_t durationMs = 0;              // the elapsed time of the last reading
    std::string function;                     // GBK, e.g. "IR:1000V 40GΩ"
    std::optional<double> rangeTopOhms;
    TestMode mode = TestMode::Other;

    std::size_t readings = 0;  // resistances and overloads; the meter's PI is none
    std::optional<Resistance> first;
    std::optional<Resistance> last;
    std::optional<Resistance> lowest;
    std::optional<Resistance> highest;

    // The reading in force at each mark (kMarkMs); unknown when none is, or the test has not
    // reached the mark (yet).
    std::optional<Resistance> r15s;
    std::optional<Resistance> r30s;
    std::optional<Resistance> r60s;
    std::optional<Resistance> r600s;

    std::optional<double> meterPi;  // the ratio the meter showed at the end of a PI test

    // Every reading, only when the finder was asked to keep them.
    std::vector<TestPoint> points;

    bool operator==(const TestFigures&) const = default;
};

// The dielectric absorption ratio R(1 min) / R(30 s), and the other one, R(1 min) / R(15 s).
std::optional<Ratio> dar(const TestFigures& test);
std::optional<Ratio> dar15(const TestFigures& test);
// The polarization index R(10 min) / R(1 min).
std::optional<Ratio> polarizationIndex(const TestFigures& test);

// Adds readings to a test's figures as they come, a fixed few steps each, keeping nothing but
// the previous reading. The figures are complete after every reading, so a running test can be
// shown at any time; a mark the test has not reached is unknown until it does.
class FigureTally {
  public:
    explicit FigureTally(bool keepPoints = false) : keepPoints_(keepPoints) {}

    // A reading `elapsedMs` into the test; never earlier than the previous one.
    void addReading(TestFigures& figures, std::int64_t elapsedMs, const Resistance& reading);
    // The test went on `elapsedMs` into it without a reading (the meter showing its PI at the
    // end of a PI test): the marks it passed keep the reading in force then.
    void timePassed(TestFigures& figures, std::int64_t elapsedMs);

  private:
    bool keepPoints_ = false;
    std::optional<TestPoint> previous_;
    // A mark is settled once a reading came after it: what was in force there cannot change.
    std::array<bool, kMarkMs.size()> settled_{};
};

}  // namespace irx::results
