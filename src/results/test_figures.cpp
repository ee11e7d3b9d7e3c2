/*
 * Builds a test's figures reading by reading and derives its ratios from the resistances at the
 * marks. Each call first settles the marks that time has passed, using the previous reading, and
 * only then does a new reading take that one's place. A tally never resets its state, so each test
 * needs its own, fed in order of time.
 */
#include "results/test_figures.h"

namespace irx::results {
namespace {

// Must keep the order of kMarkMs, since one index picks both the mark and its field.
constexpr std::array<std::optional<Resistance> TestFigures::*, kMarkMs.size()> kMarkFields = {
    &TestFigures::r15s, &TestFigures::r30s, &TestFigures::r60s, &TestFigures::r600s};

}  // namespace

std::optional<Ratio> dar(const TestFigures& test) {
    return ratioOf(test.r60s, test.r30s);
}

std::optional<Ratio> dar15(const TestFigures& test) {
    return ratioOf(test.r60s, test.r15s);
}

std::optional<Ratio> polarizationIndex(const TestFigures& test) {
    return ratioOf(test.r600s, test.r60s);
}

void FigureTally::timePassed(TestFigures& figures, std::int64_t elapsedMs) {
    for (std::size_t i = 0; i < kMarkMs.size(); ++i) {
        const std::int64_t mark = kMarkMs[i];
        if (settled_[i] || elapsedMs < mark)
            continue;
        std::optional<Resistance>& atMark = figures.*kMarkFields[i];
        // At the mark itself a reading may still come; past it, nothing can change it.
        if (elapsedMs > mark)
            settled_[i] = true;
        // With readings at 58 s and 62 s, the 1 min mark takes the one from 58 s, 2 s old. One
        // from 54 s would be 6 s old, over the limit, and leave the mark unknown.
        if (previous_ && previous_->elapsedMs <= mark && mark - previous_->elapsedMs <= kInForceMs)
            atMark = previous_->resistance;
        else
            atMark.reset();
    }
}

void FigureTally::addReading(TestFigures& figures, std::int64_t elapsedMs,
                             const Resistance& reading) {
    for (std::size_t i = 0; i < kMarkMs.size(); ++i) {
        const std::int64_t mark = kMarkMs[i];
        if (settled_[i] || elapsedMs < mark)
            continue;
        std::optional<Resistance>& atMark = figures.*kMarkFields[i];
        if (elapsedMs == mark) {
            atMark = reading;  // in force at the mark until another reading comes at it
            continue;
        }
        settled_[i] = true;
        if (previous_ && previous_->elapsedMs <= mark && mark - previous_->elapsedMs <= kInForceMs)
            atMark = previous_->resistance;
        else
            atMark.reset();
    }

    // The first reading fills lowest and highest, which the comparisons below dereference.
    if (figures.readings == 0) {
        figures.first = figures.lowest = figures.highest = reading;
    } else {
        if (lowerThan(reading, *figures.lowest))
            figures.lowest = reading;
        if (lowerThan(*figures.highest, reading))
            figures.highest = reading;
    }
    figures.last = reading;
    ++figures.readings;
    figures.durationMs = elapsedMs;
    // Must follow the loop over the marks, which still needs the reading before this one.
    previous_ = TestPoint{elapsedMs, reading};
    if (keepPoints_)
        figures.points.push_back(*previous_);
}

}  // namespace irx::results
