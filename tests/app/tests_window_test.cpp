#include "app/tests_window.h"

#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableView>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/test_curve_view.h"
#include "app/test_list_model.h"
#include "recording/measurement_table.h"
#include "recording/record_date.h"
#include "results/test_finder.h"

namespace irx::app {
namespace {

using Column = TestListModel::Column;

const std::string kOhm = "\xA6\xB8";  // GBK
const std::string kIr1000 = "IR:1000V 40G" + kOhm;
const std::string kIr500 = "IR:500V 20G" + kOhm;
const std::string kIr2500 = "IR:2500V 100G" + kOhm;
constexpr std::int32_t kEight = 8 * 3600 * 1000;

struct Reading {
    int seconds = 0;
    std::string value;
    std::string unit;
};

// The PI test at 1000 V, a reading every 10 s for 10 minutes:
//   0..60 s     200 + 5 t MΩ          R(15 s) is the reading of 10 s (5 s old): 250 MΩ,
//                                     R(30 s) 350 MΩ, R(1 min) 500 MΩ
//   60..260 s   500 + 2 (t - 60) MΩ   up to 900 MΩ
//   260..600 s  900 MΩ                R(10 min) 900 MΩ
// DAR = 500 / 350 = 1.43, the other DAR 500 / 250 = 2.00, PI = 900 / 500 = 1.80. The meter ends
// with its own PI, rounded its own way: 1.79.
std::vector<Reading> piTest() {
    std::vector<Reading> readings;
    for (int t = 0; t <= 600; t += 10) {
        const int megohms = t <= 60 ? 200 + 5 * t : t <= 260 ? 500 + 2 * (t - 60) : 900;
        readings.push_back({t, std::to_string(megohms), "M" + kOhm});
    }
    readings.push_back({605, "1.79", ""});
    return readings;
}

// The short test at 500 V, a reading every 5 s, rising past the range's top (20 GΩ) at 30 s:
// R(15 s) 5.00 GΩ, R(30 s) above 20 GΩ; no R(1 min), so no DAR and no PI.
const std::vector<Reading> kShortTest = {
    {0, "2.00", "G" + kOhm},  {5, "3.00", "G" + kOhm},  {10, "4.00", "G" + kOhm},
    {15, "5.00", "G" + kOhm}, {20, "6.00", "G" + kOhm}, {25, "8.00", "G" + kOhm},
    {30, "0L", ""},           {35, "0L", ""},           {40, "0L", ""},
};

// A table recorded today, as the window gets it live: tests are added reading by reading and
// the window is told after each batch, as the main window tells it.
class TestsWindowTest : public ::testing::Test {
  public:
    void record(const std::vector<Reading>& readings, const std::string& function,
                const std::string& remark, int startSecond, std::size_t count = SIZE_MAX) {
        for (std::size_t i = 0; i < readings.size() && i < count; ++i) {
            const std::int32_t at = kEight + (startSecond + readings[i].seconds) * 1000;
            table.append({.no = static_cast<std::int32_t>(table.size() + 1),
                          .timeMs = at,
                          .value = readings[i].value,
                          .unit = readings[i].unit,
                          .vRange = function,
                          .iRange = remark,
                          .date = day});
        }
    }
    void recordBoth() {
        record(piTest(), kIr1000, "PI", 0);
        record(kShortTest, kIr500, "Timed", 720);
    }
    std::vector<results::TestFigures> tests() const { return results::findTests(table, "."); }
    void tell(bool lastRunning = false) { window.setTests(tests(), lastRunning); }

