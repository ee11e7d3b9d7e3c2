// The test results pages after the records' pages, and what the exports make of them.
#include "report/results_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "recording/record_date.h"
#include "report/data_report.h"
#include "report/report_exports.h"
#include "report_test_support.h"

namespace irx::report {
namespace {

using test::hms;
using test::kOhmGbk;

// The literal is split because C is a hex digit: written in one piece, the escape \xB0 would
// swallow it.
const std::string kDegreesC =
    "\xC2\xB0"
    "C";

// `count` voltage readings: no insulation test among them.
void appendVoltages(recording::MeasurementTable& table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // The number follows from the table's size, so the helper can extend a table that already
        // has rows. The time follows from the number: record 1 is at 07:00:01, record 40 at
        // 07:00:40.
        const auto no = static_cast<std::int32_t>(table.size() + 1);
        // Each record is dated, which is why the results print the day along with the start time.
        table.append({no, hms(7, 0, 0) + no * 1000, "230.1", "V", "ACV  600V", "Continuous",
                      *recording::recordDay(2026, 12, 14)});
    }
}

// 40 voltage readings (the records take two pages), then a PI test worked out by hand:
//   readings at   0    15    30    45    60   120  180  240  300  360  420  480  540  600 s
//   in GΩ       1.00  1.20  1.40  1.50  1.60  2.0  2.4  2.8  3.0  3.2  3.4  3.6  3.8  4.00
// and the meter's own PI, 2.4, a second later.
//   R(15 s) 1.20 GΩ, R(30 s) 1.40 GΩ, R(1 min) 1.60 GΩ, R(10 min) 4.00 GΩ, 14 readings, 10:00;
//   DAR = 1.60 / 1.40 = 1.1428... -> "1.14"; PI = 4.00 / 1.60 = 2.5 -> "2.50".
// At a winding of 20 °C, R(1 min) at 40 °C = 1.60 GΩ x 0.5^((40 - 20) / 10) = 400 MΩ; at
// -10 °C, x 0.5^5 = 50.0 MΩ, below the 100 MΩ of a form-wound machine.
recording::MeasurementTable piTable() {
    recording::MeasurementTable table;
    appendVoltages(table, 40);
    const std::int32_t day = *recording::recordDay(2026, 12, 14);
    const std::string function = "IR:1000V 40G" + kOhmGbk;
    // Seconds from the start of the test and the value in GΩ. The points at 15, 30, 60 and 600 s
    // supply the four resistances the report prints; the others fill the curve between them.
    const std::pair<int, const char*> readings[] = {
        {0, "1.00"},   {15, "1.20"},  {30, "1.40"},  {45, "1.50"},  {60, "1.60"},
        {120, "2.00"}, {180, "2.40"}, {240, "2.80"}, {300, "3.00"}, {360, "3.20"},
        {420, "3.40"}, {480, "3.60"}, {540, "3.80"}, {600, "4.00"},
    };
    // Holds the last number used, 40, so the readings take 41 to 54 and the meter's PI takes 55.
    auto no = static_cast<std::int32_t>(table.size());
    for (const auto& [seconds, value] : readings)
        table.append({++no, hms(8, 0, seconds), value, "G" + kOhmGbk, function, "PI", day});
    // A plain number without a unit in PI mode is the meter's own PI, not a resistance. It
    // therefore fills the last column as 2.40 and stays out of the count of 14 readings.
    table.append({++no, hms(8, 10, 1), "2.4", "", function, "PI", day});
    return table;
}

// Conditions field by field: results::Conditions has no initializers of its own to leave out.
results::Conditions winding(
    std::optional<double> celsius, std::optional<results::Machine> machine = std::nullopt,
    std::optional<double> ratedKv = std::nullopt,
    std::optional<results::InsulationClass> insulationClass = std::nullopt) {
    // Whatever the caller leaves out is set to nullopt here, so a test states only the conditions
    // it is about.
    results::Conditions conditions;
    conditions.windingCelsius = celsius;
    conditions.machine = machine;
    conditions.ratedKv = ratedKv;
    conditions.insulationClass = insulationClass;
    return conditions;
}

// Settings that ask for results pages, with a point as the decimal separator; without conditions
// the results carry no verdict. The page count of 1 is only a filler that reportOf replaces.
DataReportSettings withResults(std::optional<results::Conditions> conditions = std::nullopt) {
    DataReportSettings settings = test::fixedSettings(1);
    settings.results = ResultsSettings{".", std::move(conditions)};
    return settings;
}

// Takes the settings by value because it overwrites their page count with the one that suits the
// table. That count covers the records alone; the report itself adds the results pages, as the
// page counts in the tests below show.
DataReport reportOf(const recording::MeasurementTable& table, DataReportSettings settings) {
    settings.allPages = dataReportPages(table.size());
    return DataReport(table, table.size(), std::move(settings));
}

// Runs one of the export functions into memory and returns what it wrote. A failed export is
// recorded by EXPECT_TRUE but does not stop the test, so the caller still gets the text collected
// up to then.
template <typename Write>
std::string exported(const DataReport& report, Write write) {
    files::StringSink sink;
    EXPECT_TRUE(write(report, sink, PageProgress{}));
    return sink.text();
}

// The texts of a band in the order they were placed, without positions or styles, so that a test
// can compare a whole row with a plain list.
std::vector<std::string> textsOf(const PlacedBand& band) {
    std::vector<std::string> texts;
    for (const PlacedText& text : band.texts)
        texts.push_back(text.text);
    return texts;
}

// The pointers lead into page.bands, so the page must outlive the result. Callers keep the page in
// a local variable; the temporary returned by report.page(2) would leave them dangling.
std::vector<const PlacedBand*> bandsOf(const ReportPage& page, BandKind kind) {
    std::vector<const PlacedBand*> bands;
    for (const PlacedBand& band : page.bands) {
        if (band.kind == kind)
            bands.push_back(&band);
    }
    return bands;
}

// Asking for results must change nothing when the table holds no insulation test: no empty
// heading, no further page and no difference in the text, CSV or HTML export.
TEST(ResultsPages, ATableWithoutTestsGivesTheReportOfItsRecordsAlone) {
    // With 0 the voltage measured on the insulation function is the only record; with 40 it comes
    // after ordinary voltage readings.
    for (const std::size_t voltages : {0, 40}) {
        recording::MeasurementTable table;
        appendVoltages(table, voltages);
        // An insulation function that gives no resistance (the test voltage) starts no test.
        table.append({1, hms(9, 0, 0), "1002", "V", "IR:1000V 40G" + kOhmGbk, "Timed"});
        SCOPED_TRACE(std::to_string(table.size()) + " records");
        const DataReport plain = reportOf(table, test::fixedSettings(1));
        // Conditions are given on purpose: a known winding must not bring out a results page
        // either when there is no test to judge.
        const DataReport withTests = reportOf(table, withResults(winding(20.0)));
        EXPECT_EQ(withTests.testCount(), 0u);
        EXPECT_EQ(withTests.pageCount(), plain.pageCount());
        EXPECT_EQ(exported(withTests, writeReportText), exported(plain, writeReportText));
        EXPECT_EQ(exported(withTests, writeReportCsv), exported(plain, writeReportCsv));
        EXPECT_EQ(exported(withTests, writeReportHtml), exported(plain, writeReportHtml));
    }
}

// Follows one test with known figures through the laid-out page and all three exports.
TEST(ResultsPages, AHandWorkedPiTestFollowsTheRecordsOnAPageOfItsOwn) {
    const recording::MeasurementTable table = piTable();
    const DataReport report = reportOf(table, withResults());
    // Both counts are asserted, not just expected, because page(2) below needs the third page to
    // exist.
    ASSERT_EQ(report.recordPageCount(), 2u);
    ASSERT_EQ(report.pageCount(), 3u);
    EXPECT_EQ(report.testCount(), 1u);

    // The index counts from 0 while the footer counts from 1, so page(2) prints as page 3 of 3.
    const ReportPage page = report.page(2);
    EXPECT_TRUE(page.holdsResults());
    EXPECT_FALSE(report.page(1).holdsResults());
    EXPECT_EQ(page.bands.front().kind, BandKind::PageHeader);
    EXPECT_EQ(textsOf(page.bands.back()), (std::vector<std::string>{"The Page", "3", "Of", "3"}));

    const std::string text = exported(report, writeReportText);
    // Form feeds divide the pages in the text export, so the last one opens the results page. If
    // there were none, rfind would give npos and substr would throw.
    const std::string results = text.substr(text.rfind('\f'));
    // A test takes two printed lines: what was measured, then the figures. The columns are padded
    // with blanks, hence " +" between them, while the anchoring newlines make sure nothing else
    // stands on either line.
    const std::regex test(
        "\n +1 +2026-12-14 08:00:00 +10:00 +IR:1000V 40G\xCE\xA9 +PI +14\n"
        " +1\\.20 G\xCE\xA9 +1\\.40 G\xCE\xA9 +1\\.60 G\xCE\xA9 +4\\.00 G\xCE\xA9"
        " +1\\.14 +2\\.50 +2\\.40\n");
    EXPECT_TRUE(std::regex_search(results, test)) << results;
    EXPECT_NE(results.find("Test results\n"), std::string::npos) << results;
    EXPECT_NE(results.find("Recorded 2026-12-14"), std::string::npos) << "the same page header";

    const std::string csv = exported(report, writeReportCsv);
    // In the CSV the two printed lines become one row of 13 columns. Titles, row and footer are
    // searched for as one piece, so a line between them or a column out of place fails the test.
    EXPECT_NE(csv.find("\nTest,Start,Duration,Function,Mode,Readings,R(15 s),R(30 s),R(1 min),"
                       "R(10 min),DAR,PI,Meter's PI\n"
                       "1,2026-12-14 08:00:00,10:00,IR:1000V 40G\xCE\xA9,PI,14,1.20 G\xCE\xA9,"
                       "1.40 G\xCE\xA9,1.60 G\xCE\xA9,4.00 G\xCE\xA9,1.14,2.50,2.40\n"
                       "The Page,3,Of,3\n"),
              std::string::npos)
        << csv;

    const std::string html = exported(report, writeReportHtml);
    EXPECT_NE(html.find(".heading { font-family:"), std::string::npos);
    EXPECT_NE(html.find(">Test results</div>"), std::string::npos);
    EXPECT_NE(html.find(">R(1 min)</div>"), std::string::npos);
    EXPECT_NE(html.find(">4.00 G\xCE\xA9</div>"), std::string::npos);
}

// The judgement needs the winding: the corrected figure and the verdict come with conditions,
// the verdict's reasons a line each, a machine's absence said as a reason of its own.
TEST(ResultsPages, AVerdictOnlyWithConditions) {
    // The same table serves every case; only the conditions change, so the differences below come
    // from them alone.
    const recording::MeasurementTable table = piTable();
    using results::InsulationClass;
    using results::Machine;
    struct Case {
        const char* what;
        // nullopt asks for results without any judgement, which is not the same as conditions
        // whose machine is missing: those still give a corrected figure.
        std::optional<results::Conditions> conditions;
        std::vector<std::string> judgement;  // the texts after the figures
        const char* conditionsLine;          // nullptr: none
    };
    // The warm pass compares 400 MΩ with the 100 MΩ minimum. The cold fail works out as 1600 / 2^5
    // = 50 MΩ and names its reason. The last case gets the same 400 MΩ as the warm pass, since the
    // correction needs only the temperature, but has no machine to pick a minimum by. The degree
    // sign is split from the C for the same reason as in kDegreesC.
    const Case cases[] = {
        {"no conditions", std::nullopt, {}, nullptr},
        {"a warm pass",
         winding(20.0, Machine::Form, std::nullopt, InsulationClass::F),
         {"400 M\xCE\xA9", "pass"},
         "Winding at 20 \xC2\xB0"
         "C, form-wound machine, class F; minimums of IEEE Std 43-2013"},
        {"a cold fail",
         winding(-10.0, Machine::Form, 6.6, InsulationClass::F),
         {"50.0 M\xCE\xA9", "fail",
          "R(1 min) at 40 \xC2\xB0"
          "C below the minimum 100 M\xCE\xA9"},
         "Winding at -10 \xC2\xB0"
         "C, form-wound machine, rated 6.6 kV, class F; minimums of IEEE Std 43-2013"},
        {"no machine",
         winding(20.0),
         {"400 M\xCE\xA9", "not judged", "no machine"},
         "Winding at 20 \xC2\xB0"
         "C, no machine; minimums of IEEE Std 43-2013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataReport report = reportOf(table, withResults(c.conditions));
        ASSERT_EQ(report.pageCount(), 3u);
        const ReportPage page = report.page(2);

        // There is one heading band: the title, followed by the conditions line only when there
        // are conditions.
        const auto heading = bandsOf(page, BandKind::ResultsHeading);
        ASSERT_EQ(heading.size(), 1u);
        std::vector<std::string> headingTexts = {"Test results"};
        if (c.conditionsLine)
            headingTexts.emplace_back(c.conditionsLine);
        EXPECT_EQ(textsOf(*heading[0]), headingTexts);

        const auto titles = bandsOf(page, BandKind::ResultsColumnHeader);
        ASSERT_EQ(titles.size(), 1u);
        const std::vector<std::string> titleTexts = textsOf(*titles[0]);
        // Whether conditions were given decides it, not the outcome: "not judged" still stands in
        // a verdict column.
        const bool judged = c.conditions.has_value();
        EXPECT_EQ(titleTexts.back(), judged ? "Verdict" : "Meter's PI");

        const auto tests = bandsOf(page, BandKind::TestResult);
        ASSERT_EQ(tests.size(), 1u);
        const std::vector<std::string> texts = textsOf(*tests[0]);
        // The first 13 texts are the six of the upper line and the seven figures from R(15 s) to
        // the meter's PI. The assertion keeps begin() + 13 below from running past the end.
        ASSERT_GE(texts.size(), 13u);
        // Without conditions nothing may follow the figures, so the range is empty and equals the
        // empty list.
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 13, texts.end()), c.judgement);

        const std::string text = exported(report, writeReportText);
        // Comparing two booleans checks both directions: the word must appear when judged and must
        // be absent when not.
        EXPECT_EQ(text.find("Verdict") != std::string::npos, judged);
        EXPECT_EQ(text.find("at 40 " + kDegreesC) != std::string::npos, judged);
    }
}

