/*
 * Checks how the figures of one test and the facts about a machine become a verdict: pass, fail or
 * not judged, with the reasons. Resistance and PI are judged side by side: the resistance is first
 * brought to 40 °C and held against the machine's minimum, then the PI is held against the minimum
 * of the insulation class, if one is given. Readings over the range are bounds, and many cases ask
 * whether a bound still decides the question. The figures are set directly, so no table of
 * readings is needed.
 */
#include "results/verdict.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "result_rows.h"

namespace irx::results {
namespace {

constexpr double kMegohm = 1e6;
constexpr double kGigohm = 1e9;

Resistance ohms(double value) {
    return Resistance::measured(value);
}

// A test with these readings at 1 and 10 min.
TestFigures figures(std::optional<Resistance> r60s, std::optional<Resistance> r600s,
                    std::int64_t durationMs = 600'000, std::optional<double> meterPi = {}) {
    // Sets only what the verdict cases vary and leaves the rest at its defaults. The default
    // duration is a full 10 min, so a missing R(10 min) is not put down to a short test unless a
    // case asks for it.
    TestFigures test;
    test.r60s = r60s;
    test.r600s = r600s;
    test.durationMs = durationMs;
    test.meterPi = meterPi;
    return test;
}

void expectVerdict(const std::optional<Verdict>& verdict, Outcome outcome,
                   const std::vector<Reason>& reasons) {
    // Guards the two dereferences below: judge gives no verdict at all when the machine is
    // unknown.
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->outcome, outcome);
    // Compared as a list, so the order of the reasons counts, and an extra or repeated one fails.
    EXPECT_EQ(verdict->reasons, reasons);
}

// R(1 min) at 40 °C against the minimum of IEEE Std 43-2013 for the machine; no class, so the
// PI is not judged. Corrected by IEEE Std 43-2000's halving per 10 °C.
TEST(Verdict, JudgesR1MinAt40DegreesByTheMachinesMinimum) {
    struct Case {
        const char* what;
        Machine machine;
        std::optional<double> ratedKv;
        std::optional<double> celsius;
        std::optional<Resistance> r60s;
        Outcome outcome;
        std::vector<Reason> reasons;
    };
    // The pairs sit close around each minimum, and a value equal to it passes: 400 MΩ × 0.25 is
    // just 100 MΩ. A bound can pass when it lies above the minimum, as 40 GΩ × 0.25 does, but a
    // bound of 0 says nothing about the resistance and leaves it undecided.
    const Case cases[] = {
        // Form-wound after about 1970: 100 MΩ.
        {"form, 400 MΩ at 20 °C is 100 MΩ",
         Machine::Form,
         {},
         20,
         ohms(400 * kMegohm),
         Outcome::Pass,
         {}},
        {"form, 396 MΩ at 20 °C is 99 MΩ",
         Machine::Form,
         {},
         20,
         ohms(396 * kMegohm),
         Outcome::Fail,
         {Reason::ResistanceBelowMinimum}},
        // Random-wound, and form-wound below 1 kV: 5 MΩ.
        {"random, 10 MΩ at 30 °C is 5 MΩ",
         Machine::Random,
         {},
         30,
         ohms(10 * kMegohm),
         Outcome::Pass,
         {}},
        {"random, 9.8 MΩ at 30 °C is 4.9 MΩ",
         Machine::Random,
         {},
         30,
         ohms(9.8 * kMegohm),
         Outcome::Fail,
         {Reason::ResistanceBelowMinimum}},
        // Built before about 1970, and field windings: rated kV + 1 MΩ, 7.6 MΩ at 6.6 kV.
        {"old 6.6 kV, 3.9 MΩ at 50 °C is 7.8 MΩ",
         Machine::Old,
         6.6,
         50,
         ohms(3.9 * kMegohm),
         Outcome::Pass,
         {}},
        {"old 6.6 kV, 3.7 MΩ at 50 °C is 7.4 MΩ",
         Machine::Old,
         6.6,
         50,
         ohms(3.7 * kMegohm),
         Outcome::Fail,
         {Reason::ResistanceBelowMinimum}},
        {"old without its rating",
         Machine::Old,
         {},
         50,
         ohms(3.9 * kMegohm),
         Outcome::NotJudged,
         {Reason::NoRatedKv}},
        {"no winding temperature",
         Machine::Form,
         {},
         {},
         ohms(10 * kGigohm),
         Outcome::NotJudged,
         {Reason::NoWindingTemperature}},
        {"no R(1 min)", Machine::Form, {}, 20, std::nullopt, Outcome::NotJudged, {Reason::NoR60s}},
        {"above the 40 GΩ range at 20 °C is above 10 GΩ",
         Machine::Form,
         {},
         20,
         Resistance::above(40 * kGigohm),
         Outcome::Pass,
         {}},
        {"above a range of unknown top",
         Machine::Form,
         {},
         20,
         Resistance::above(0),
         Outcome::NotJudged,
         {Reason::ResistanceUndecided}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // R(10 min) is empty in every case and no reason mentions it: without a class the missing
        // PI is no obstacle.
        expectVerdict(judge(figures(c.r60s, std::nullopt), {.windingCelsius = c.celsius,
                                                            .machine = c.machine,
                                                            .ratedKv = c.ratedKv,
                                                            .insulationClass = {}}),
                      c.outcome, c.reasons);
    }
}

// The PI against the class's minimum of IEEE Std 43-2013 (A 1.5; B, F, H 2.0), on a form-wound
// winding whose R(1 min) passes.
TEST(Verdict, JudgesThePiByTheInsulationClass) {
    struct Case {
        const char* what;
        InsulationClass insulationClass;
        double celsius;
        std::optional<Resistance> r60s;
        std::optional<Resistance> r600s;
        Outcome outcome;
        std::vector<Reason> reasons;
    };
    // An overload at 10 min makes the PI a lower bound and one at 1 min makes it an upper bound;
    // with both, nothing is known. A lower bound can only pass and an upper bound can only fall
    // short. PI < 1.5 is below a minimum of 1.5 because the bound itself is excluded. For the same
    // reason above 20 GΩ at 20 °C is above 5000 MΩ at 40 °C and exempt, while exactly 5000 MΩ is
    // not. PI < 1.8 is undecided before the exemption is even asked about.
    const Case cases[] = {
        {"A, PI 1.5",
         InsulationClass::A,
         40,
         ohms(kGigohm),
         ohms(1.5 * kGigohm),
         Outcome::Pass,
         {}},
        {"A, PI 1.4",
         InsulationClass::A,
         40,
         ohms(kGigohm),
         ohms(1.4 * kGigohm),
         Outcome::Fail,
         {Reason::PiBelowMinimum}},
        {"B, PI 2.0", InsulationClass::B, 40, ohms(kGigohm), ohms(2 * kGigohm), Outcome::Pass, {}},
        {"B, PI 1.9",
         InsulationClass::B,
         40,
         ohms(kGigohm),
         ohms(1.9 * kGigohm),
         Outcome::Fail,
         {Reason::PiBelowMinimum}},
        {"F, PI 2.0", InsulationClass::F, 40, ohms(kGigohm), ohms(2 * kGigohm), Outcome::Pass, {}},
        {"F, PI 1.9",
         InsulationClass::F,
         40,
         ohms(kGigohm),
         ohms(1.9 * kGigohm),
         Outcome::Fail,
         {Reason::PiBelowMinimum}},
        {"H, PI 2.0", InsulationClass::H, 40, ohms(kGigohm), ohms(2 * kGigohm), Outcome::Pass, {}},
        {"H, PI 1.9",
         InsulationClass::H,
         40,
         ohms(kGigohm),
         ohms(1.9 * kGigohm),
         Outcome::Fail,
         {Reason::PiBelowMinimum}},
        // IEEE Std 43-2013: above 5000 MΩ at 40 °C the PI does not count.
        {"PI 1.2 at 6 GΩ",
         InsulationClass::B,
         40,
         ohms(6 * kGigohm),
         ohms(7.2 * kGigohm),
         Outcome::Pass,
         {}},
        {"PI 1.2 at 5000 MΩ",
         InsulationClass::B,
         40,
         ohms(5 * kGigohm),
         ohms(6 * kGigohm),
         Outcome::Fail,
         {Reason::PiBelowMinimum}},
        // 8 GΩ at 20 °C is 2 GΩ at 40 °C, so the PI counts.
        {"PI > 2.5 (20 GΩ / 8 GΩ) passes 2.0",
         InsulationClass::B,
         20,
         ohms(8 * kGigohm),
         Resistance::above(20 * kGigohm),
         Outcome::Pass,
         {}},
        {"PI > 1.2 (9.6 GΩ / 8 GΩ) against 2.0 decides nothing",
         InsulationClass::B,
         20,
         ohms(8 * kGigohm),
         Resistance::above(9.6 * kGigohm),
         Outcome::NotJudged,
         {Reason::PiUndecided}},
        // Above 20 GΩ at 10 °C is above 2.5 GΩ at 40 °C: maybe above 5000 MΩ, maybe not.
        {"PI < 1.2 (24 GΩ / 20 GΩ) is below 1.5, but may not count",
         InsulationClass::A,
         10,
         Resistance::above(20 * kGigohm),
         ohms(24 * kGigohm),
         Outcome::NotJudged,
         {Reason::PiExemptionUndecided}},
        {"PI < 1.5 (30 GΩ / 20 GΩ) is below 1.5 too",
         InsulationClass::A,
         10,
         Resistance::above(20 * kGigohm),
         ohms(30 * kGigohm),
         Outcome::NotJudged,
         {Reason::PiExemptionUndecided}},
        {"PI < 1.8 (36 GΩ / 20 GΩ) against 1.5 decides nothing",
         InsulationClass::A,
         10,
         Resistance::above(20 * kGigohm),
         ohms(36 * kGigohm),
         Outcome::NotJudged,
         {Reason::PiUndecided}},
        // Above 20 GΩ at 20 °C is above 5 GΩ at 40 °C.
        {"PI < 1.2 above 5000 MΩ does not count",
         InsulationClass::A,
         20,
         Resistance::above(20 * kGigohm),
         ohms(24 * kGigohm),
         Outcome::Pass,
         {}},
        {"both readings above the range",
         InsulationClass::A,
         10,
         Resistance::above(20 * kGigohm),
         Resistance::above(20 * kGigohm),
         Outcome::NotJudged,
         {Reason::NoPi}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each R(1 min) here is at least 1 GΩ at 40 °C, ten times the form-wound minimum, so the
        // outcome and the reasons come from the PI alone.
        expectVerdict(judge(figures(c.r60s, c.r600s), {.windingCelsius = c.celsius,
                                                       .machine = Machine::Form,
                                                       .ratedKv = {},
                                                       .insulationClass = c.insulationClass}),
                      c.outcome, c.reasons);
    }
}

class VerdictOnAFormWinding : public ::testing::Test {
  protected:
    std::optional<Verdict> judged(const TestFigures& test,
                                  std::optional<InsulationClass> insulationClass) {
        // At 40 °C the correction factor is 1, so the readings in these tests are compared with
        // the minimums just as they are written.
        return judge(test, {.windingCelsius = 40,
                            .machine = Machine::Form,
                            .ratedKv = {},
                            .insulationClass = insulationClass});
    }
};

TEST_F(VerdictOnAFormWinding, SaysWhyThereIsNoPi) {
    // The same missing PI has two explanations: at 4 min the test could not reach the mark, while
    // at exactly 10 min it did and the reading is what is absent.
    expectVerdict(judged(figures(ohms(kGigohm), std::nullopt, 240'000), InsulationClass::B),
                  Outcome::NotJudged, {Reason::TestShorterThan10Min});
    expectVerdict(judged(figures(ohms(kGigohm), std::nullopt, 600'000), InsulationClass::B),
                  Outcome::NotJudged, {Reason::NoR600s});
}

TEST_F(VerdictOnAFormWinding, TakesTheMetersPiWhenTheReadingsGiveNone) {
    // The readings give no R(10 min), so the meter's 2.4 stands in and meets the 2.0 of class B.
    expectVerdict(judged(figures(ohms(kGigohm), std::nullopt, 600'000, 2.4), InsulationClass::B),
                  Outcome::Pass, {});
    // A PI worked out from the readings comes first.
    expectVerdict(
        judged(figures(ohms(kGigohm), ohms(1.9 * kGigohm), 600'000, 2.4), InsulationClass::B),
        Outcome::Fail, {Reason::PiBelowMinimum});
}

TEST_F(VerdictOnAFormWinding, JudgesOnlyTheResistanceWithoutAClass) {
    // The PI would be 1.0 and fail every class, so a pass shows that it is not looked at. The
    // second call adds a 1-min test, whose shortness is no reason either.
    expectVerdict(judged(figures(ohms(kGigohm), ohms(kGigohm)), std::nullopt), Outcome::Pass, {});
    expectVerdict(judged(figures(ohms(kGigohm), std::nullopt, 60'000), std::nullopt), Outcome::Pass,
                  {});
}

TEST_F(VerdictOnAFormWinding, NamesEveryFailedCriterionAndTheMinimums) {
    // 50 MΩ is below 100 MΩ, and 55 / 50 = 1.1 is below 2.0. The first failure must not end the
    // judgement, since the user is shown both.
    const std::optional<Verdict> verdict =
        judged(figures(ohms(50 * kMegohm), ohms(55 * kMegohm)), InsulationClass::F);
    expectVerdict(verdict, Outcome::Fail, {Reason::ResistanceBelowMinimum, Reason::PiBelowMinimum});
    // The minimums are handed back with the verdict so that the reasons can be worded with their
    // numbers.
    EXPECT_EQ(verdict->minimumOhms, 100 * kMegohm);
    EXPECT_EQ(verdict->minimumPi, 2.0);
}

TEST(Verdict, NamesEverythingAJudgementMisses) {
    // Three inputs are missing at once, and each is named in a fixed order: the rating, the
    // temperature, then the PI. The temperature is still reported although the resistance could
    // not be judged without the rating anyway.
    expectVerdict(judge(figures(ohms(kGigohm), std::nullopt, 240'000),
                        {.windingCelsius = {},
                         .machine = Machine::Old,
                         .ratedKv = {},
                         .insulationClass = InsulationClass::B}),
                  Outcome::NotJudged,
                  {Reason::NoRatedKv, Reason::NoWindingTemperature, Reason::TestShorterThan10Min});
}

TEST(Verdict, GivesNoneWithoutAMachine) {
    // No verdict is different from Outcome::NotJudged. Here the readings, the temperature and the
    // class are all present, but without a machine there is no minimum to choose, so the result is
    // empty and carries no reasons.
    EXPECT_EQ(
        judge(figures(ohms(kGigohm), ohms(2 * kGigohm)), {.windingCelsius = 20,
                                                          .machine = {},
                                                          .ratedKv = {},
                                                          .insulationClass = InsulationClass::B}),
        std::nullopt);
}

}  // namespace
}  // namespace irx::results
