// Filed tests for the history tests, and how gtest shows them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "history/filed_test.h"

namespace irx::history::test {

// A PI test of `readings` records on `assetId`, its figures and verdict filled in, one reading a
// second from 08:00 on `date`.
inline FiledTest piTest(const std::string& assetId, std::int32_t date = 20'801,
                        std::size_t readings = 3) {
    FiledTest test;
    test.asset = {assetId, "pump motor 4", "hall B"};
    test.conditions.windingCelsius = 23.5;
    test.conditions.machine = results::Machine::Form;
    test.conditions.insulationClass = results::InsulationClass::F;
    test.date = date;
    test.startTimeMs = 8 * 3'600'000;
    test.function = "IR:1000V 40GΩ";
    test.mode = "PI";
    test.durationMs = 600'000;
    test.figures.r15s = results::Resistance::measured(1.015e9);
    test.figures.r30s = results::Resistance::measured(1.03e9);
    test.figures.r60s = results::Resistance::measured(1.06e9);
    test.figures.r600s = results::Resistance::above(40e9);
    test.figures.dar = results::Ratio{1.06e9 / 1.03e9, results::Bound::Exact};
    test.figures.pi = results::Ratio{40e9 / 1.06e9, results::Bound::Above};
    test.figures.meterPi = 3.21;
    test.figures.r60sAt40C = results::Resistance::measured(0.3386e9);
    test.verdict = FiledVerdict{"pass", {}, "IEEE Std 43-2013"};
    test.filedAtUtcMs = 1'797'000'000'123;
    for (std::size_t i = 0; i < readings; ++i) {
        FiledReading reading;
        reading.no = static_cast<std::int32_t>(i + 1);
        reading.timeMs = static_cast<std::int32_t>(8 * 3'600'000 + i * 1000);
        reading.value = std::to_string(1000 + i);
        reading.unit = "MΩ";
        reading.function = test.function;
        reading.remark = "PI";
        reading.si =
            recording::SiReading{(1000.0 + static_cast<double>(i)) * 1e6, recording::SiUnit::Ohm};
        test.readings.push_back(reading);
    }
    return test;
}

// The test as a list gives it back: without its readings.
inline FiledTest listed(FiledTest test) {
    test.readings.clear();
    return test;
}

inline void PrintTo(const FiledTest& test, std::ostream* out) {
    *out << "test of \"" << test.asset.id << "\" on day " << test.date.value_or(-1) << ", "
         << test.readings.size() << " readings";
}

}  // namespace irx::history::test

namespace irx::history {
using test::PrintTo;
}  // namespace irx::history
