#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording/si_reading.h"
#include "results/resistance.h"
#include "results/verdict_rules.h"

namespace irx::history {

// Every text here is UTF-8: the table's GBK bytes are converted once, when a test is filed, so
// that any backend and any reader of the history sees the same characters.

// What a test was made on: a motor, a cable, a transformer winding. The ID is the key, exactly
// as typed (case and blanks kept); the rest describes it and follows the latest filing.
struct Asset {
    std::string id;
    std::optional<std::string> description;
    std::optional<std::string> location;

    bool operator==(const Asset&) const = default;
};

// What the technician tells about the test; each may be missing.
struct TestConditions {
    std::optional<double> windingCelsius;
    std::optional<double> ambientCelsius;
    std::optional<double> relativeHumidity;  // %
    std::optional<std::string> operatorName;
    std::optional<std::string> instrumentSerial;
    std::optional<std::string> note;
    std::optional<results::Machine> machine;
    std::optional<double> ratedKv;
    std::optional<results::InsulationClass> insulationClass;

    bool operator==(const TestConditions&) const = default;
};

// The figures a technician compares between tests of one asset.
struct FiledFigures {
    std::optional<results::Resistance> r15s;
    std::optional<results::Resistance> r30s;
    std::optional<results::Resistance> r60s;
    std::optional<results::Resistance> r600s;
    std::optional<results::Ratio> dar;
    std::optional<results::Ratio> pi;
    std::optional<double> meterPi;
    std::optional<results::Resistance> r60sAt40C;

    bool operator==(const FiledFigures&) const = default;
};

// The verdict as it was given when the test was filed, in words: a later edition of the rules
// must not change what the history says was decided then.
struct FiledVerdict {
    std::string outcome;               // "pass", "fail", "not judged"
    std::vector<std::string> reasons;  // one text each, in the verdict's order
    std::string ruleSet;               // e.g. "IEEE Std 43-2013"

    bool operator==(const FiledVerdict&) const = default;
};

// One record of the test as the table held it.
struct FiledReading {
    std::optional<std::int32_t> no;
    std::optional<std::int32_t> timeMs;  // time of day
    std::string value;
    std::string unit;
    std::string function;
    std::string remark;
    std::optional<recording::SiReading> si;  // the reading in ohms or volts

    bool operator==(const FiledReading&) const = default;
};

struct FiledTest {
    Asset asset;
    TestConditions conditions;
    std::optional<std::int32_t> date;         // day number (recording/record_date.h)
    std::optional<std::int32_t> startTimeMs;  // time of day of the first record
    std::string function;                     // the range, e.g. "IR:1000V 40GΩ"
    std::string mode;                         // "PI", "Timed", ...; empty for none
    std::int64_t durationMs = 0;
    FiledFigures figures;
    std::optional<FiledVerdict> verdict;  // none without a machine to judge by
    // Milliseconds since 1970-01-01 UTC. Left out, the store stamps the moment it files.
    std::optional<std::int64_t> filedAtUtcMs;
    std::vector<FiledReading> readings;

    bool operator==(const FiledTest&) const = default;
};

// A filed test as a list shows it: everything but its readings.
struct StoredTest {
    std::int64_t id = 0;
    FiledTest test;  // readings left empty; readingsOf(id) gives them
    std::int64_t readingCount = 0;
};

struct StoredAsset {
    Asset asset;
    std::int64_t testCount = 0;

    bool operator==(const StoredAsset&) const = default;
};

}  // namespace irx::history
