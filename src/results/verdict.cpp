#include "results/verdict.h"

#include <algorithm>

#include "results/temperature_correction.h"

namespace irx::results {
namespace {

enum class Criterion : std::uint8_t { Met, Failed, Undecided };

// A value against its minimum; a bound decides only when the minimum lies on its far side.
Criterion against(double value, Bound bound, double minimum) {
    switch (bound) {
        case Bound::Exact:
            return value >= minimum ? Criterion::Met : Criterion::Failed;
        case Bound::Above:
            return value >= minimum ? Criterion::Met : Criterion::Undecided;
        case Bound::Below:
            return value <= minimum ? Criterion::Failed : Criterion::Undecided;
    }
    return Criterion::Undecided;
}

Bound boundOf(const Resistance& reading) {
    return reading.over ? Bound::Above : Bound::Exact;
}

std::optional<Ratio> judgedPi(const TestFigures& test) {
    const std::optional<Ratio> worked = polarizationIndex(test);
    if (worked && worked->bound == Bound::Exact)
        return worked;
    if (test.meterPi)
        return Ratio{*test.meterPi, Bound::Exact};
    return worked;
}

void addOnce(std::vector<Reason>& reasons, Reason reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
        reasons.push_back(reason);
}

// What each criterion found: the failed ones and what the judgement misses.
struct Findings {
    std::vector<Reason> failed;
    std::vector<Reason> missing;
};

// R(1 min) at 40 °C (`r40`) against the machine's minimum.
void judgeResistance(const TestFigures& test, const Conditions& conditions,
                     const std::optional<Resistance>& r40, const RuleSet& rules, Verdict& verdict,
                     Findings& findings) {
    verdict.minimumOhms = minimumResistanceOhms(rules, *conditions.machine, conditions.ratedKv);
    if (!verdict.minimumOhms) {
        findings.missing.push_back(countsRatedKv(rules, *conditions.machine)
                                       ? Reason::NoRatedKv
                                       : Reason::NoMinimumResistance);
    }
    if (!conditions.windingCelsius)
        findings.missing.push_back(Reason::NoWindingTemperature);
    else if (!test.r60s)
        findings.missing.push_back(Reason::NoR60s);
    if (!r40 || !verdict.minimumOhms)
        return;
    switch (against(r40->ohms, boundOf(*r40), *verdict.minimumOhms)) {
        case Criterion::Met:
            break;
        case Criterion::Failed:
            findings.failed.push_back(Reason::ResistanceBelowMinimum);
            break;
        case Criterion::Undecided:
            findings.missing.push_back(Reason::ResistanceUndecided);
            break;
    }
}

// Why a test gives no PI.
Reason noPiReason(const TestFigures& test) {
    if (test.durationMs < kMarkMs.back())
        return Reason::TestShorterThan10Min;
    if (!test.r600s)
        return Reason::NoR600s;
    if (!test.r60s)
        return Reason::NoR60s;
    return Reason::NoPi;
}

// The PI against the class's minimum, unless R(1 min) at 40 °C (`r40`) is above the limit
// where it stops counting.
void judgePi(const TestFigures& test, InsulationClass insulationClass,
             const std::optional<Resistance>& r40, const RuleSet& rules, Verdict& verdict,
             Findings& findings) {
    verdict.minimumPi = minimumPi(rules, insulationClass);
    // Above the limit is known from a number past it, or from an overload whose bound is.
    const double limit = rules.piIgnoredAboveOhms;
    if (r40 && (r40->over ? r40->ohms >= limit : r40->ohms > limit))
        return;  // only the resistance decides
    if (!verdict.minimumPi) {
        findings.missing.push_back(Reason::NoMinimumPi);
        return;
    }
    const std::optional<Ratio> pi = judgedPi(test);
    if (!pi) {
        addOnce(findings.missing, noPiReason(test));
        return;
    }
    switch (against(pi->value, pi->bound, *verdict.minimumPi)) {
        case Criterion::Met:
            break;
        case Criterion::Failed:
            // Below the limit for certain only as a number; without R(1 min) at 40 °C at all,
            // what is missing already says why the PI cannot fail the test.
            if (r40 && !r40->over)
                findings.failed.push_back(Reason::PiBelowMinimum);
            else if (r40)
                findings.missing.push_back(Reason::PiExemptionUndecided);
            break;
        case Criterion::Undecided:
            findings.missing.push_back(Reason::PiUndecided);
            break;
    }
}

}  // namespace

std::optional<Verdict> judge(const TestFigures& test, const Conditions& conditions,
                             const RuleSet& rules) {
    if (!conditions.machine)
        return std::nullopt;
    Verdict verdict;
    Findings findings;
    const std::optional<Resistance> r40 = r60sAt40C(test, conditions.windingCelsius);
    judgeResistance(test, conditions, r40, rules, verdict, findings);
    if (conditions.insulationClass)
        judgePi(test, *conditions.insulationClass, r40, rules, verdict, findings);

    if (!findings.failed.empty()) {
        verdict.outcome = Outcome::Fail;
        verdict.reasons = std::move(findings.failed);
    } else if (!findings.missing.empty()) {
        verdict.outcome = Outcome::NotJudged;
        verdict.reasons = std::move(findings.missing);
    } else {
        verdict.outcome = Outcome::Pass;
    }
    return verdict;
}

}  // namespace irx::results
