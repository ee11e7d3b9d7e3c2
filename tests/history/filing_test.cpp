/*
 * Turns a test found in a measurement table into a FiledTest and checks its fields, then checks
 * where the history file lies by default. The rows come from piTable with GBK texts;
 * results::findTests picks the PI test out of them, and filedTestOf adds the asset, the conditions
 * and the verdict. One test also sends the result through an SQLite store and expects it back
 * equal. The path test works on the process's environment, which ScopedEnv changes for a scope and
 * then puts back.
 */
#include "history/filing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "history/history_path.h"
#include "history/sqlite_store.h"
#include "recording/measurement_table.h"
#include "results/test_finder.h"
#include "temp_folder.h"

namespace irx::history {
namespace {

const std::string kOhm = "\xA6\xB8";                // Ω in GBK
// Built from kOhm, so it has to stay below it: namespace-scope objects are initialised in the
// order they are defined.
const std::string kIr1000 = "IR:1000V 40G" + kOhm;  // the table's texts are GBK
const std::string kStator = "\xB6\xA8\xD7\xD3";     // 定子
constexpr std::int32_t kEightMs = 8 * 3'600'000;

// A 10-minute PI test at 1000 V: 1000 + t MΩ at t seconds, a reading every 5 s, then the
// meter's PI; after it, a voltage reading that belongs to no test.
recording::MeasurementTable piTable(std::optional<std::int32_t> date) {
    recording::MeasurementTable table;
    std::int32_t no = 1;
    // This voltage row comes first, five seconds before the test, so the PI test starts at the
    // table's second row and a wrong row offset shows.
    table.append({no++, kEightMs - 5000, "12.0", "V", "DCV  600V", kStator, date});
    // Both ends count, which makes 121 readings: 1060 MΩ at 60 s and 1600 MΩ at 600 s.
    for (int t = 0; t <= 600; t += 5) {
        const std::string value = std::to_string(1000 + t);
        table.append({no++, kEightMs + t * 1000, value, "M" + kOhm, kIr1000, "PI", date});
    }
    // A ratio without a unit, but with the test's function and remark, so it is filed as the last
    // of the test's rows.
    table.append({no++, kEightMs + 601'000, "1.60", std::nullopt, kIr1000, "PI", date});
    return table;
}

TEST(Filing, ATestOfATableIsFiledWithItsFiguresVerdictAndReadings) {
    const recording::MeasurementTable table = piTable(20'801);
    const std::vector<results::TestFigures> tests = results::findTests(table, ".");
    ASSERT_EQ(tests.size(), 1u);
    const results::TestFigures& figures = tests[0];

    TestConditions conditions;
    conditions.windingCelsius = 20;
    conditions.machine = results::Machine::Form;
    conditions.insulationClass = results::InsulationClass::F;
    conditions.note = "定子 after cleaning";
    const FiledTest filed =
        filedTestOf(figures, table, {"M-1", "stator", std::nullopt}, conditions, ".", 1);

    EXPECT_EQ(filed.date, 20'801);  // the records' own date, not the fallback
    EXPECT_EQ(filed.startTimeMs, kEightMs);
    // The table holds the ohm sign in GBK; the filed text is UTF-8.
    EXPECT_EQ(filed.function, "IR:1000V 40GΩ");
    EXPECT_EQ(filed.mode, "PI");
    EXPECT_EQ(filed.durationMs, figures.durationMs);
    EXPECT_EQ(filed.conditions, conditions);
    EXPECT_EQ(filed.figures.r60s, results::Resistance::measured(1060e6));
    EXPECT_EQ(filed.figures.r600s, results::Resistance::measured(1600e6));
    // Exact equality holds although the figures are in ohms: the operands are whole numbers that a
    // double holds exactly, so scaling both by a million leaves the rounded quotient the same.
    EXPECT_EQ(filed.figures.dar, (results::Ratio{1060.0 / 1030.0, results::Bound::Exact}));
    EXPECT_EQ(filed.figures.pi, (results::Ratio{1600.0 / 1060.0, results::Bound::Exact}));
    EXPECT_EQ(filed.figures.meterPi, 1.6);
    // A quarter of 1060 MΩ, which is what halving for every 10 °C gives from 20 °C to 40 °C.
    EXPECT_EQ(filed.figures.r60sAt40C, results::Resistance::measured(265e6));
    // 265 MΩ passes the 100 MΩ of a form-wound machine; a PI of 1.51 fails class F's 2.0.
    ASSERT_TRUE(filed.verdict.has_value());
    EXPECT_EQ(filed.verdict->outcome, "fail");
    EXPECT_EQ(filed.verdict->reasons.size(), 1u);
    EXPECT_NE(filed.verdict->reasons.at(0).find("PI"), std::string::npos);
    EXPECT_EQ(filed.verdict->ruleSet, "IEEE Std 43-2013");
    EXPECT_FALSE(filed.filedAtUtcMs.has_value());

    ASSERT_EQ(filed.readings.size(), figures.rowCount);
    const FiledReading& first = filed.readings.front();
    // firstRow counts from 0 and the record numbers from 1, hence the 1 added.
    EXPECT_EQ(first.no, static_cast<std::int32_t>(figures.firstRow + 1));
    EXPECT_EQ(first.value, "1000");
    EXPECT_EQ(first.unit, "MΩ");
    EXPECT_EQ(first.function, "IR:1000V 40GΩ");
    EXPECT_EQ(first.si, (recording::SiReading{1e9, recording::SiUnit::Ohm}));
    EXPECT_EQ(filed.readings.back().value, "1.60");
    EXPECT_FALSE(filed.readings.back().si.has_value());  // the meter's PI is no reading

    // And through a store, unchanged.
    irx::test::TempFolder folder;
    // Declared after the folder, so the store is destroyed before the folder is.
    SqliteStore store = SqliteStore::openForFiling(folder.file("history.sqlite"));
    FiledTest stamped = filed;
    stamped.filedAtUtcMs = 1;
    const std::int64_t id = store.fileTest(stamped);
    // The listed test comes without its readings; they are fetched by id and put back before the
    // whole is compared.
    FiledTest back = store.testsOf("M-1").at(0).test;
    back.readings = store.readingsOf(id);
    EXPECT_EQ(back, stamped);
}

// A loaded table has no dates: the caller's day stands in. No machine, no verdict.
TEST(Filing, AnUndatedTableTakesTheFallbackDateAndNoMachineGivesNoVerdict) {
    const recording::MeasurementTable table = piTable(std::nullopt);
    const results::TestFigures figures = results::findTests(table, ".").at(0);
    const FiledTest filed = filedTestOf(figures, table, {"M-1", {}, {}}, {}, ".", 20'000);
    EXPECT_EQ(filed.date, 20'000);
    EXPECT_FALSE(filed.verdict.has_value());
    EXPECT_FALSE(filed.figures.r60sAt40C.has_value());  // no winding temperature
    EXPECT_EQ(filed.figures.r60s, results::Resistance::measured(1060e6));
}

// Sets or unsets an environment variable for a scope.
class ScopedEnv {
  public:
    // The old value is copied before the variable changes, because setenv may invalidate the
    // pointer getenv returned. The name is kept as a pointer only, so it must outlive the object.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }

  private:
    void set(const std::optional<std::string>& value) {
        // No value unsets the variable, while an empty string sets it to empty; the path test
        // needs both.
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HistoryPath, FollowsXdgDataHomeElseTheHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string path;
    };
    // An empty or a relative XDG_DATA_HOME counts as if it were unset.
    const Case cases[] = {
        {"/data/x", "/data/x/irx900/history.sqlite"},
        {std::nullopt, "/home/tech/.local/share/irx900/history.sqlite"},
        {"", "/home/tech/.local/share/irx900/history.sqlite"},
        {"relative/dir", "/home/tech/.local/share/irx900/history.sqlite"},
    };
    const ScopedEnv home("HOME", "/home/tech");
    for (const Case& c : cases) {
        const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultHistoryPath().string(), c.path) << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace irx::history