// Twenty short tests between voltage readings: the records fill two pages, the tests two more,
// and every footer counts all four.
TEST(ResultsPages, ManyTestsFlowOntoFurtherPagesAndEveryFooterCountsThem) {
    recording::MeasurementTable table;
    const std::string function = "IR:500V 20G" + kOhmGbk;
    for (int test = 0; test < 20; ++test) {
        // The size before the three appends, so the numbers run on without a gap from 1 to 60.
        const auto no = static_cast<std::int32_t>(table.size());
        table.append({no + 1, hms(9, test, 0), "5.0", "M" + kOhmGbk, function, "Timed"});
        table.append({no + 2, hms(9, test, 1), "5.5", "M" + kOhmGbk, function, "Timed"});
        // The voltage reading ends the insulation test; it separates this test from the next one,
        // which has the same function and mode.
        table.append({no + 3, hms(9, test, 2), "230.1", "V", "ACV  600V", "Continuous"});
    }
    const DataReport report = reportOf(table, withResults());
    EXPECT_EQ(report.testCount(), 20u);
    ASSERT_EQ(report.recordPageCount(), 2u);
    ASSERT_EQ(report.pageCount(), 4u);

    // Gathers the test numbers over all the results pages and is compared only after the loop, so
    // a test lost or repeated at a page break shows up.
    std::vector<std::string> numbers;
    for (std::size_t index = 0; index < report.pageCount(); ++index) {
        SCOPED_TRACE("page " + std::to_string(index + 1));
        const ReportPage page = report.page(index);
        EXPECT_EQ(page.number, index + 1);
        EXPECT_EQ(textsOf(page.bands.back()),
                  (std::vector<std::string>{"The Page", std::to_string(index + 1), "Of", "4"}));
        // Indexes 0 and 1 are the records' pages, which have the new total in their footers but no
        // results.
        if (index < 2) {
            EXPECT_FALSE(page.holdsResults());
            continue;
        }
        // Every results page has its furniture, and its bands stack without overlapping
        // down to the footer.
        ASSERT_GE(page.bands.size(), 5u);
        // The title and column titles are repeated on each results page, so a page can be read
        // without the one before it.
        EXPECT_EQ(page.bands[0].kind, BandKind::PageHeader);
        EXPECT_EQ(page.bands[1].kind, BandKind::ResultsHeading);
        EXPECT_EQ(page.bands[2].kind, BandKind::ResultsColumnHeader);
        EXPECT_EQ(page.bands.back().kind, BandKind::PageFooter);
        for (std::size_t band = 1; band < page.bands.size(); ++band) {
            const PlacedBand& above = page.bands[band - 1];
            // The tolerance takes up rounding in the sum; touching bands are allowed, overlapping
            // ones are not.
            EXPECT_LE(above.topMm + above.heightMm, page.bands[band].topMm + 1e-9) << band;
        }
        const auto tests = bandsOf(page, BandKind::TestResult);
        EXPECT_GE(tests.size(), 2u) << "the tests are shared out, not all on one page";
        for (const PlacedBand* test : tests) {
            // The first text of a test's band is its number in the report.
            numbers.push_back(test->texts.front().text);
            // Checks the single texts as well as the bands: each must begin more than 4.5 mm above
            // the footer, so that a test's last line does not run into it.
            for (const PlacedText& text : test->texts)
                EXPECT_LT(text.topMm + 4.5, kPageFooterTopMm) << text.text;
        }
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 20; ++n)
        expected.push_back(std::to_string(n));
    EXPECT_EQ(numbers, expected) << "each test once, in table order";

    const std::string csv = exported(report, writeReportCsv);
    EXPECT_NE(csv.find("\nThe Page,4,Of,4\n"), std::string::npos);
    // The records alone make two pages, so "Of,2" would mean that a footer still had the count
    // without results.
    EXPECT_EQ(csv.find("Of,2"), std::string::npos);
    const std::string text = exported(report, writeReportText);
    // Four pages have three breaks between them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
}