    QString cell(int row, int column) const {
        return window.list()->model()->index(row, column).data().toString();
    }
    template <typename T>
    T* input(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The readings drawn: the line's points and the overloads' markers, each one reading read.
    std::size_t drawnTestRows() const {
        const TestCurveView* curve = window.curve();
        const auto drawn =
            static_cast<std::size_t>(curve->readings()->count() + curve->overloads()->count());
        EXPECT_EQ(drawn, curve->points().size());
        return drawn;
    }

    std::int32_t day = *recording::recordDay(2026, 12, 14);
    recording::MeasurementTable table;
    TestsWindow window{table, "."};
};

TEST_F(TestsWindowTest, ListsEachTestWithItsFigures) {
    recordBoth();
    tell();
    ASSERT_EQ(window.objectName(), QStringLiteral("TestsWindow"));
    ASSERT_EQ(window.windowTitle(), QStringLiteral("Tests"));
    ASSERT_TRUE(window.isWindow());
    ASSERT_EQ(window.list()->objectName(), QStringLiteral("TestList"));
    ASSERT_EQ(window.list()->model()->rowCount(), 2);

    struct Expected {
        Column column;
        QString pi;
        QString shortTest;
    };
    const std::vector<Expected> expected = {
        {Column::Number, "1", "2"},
        {Column::Start, "2026-12-14 08:00:00", "2026-12-14 08:12:00"},
        {Column::Duration, "10:00", "0:40"},
        {Column::Function, "IR:1000V 40G\u03A9", "IR:500V 20G\u03A9"},
        {Column::Readings, "61", "9"},
        {Column::R15s, "250 M\u03A9", "5.00 G\u03A9"},
        {Column::R30s, "350 M\u03A9", "> 20.0 G\u03A9"},
        {Column::R60s, "500 M\u03A9", ""},
        {Column::R600s, "900 M\u03A9", ""},
        {Column::Dar, "1.43", ""},
        {Column::Pi, "1.80", ""},
        {Column::MeterPi, "1.79", ""},
        {Column::R60sAt40C, "", ""},  // no winding temperature
        {Column::Verdict, "", ""},    // no machine
    };
    for (const Expected& e : expected) {
        const QString header =
            window.list()->model()->headerData(e.column, Qt::Horizontal).toString();
        EXPECT_EQ(cell(0, e.column), e.pi) << header.toStdString();
        EXPECT_EQ(cell(1, e.column), e.shortTest) << header.toStdString();
    }
    // The readings' extremes in the count's tip, and every resistance also in ohms in its cell's.
    const QAbstractItemModel* model = window.list()->model();
    EXPECT_EQ(model->data(model->index(1, Column::Readings), Qt::ToolTipRole).toString(),
              "First 2.00 G\u03A9, last > 20.0 G\u03A9, lowest 2.00 G\u03A9, highest > 20.0 "
              "G\u03A9");
    EXPECT_EQ(model->data(model->index(0, Column::R60s), Qt::ToolTipRole).toString(),
              "500 000 000 \u03A9");
    EXPECT_EQ(model->data(model->index(1, Column::R30s), Qt::ToolTipRole).toString(),
              "> 20 000 000 000 \u03A9");
}

// What the technician enters, and what the PI test (row 0) and the short test (row 1) show then.
// R(1 min) of the PI test is 500 MΩ; at 40 °C it is R40 = R_T × 0.5^((40 − T)/10).
struct ConditionsCase {
    const char* name;
    QString celsius;
    int machine;  // 0 no verdict, 1 form-wound, 2 random-wound, 3 before 1970
    QString ratedKv;
    int insulationClass;  // 0 not given, 1 A, 2 B, 3 F, 4 H
    std::optional<double> windingCelsius;
    QString r40;
    QString piVerdict;
    QString shortVerdict;
};

const QString kShortNoR60s = "not judged: no R(1 min)";
const QString kShortNoPi = "not judged: no R(1 min); no PI: the test is shorter than 10 min";
const QString kNoTemperature = "not judged: no winding temperature";

const std::vector<ConditionsCase> kConditionsCases = {
    // 500 × 0.5^2 = 125 MΩ ≥ 100 MΩ; PI 1.80 < 2.0 for class B, and counts below 5000 MΩ.
    {"form_class_b", "20", 1, "", 2, 20, "125 M\u03A9", "fail: PI below the minimum 2.0",
     kShortNoPi},
    // Class A asks PI ≥ 1.5 only.
    {"form_class_a", "20", 1, "", 1, 20, "125 M\u03A9", "pass", kShortNoPi},
    // 500 × 0.5^3 = 62.5 MΩ < 100 MΩ.
    {"cold_form", "10", 1, "", 0, 10, "62.5 M\u03A9",
     "fail: R(1 min) at 40 \u00B0C below the minimum 100 M\u03A9", kShortNoR60s},
    // A decimal comma: 500 × 0.5^0.95 = 258.8 MΩ ≥ 5 MΩ.
    {"comma_random", "30,5", 2, "", 0, 30.5, "259 M\u03A9", "pass", kShortNoR60s},
    // The old machines' minimum counts the rated voltage: none given, none known.
    {"old_without_kv", "20", 3, "", 0, 20, "125 M\u03A9", "not judged: no rated kV",
     "not judged: no rated kV; no R(1 min)"},
    // 1 MΩ + 6.6 × 1 MΩ = 7.6 MΩ ≤ 125 MΩ.
    {"old_with_kv", "20", 3, "6.6", 0, 20, "125 M\u03A9", "pass", kShortNoR60s},
    // 500 × 0.5^-1 = 1000 MΩ, still below 5000 MΩ: the PI 1.80 fails class H (2.0).
    {"warm_class_h", "50", 1, "", 4, 50, "1.00 G\u03A9", "fail: PI below the minimum 2.0",
     kShortNoPi},
    // 500 × 0.5^-4 = 8000 MΩ > 5000 MΩ: the PI no longer counts.
    {"hot_pi_ignored", "80", 1, "", 2, 80, "8.00 G\u03A9", "pass", kShortNoPi},
    {"no_temperature", "", 1, "", 0, std::nullopt, "", kNoTemperature, kNoTemperature},
    // Refused: no corrected figure rests on it.
    {"not_a_number", "warm", 1, "", 0, std::nullopt, "", kNoTemperature, kNoTemperature},
    {"out_of_range", "400", 1, "", 0, std::nullopt, "", kNoTemperature, kNoTemperature},
    // No machine, no verdict; the corrected figure shows all the same.
    {"no_machine", "20", 0, "", 2, 20, "125 M\u03A9", "", ""},
};

class ConditionsTest : public TestsWindowTest,
                       public ::testing::WithParamInterface<ConditionsCase> {};

// Whether a number field shows that it refused its text: a red frame and a tooltip saying why.
bool showsRefusal(QLineEdit& field) {
    field.resize(120, 28);
    const QImage image = field.grab().toImage();
    const QColor edge = image.pixelColor(1, image.height() / 2);
    const bool red = edge.red() > 150 && edge.green() < 80 && edge.blue() < 80;
    return red && !field.toolTip().isEmpty();
}

TEST_P(ConditionsTest, CorrectFigureAndJudgeAtOnce) {
    const ConditionsCase& c = GetParam();
    recordBoth();
    tell();
    QSignalSpy changed(&window, &TestsWindow::conditionsChanged);

    input<QComboBox>("Machine")->setCurrentIndex(c.machine);
    input<QLineEdit>("RatedKv")->setText(c.ratedKv);
    input<QComboBox>("InsulationClass")->setCurrentIndex(c.insulationClass);
    auto* temperature = input<QLineEdit>("WindingTemperature");
    temperature->setText(c.celsius);

    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(cell(0, Column::R60sAt40C), c.r40);
    EXPECT_EQ(cell(0, Column::Verdict), c.piVerdict);
    EXPECT_EQ(cell(1, Column::Verdict), c.shortVerdict);
    EXPECT_EQ(window.conditions().windingCelsius, c.windingCelsius);
    EXPECT_EQ(window.conditions().machine.has_value(), c.machine != 0);
    EXPECT_EQ(input<QLineEdit>("RatedKv")->isEnabled(), c.machine == 3)
        << "only the rule for old machines counts the rating";
    const bool refused = !c.celsius.isEmpty() && !c.windingCelsius;
    EXPECT_EQ(showsRefusal(*temperature), refused) << temperature->toolTip().toStdString();
    if (!c.piVerdict.isEmpty()) {
        const QString tip =
            window.list()->model()->index(0, Column::Verdict).data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.startsWith(c.piVerdict.section(':', 0, 0))) << tip.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TestsWindow, ConditionsTest, ::testing::ValuesIn(kConditionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestsWindowTest, DarChoiceSwitchesTheRatio) {
    recordBoth();
    tell();
    auto* choice = input<QComboBox>("DarChoice");
    choice->setCurrentIndex(1);
    EXPECT_EQ(window.darRatio(), DarRatio::Over15s);
    EXPECT_EQ(cell(0, Column::Dar), "2.00");  // 500 / 250
    choice->setCurrentIndex(0);
    EXPECT_EQ(cell(0, Column::Dar), "1.43");  // 500 / 350
}

TEST_F(TestsWindowTest, SelectionSurvivesLiveUpdates) {
    // The PI test done, the short one three readings in.
    record(piTest(), kIr1000, "PI", 0);
    record(kShortTest, kIr500, "Timed", 720, 3);
    tell(true);
    ASSERT_EQ(window.selectedTest(), 1u) << "the last test is selected at first";
    EXPECT_EQ(drawnTestRows(), 3u);
    EXPECT_EQ(cell(1, Column::Duration), "0:10 running");
    EXPECT_TRUE(window.list()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().italic());

    window.selectTest(0);
    EXPECT_EQ(drawnTestRows(), 61u);

    // The short test ends and a third one starts: the rows change in place.
    QSignalSpy reset(window.listModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(window.listModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(window.listModel(), &QAbstractItemModel::dataChanged);
    table.clear();
    recordBoth();
    record(kShortTest, kIr2500, "Timed", 900, 2);
    tell(true);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    ASSERT_EQ(changed.count(), 1) << "the PI test did not change";
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
    EXPECT_EQ(window.selectedTest(), 0u);
    EXPECT_EQ(drawnTestRows(), 61u);
    EXPECT_EQ(cell(1, Column::Duration), "0:40") << "no longer running";
    EXPECT_EQ(cell(2, Column::Duration), "0:05 running");

    // The running test drawn grows with each update: on the same axes (2 to 8 GΩ), then past
    // them (the overloads at 100 GΩ).
    window.selectTest(2);
    EXPECT_EQ(drawnTestRows(), 2u);
    const double top = window.curve()->ohmAxis()->max();
    const auto from = [](std::size_t first, std::size_t end) {
        return std::vector<Reading>(kShortTest.begin() + first, kShortTest.begin() + end);
    };
    record(from(2, 6), kIr2500, "Timed", 900);
    tell(true);
    EXPECT_EQ(window.curve()->ohmAxis()->max(), top);
    EXPECT_EQ(drawnTestRows(), 6u);
    record(from(6, kShortTest.size()), kIr2500, "Timed", 900);
    tell(true);
    EXPECT_EQ(window.selectedTest(), 2u);
    EXPECT_EQ(drawnTestRows(), kShortTest.size());
    EXPECT_EQ(window.curve()->overloads()->count(), 3);

    // The recording stops: the last test is no longer running, though its figures stay.
    changed.clear();
    tell(false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(cell(2, Column::Duration), "0:40");

    // A table loaded anew with fewer tests: the selected one is gone, the last one is selected.
    table.clear();
    record(piTest(), kIr1000, "PI", 0);
    tell(false);
    EXPECT_EQ(window.selectedTest(), 0u);
    EXPECT_EQ(drawnTestRows(), 61u);
    EXPECT_EQ(cell(0, Column::Duration), "10:00");

    table.clear();
    tell(false);
    EXPECT_EQ(window.selectedTest(), std::nullopt);
    EXPECT_EQ(drawnTestRows(), 0u);
    EXPECT_EQ(window.curve()->readings()->count(), 0);
}

TEST_F(TestsWindowTest, CurveOfTheSelectedTestOnLogAxes) {
    recordBoth();
    tell();
    TestCurveView* curve = window.curve();
    ASSERT_EQ(curve->objectName(), QStringLiteral("TestCurve"));
    ASSERT_EQ(window.selectedTest(), 1u);

    // The short test: the readings as a line, the overloads at the range's top. The first
    // reading (0 s) lies at the time axis' left edge, 1 s.
    const QList<QPointF> readings = {{1, 2e9},  {5, 3e9},  {10, 4e9},
                                     {15, 5e9}, {20, 6e9}, {25, 8e9}};
    EXPECT_EQ(curve->readings()->points(), readings);
    const QList<QPointF> overloads = {{30, 20e9}, {35, 20e9}, {40, 20e9}};
    EXPECT_EQ(curve->overloads()->points(), overloads);
    EXPECT_EQ(curve->overloads()->markerShape(), QScatterSeries::MarkerShapeTriangle);

    QLogValueAxis* time = curve->timeAxis();
    QLogValueAxis* ohms = curve->ohmAxis();
    EXPECT_EQ(time->base(), 10);
    EXPECT_GT(time->min(), 0.5);
    EXPECT_LT(time->min(), 1) << "the points at 1 s show whole";
    EXPECT_GE(time->max(), 600);
    EXPECT_EQ(ohms->base(), 10);
    EXPECT_EQ(ohms->min(), 1e9);
    EXPECT_EQ(ohms->max(), 1e11) << "room above the overloads";
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{curve->readings(), curve->overloads()}) {
        EXPECT_TRUE(series->attachedAxes().contains(time));
        EXPECT_TRUE(series->attachedAxes().contains(ohms));
    }
    EXPECT_EQ(curve->ohmLabels()->categoriesLabels(),
              QStringList({"1G\u03A9", "2G\u03A9", "5G\u03A9", "10G\u03A9", "20G\u03A9",
                           "50G\u03A9", "100G\u03A9"}));

    // The marks lie where the seconds lie on the time axis.
    QCategoryAxis* marks = curve->markLabels();
    EXPECT_EQ(marks->categoriesLabels(), QStringList({"15 s", "30 s", "1 min", "10 min"}));
    const std::vector<double> seconds = {15, 30, 60, 600};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(marks->endValue(marks->categoriesLabels().at(i)), std::log10(seconds[i]));
    }
    EXPECT_DOUBLE_EQ(marks->min(), std::log10(time->min()));
    EXPECT_DOUBLE_EQ(marks->max(), std::log10(time->max()));

    // The PI test: 61 readings from 200 MΩ to 900 MΩ over ten minutes, on one decade.
    window.selectTest(0);
    EXPECT_EQ(curve->readings()->count(), 61);
    EXPECT_EQ(curve->readings()->at(0), QPointF(1, 200e6));
    EXPECT_EQ(curve->readings()->at(60), QPointF(600, 900e6));
    EXPECT_EQ(curve->overloads()->count(), 0);
    EXPECT_EQ(ohms->min(), 1e8);
    EXPECT_EQ(ohms->max(), 1e9);
    EXPECT_EQ(curve->ohmLabels()->categoriesLabels(),
              QStringList({"100M\u03A9", "200M\u03A9", "500M\u03A9", "1G\u03A9"}));
    EXPECT_GT(time->max(), 600) << "the 10-minute mark is inside the plot";
    EXPECT_DOUBLE_EQ(marks->max(), std::log10(time->max()));
}

// Thousands of tests: an update that changes the running test touches its row alone, and a
// test whose rows are not in the table (yet) draws nothing rather than failing.
TEST_F(TestsWindowTest, ManyTestsUpdateOnlyTheRowThatChanged) {
    std::vector<results::TestFigures> many(3000);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i].firstRow = i * 10;
        many[i].rowCount = 10;
        many[i].function = kIr500;
        many[i].readings = 10;
        many[i].durationMs = 9000;
    }
    window.setTests(many, true);
    ASSERT_EQ(window.selectedTest(), 2999u);
    EXPECT_EQ(drawnTestRows(), 0u);

    QSignalSpy changed(window.listModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(window.listModel(), &QAbstractItemModel::rowsInserted);
    many.back().readings = 11;
    many.back().durationMs = 10'000;
    window.setTests(many, true);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2999);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2999);
    EXPECT_EQ(cell(2999, Column::Readings), "11");

    window.setTests(many, true);
    EXPECT_EQ(changed.count(), 1) << "nothing changed";
}

}  // namespace
}  // namespace irx::app
