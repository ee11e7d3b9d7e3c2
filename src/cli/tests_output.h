#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "results/test_figures.h"
#include "results/verdict.h"

namespace irx::cli {

enum class TestsFormat { Text, Csv, Json };

// What the tests command was told besides the table.
struct TestsOptions {
    results::Conditions conditions;
    bool darOf15s = false;  // DAR as R(1 min) / R(15 s) instead of R(1 min) / R(30 s)
    TestsFormat format = TestsFormat::Text;
};

// Writes the tests: a table for people (text), or one row (csv, with a header) or one JSON
// object per line (json) a test, with the same columns:
// test, start, seconds, function, mode, first_row, rows, readings, range_top, r15s, r15s_over,
// r30s, r30s_over, r60s, r60s_over, r600s, r600s_over, dar, dar_bound, pi, pi_bound, meter_pi,
// r60s_40c, r60s_40c_over, verdict, reasons.
// Resistances are ohms; one above the range is null with its *_over true. A bounded ratio gives
// its bound with *_bound ">" or "<". Numbers never have a decimal comma.
// `recordCount` is the table's size, for the text when no test was found.
void writeTests(std::ostream& out, const std::vector<results::TestFigures>& tests,
                const TestsOptions& options, std::size_t recordCount);

}  // namespace irx::cli