// The records' pages are laid out as without results; only the count in their footers grows.
TEST(ResultsPages, TheRecordsPagesStayAsTheyWere) {
    const recording::MeasurementTable table = piTable();
    const DataReport plain = reportOf(table, test::fixedSettings(1));
    const DataReport withTests =
        reportOf(table, withResults(winding(20.0, results::Machine::Form)));
    ASSERT_EQ(plain.pageCount(), 2u);
    ASSERT_EQ(withTests.pageCount(), 3u);
    for (std::size_t index = 0; index < plain.pageCount(); ++index) {
        SCOPED_TRACE("page " + std::to_string(index + 1));
        const ReportPage before = plain.page(index);
        // A copy that may be changed: the footer's total is checked first and then set back to 2,
        // after which the whole page can be compared without an exception for it.
        ReportPage after = withTests.page(index);
        ASSERT_EQ(after.bands.back().kind, BandKind::PageFooter);
        EXPECT_EQ(after.bands.back().texts.back().text, "3");
        after.bands.back().texts.back().text = "2";
        // Sizes are asserted before the loops that index both lists, here for the bands and below
        // for their texts.
        ASSERT_EQ(after.bands.size(), before.bands.size());
        for (std::size_t band = 0; band < before.bands.size(); ++band) {
            const PlacedBand& a = after.bands[band];
            const PlacedBand& b = before.bands[band];
            EXPECT_EQ(a.kind, b.kind);
            // Positions are compared exactly, with no tolerance, because adding results must not
            // shift a records page at all.
            EXPECT_EQ(a.topMm, b.topMm);
            EXPECT_EQ(a.heightMm, b.heightMm);
            ASSERT_EQ(a.texts.size(), b.texts.size());
            for (std::size_t i = 0; i < a.texts.size(); ++i) {
                EXPECT_EQ(a.texts[i].style, b.texts[i].style);
                EXPECT_EQ(a.texts[i].leftMm, b.texts[i].leftMm);
                EXPECT_EQ(a.texts[i].topMm, b.texts[i].topMm);
                EXPECT_EQ(a.texts[i].text, b.texts[i].text);
                EXPECT_EQ(a.texts[i].boxWidthMm, b.texts[i].boxWidthMm);
            }
        }
    }
    // The exports' records part too, byte for byte but for that count.
    std::string csv = exported(plain, writeReportCsv);
    // Turns "The Page,1,Of,2" into "The Page,1,Of,3", and page 2 likewise. The length
    // footer.size() + 1 covers the old digit; if a footer were not found, replace would throw and
    // the test would fail.
    for (const char* page : {"1", "2"}) {
        const std::string footer = std::string("The Page,") + page + ",Of,";
        csv.replace(csv.find(footer + "2"), footer.size() + 1, footer + "3");
    }
    // A prefix is enough here: what follows it is the results page, which the plain report does
    // not have.
    EXPECT_TRUE(exported(withTests, writeReportCsv).starts_with(csv));
}

}  // namespace
}  // namespace irx::report
