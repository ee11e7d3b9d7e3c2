#include "report/results_page.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "results/result_texts.h"
#include "results/temperature_correction.h"
#include "results/test_finder.h"
#include "results/verdict_rules.h"
#include "text/gbk.h"

namespace irx::report {
namespace {

constexpr std::string_view kDegreesC =
    "\xC2\xB0"
    "C";
// Where the meter showed no PI of its own.
constexpr std::string_view kNoMeterPi = "\xE2\x80\x94";  // U+2014

// A column of the results: its title and its test's text share a line of the band and a left
// edge (from the band's corner). In the order of a test's texts. The lines share one grid of
// columns so that the eye runs down it; a long text (the start, the function) takes two.
struct ResultColumn {
    std::string_view title;
    std::size_t line;
    double leftMm;
};
// The grid: a resistance column holds "over the range", a ratio column "unknown", the PI's
// column the mode "Continuous" above it.
constexpr std::array<double, 7> kGridLeftsMm = {kResultsIndentMm, 47.17,  73.17, 99.17,
                                                125.17,           145.17, 166.17};
constexpr double gridLeftMm(std::size_t column) {
    return kGridLeftsMm[column];
}
constexpr std::array<ResultColumn, 15> kResultColumns{{
    // What was tested.
    {"Test", 0, kResultsLeftMm},
    {"Start", 0, gridLeftMm(0)},
    {"Duration", 0, gridLeftMm(2)},
    {"Function", 0, gridLeftMm(3)},
    {"Mode", 0, gridLeftMm(5)},
    {"Readings", 0, gridLeftMm(6)},
    // Its figures.
    {"R(15 s)", 1, gridLeftMm(0)},
    {"R(30 s)", 1, gridLeftMm(1)},
    {"R(1 min)", 1, gridLeftMm(2)},
    {"R(10 min)", 1, gridLeftMm(3)},
    {"DAR", 1, gridLeftMm(4)},
    {"PI", 1, gridLeftMm(5)},
    {"Meter's PI", 1, gridLeftMm(6)},
    // The judgement, only with conditions; the reasons follow a line each.
    {"R(1 min) at 40 \xC2\xB0"
     "C",
     2, gridLeftMm(0)},
    {"Verdict", 2, gridLeftMm(2)},
}};
// The widest text of the last column, "Meter's PI" in bold, stays inside the band.
static_assert(gridLeftMm(6) + 20 < kBandWidthMm);
constexpr std::size_t kColumnsWithoutConditions = 13;
constexpr std::size_t kLinesWithoutConditions = 2;
constexpr std::size_t kLinesWithConditions = 3;

// What a verdict lacks when no machine was given: judge() gives none then.
constexpr std::string_view kNoMachineText = "no machine";

PlacedText lineText(TextStyle style, double bandTopMm, double leftMm, std::size_t line,
                    std::string content) {
    return {style, kMarginMm + leftMm,
            bandTopMm + static_cast<double>(line) * kResultsLineMm + kResultsTextTopMm,
            std::move(content)};
}

// "Winding at 20 °C, form-wound machine, rated 6.6 kV, class F; minimums of IEEE Std 43-2013".
// What blocks every verdict is named when missing; the rating and the class only when given.
std::string conditionsText(const results::Conditions& conditions) {
    std::string text = conditions.windingCelsius
                           ? "Winding at " + results::numberText(*conditions.windingCelsius) + " " +
                                 std::string(kDegreesC)
                           : std::string("No winding temperature");
    text += ", ";
    text += conditions.machine ? results::machineText(*conditions.machine) : kNoMachineText;
    if (conditions.ratedKv)
        text += ", rated " + results::numberText(*conditions.ratedKv) + " kV";
    if (conditions.insulationClass) {
        text += ", class ";
        text += results::insulationClassText(*conditions.insulationClass);
    }
    text += "; minimums of ";
    text += results::ieee43Rules().name;
    return text;
}

std::size_t reasonLines(const std::optional<results::Verdict>& verdict) {
    return verdict ? verdict->reasons.size() : 1;
}

// The texts of a test in column order, then its reasons.
std::vector<std::string> testTexts(std::size_t number, const results::TestFigures& test,
                                   const std::optional<results::Conditions>& conditions,
                                   const std::optional<results::Verdict>& verdict) {
    std::vector<std::string> texts = {
        std::to_string(number),
        results::startText(test),
        results::durationText(test.durationMs),
        text::gbkToUtf8(test.function),
        std::string(results::modeText(test.mode)),
        std::to_string(test.readings),
        results::resistanceText(test.r15s),
        results::resistanceText(test.r30s),
        results::resistanceText(test.r60s),
        results::resistanceText(test.r600s),
        results::ratioText(results::dar(test)),
        results::ratioText(results::polarizationIndex(test)),
        test.meterPi ? results::ratioText(results::Ratio{*test.meterPi, results::Bound::Exact})
                     : std::string(kNoMeterPi),
    };
    if (!conditions)
        return texts;
    texts.push_back(results::resistanceText(results::r60sAt40C(test, conditions->windingCelsius)));
    if (!verdict) {
        texts.emplace_back(results::outcomeText(results::Outcome::NotJudged));
        texts.emplace_back(kNoMachineText);
        return texts;
    }
    texts.emplace_back(results::outcomeText(verdict->outcome));
    for (const results::Reason reason : verdict->reasons)
        texts.push_back(results::reasonText(reason, *verdict));
    return texts;
}

double headingHeightMm(bool withConditions) {
    return kColumnHeaderHeightMm + (withConditions ? kResultsLineMm + kResultsGapMm : 0);
}

double titlesHeightMm(bool withConditions) {
    const std::size_t lines = withConditions ? kLinesWithConditions : kLinesWithoutConditions;
    return static_cast<double>(lines) * kResultsLineMm + kResultsGapMm;
}

}  // namespace

ResultsPages::ResultsPages(const recording::MeasurementTable& table, std::size_t recordCount,
                           ResultsSettings settings)
    : conditions_(settings.conditions) {
    results::TestFinder finder(settings.decimalSep);
    const std::size_t rows = std::min(recordCount, table.size());
    for (std::size_t row = 0; row < rows; ++row)
        finder.add(table.at(row), row);
    finder.close();
    for (results::TestFigures& figures : std::move(finder).takeTests()) {
        std::optional<results::Verdict> verdict;
        if (conditions_)
            verdict = results::judge(figures, *conditions_);
        tests_.push_back({std::move(figures), std::move(verdict)});
    }

    // Whole tests a page, as many as fit above the footer.
    const double firstTop = kColumnHeaderTopMm + headingHeightMm(conditions_.has_value()) +
                            titlesHeightMm(conditions_.has_value());
    double top = firstTop;
    for (std::size_t index = 0; index < tests_.size(); ++index) {
        const double height = testHeightMm(tests_[index]);
        if (pageStarts_.empty() || (top > firstTop && top + height > kPageFooterTopMm)) {
            pageStarts_.push_back(index);
            top = firstTop;
        }
        top += height;
    }
}

double ResultsPages::testHeightMm(const Test& test) const {
    std::size_t lines = kLinesWithoutConditions;
    if (conditions_)
        lines = kLinesWithConditions + reasonLines(test.verdict);
    return static_cast<double>(lines) * kResultsLineMm + kResultsGapMm;
}

std::vector<PlacedBand> ResultsPages::bands(std::size_t index) const {
    if (index >= pageCount()) {
        throw std::out_of_range("results page " + std::to_string(index + 1) + " of " +
                                std::to_string(pageCount()));
    }
    const bool withConditions = conditions_.has_value();
    std::vector<PlacedBand> bands;

    PlacedBand heading{
        BandKind::ResultsHeading, kColumnHeaderTopMm, headingHeightMm(withConditions), {}};
    heading.texts.push_back({TextStyle::Heading, kMarginMm + kResultsLeftMm,
                             heading.topMm + kResultsHeadingTopMm,
                             std::string(kResultsHeadingText)});
    if (withConditions) {
        heading.texts.push_back(lineText(TextStyle::Field, heading.topMm + kColumnHeaderHeightMm,
                                         kResultsLeftMm, 0, conditionsText(*conditions_)));
    }
    const double titlesTop = heading.topMm + heading.heightMm;
    bands.push_back(std::move(heading));

    PlacedBand titles{BandKind::ResultsColumnHeader, titlesTop, titlesHeightMm(withConditions), {}};
    const std::size_t columns = withConditions ? kResultColumns.size() : kColumnsWithoutConditions;
    for (std::size_t column = 0; column < columns; ++column) {
        const ResultColumn& place = kResultColumns[column];
        titles.texts.push_back(lineText(TextStyle::ResultsTitle, titles.topMm, place.leftMm,
                                        place.line, std::string(place.title)));
    }
    double top = titles.topMm + titles.heightMm;
    bands.push_back(std::move(titles));

    const std::size_t end = index + 1 < pageCount() ? pageStarts_[index + 1] : tests_.size();
    for (std::size_t number = pageStarts_[index]; number < end; ++number) {
        const Test& test = tests_[number];
        PlacedBand band{BandKind::TestResult, top, testHeightMm(test), {}};
        std::vector<std::string> texts =
            testTexts(number + 1, test.figures, conditions_, test.verdict);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Past the columns, the reasons: a line each under the judgement.
            const bool reason = i >= kResultColumns.size();
            const std::size_t line = reason ? kLinesWithConditions + (i - kResultColumns.size())
                                            : kResultColumns[i].line;
            const double left = reason ? kResultsIndentMm : kResultColumns[i].leftMm;
            band.texts.push_back(lineText(TextStyle::Field, top, left, line, std::move(texts[i])));
        }
        top += band.heightMm;
        bands.push_back(std::move(band));
    }
    return bands;
}

}  // namespace irx::report
