// The lines of the window's chart: where they break, the overload markers and the top label in
// view, and a table whose numbers start again.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include "chart_rig.h"

namespace irx::chart {
namespace {

constexpr std::string_view k1000V = "IR:1000V 40G\xA6\xB8";
constexpr std::string_view k2500V = "IR:2500 100G\xA6\xB8";
constexpr std::string_view kDcv = "DCV  600V";

struct Recorded {
    const char* value;
    std::string_view function;
    std::string_view unit = kGigohm;
};

template <typename Series>
QList<Series*> seriesOf(const TrendChartView& chart) {
    QList<Series*> all;
    for (QAbstractSeries* series : chart.chart()->series()) {
        if (auto* wanted = qobject_cast<Series*>(series))
            all.append(wanted);
    }
    return all;
}

void record(ChartRig& rig, std::initializer_list<Recorded> readings) {
    for (const Recorded& r : readings) {
        recording::RecordView record =
            reading(static_cast<std::int32_t>(rig.table.size() + 1), r.value, r.unit);
        record.vRange = r.function;
        rig.table.append(record);
        rig.panel->recordsAppended();
    }
    rig.settle();
}

// The steps of an insulation test as the meter records them: 1000 V, then 2500 V, which runs
// into overloads and back, then volts.
void recordTests(ChartRig& rig) {
    record(rig, {{"21.5", k1000V},
                 {"22.0", k1000V},
                 {"2.40", k2500V},
                 {"9.11", k2500V},
                 {"98.2", k2500V},
                 {"0L", k2500V},
                 {"0L", k2500V},
                 {"5.5", k2500V},
                 {"30.1", k2500V},
                 {"12.01", kDcv, kVolt},
                 {"12.03", kDcv, kVolt}});
}

const QList<QList<QPointF>> kTestLines = {
    {{1, 21.5e9}, {2, 22e9}}, {{3, 2.4e9}, {4, 9.11e9}, {5, 98.2e9}}, {{8, 5.5e9}, {9, 30.1e9}}};

// The line and the fill both break at the overloads and where the test changes, whether the page
// is drawn at once or grows reading by reading.
TEST(ChartLines, BreakAtOverloadsAndWhereTheFunctionChanges) {
    for (bool oneByOne : {true, false}) {
        SCOPED_TRACE(oneByOne ? "recorded one by one" : "drawn at once");
        ChartRig rig;
        if (oneByOne) {
            recordTests(rig);
        } else {
            rig.panel->tableReset();
            recordTests(rig);
            rig.panel->BTlastClick();  // the page drawn anew
        }
        TrendChartView& chart = *rig.panel->Chtshow();
        EXPECT_EQ(chart.ohmLines(), kTestLines);
        EXPECT_EQ(chart.voltLines(), (QList<QList<QPointF>>{{{10, 12.01}, {11, 12.03}}}));

        // Each line has an area of its own, filled down to the bottom of its own stretch.
        const QList<QAreaSeries*> areas = seriesOf<QAreaSeries>(chart);
        int filled = 0;
        for (QAreaSeries* area : areas) {
            if (!area->isVisible() || area->upperSeries()->count() == 0)
                continue;
            ++filled;
            const QList<QPointF> upper = area->upperSeries()->points();
            EXPECT_TRUE(kTestLines.contains(upper));
            EXPECT_EQ(area->lowerSeries()->points(),
                      (QList<QPointF>{{upper.front().x(), chart.ohmAxis()->min()},
                                      {upper.back().x(), chart.ohmAxis()->min()}}));
        }
        EXPECT_EQ(filled, 3);

        // The Fill switch shows the lines instead of the areas, every one of them.
        rig.panel->tools().BtFill->setChecked(false);
        int lines = 0;
        for (QLineSeries* line : seriesOf<QLineSeries>(chart)) {
            if (line->isVisible() && kTestLines.contains(line->points()))
                ++lines;
        }
        EXPECT_EQ(lines, 3);
        for (QAreaSeries* area : areas)
            EXPECT_FALSE(area->isVisible());
    }
}

// A reading alone on its line is a dot until the next one joins it; a page uses only the lines
// it needs.
TEST(ChartLines, AReadingAloneIsADotUntilTheNextJoinsIt) {
    ChartRig rig;
    rig.panel->tools().Maxrecord->setText("4");
    TrendChartView& chart = *rig.panel->Chtshow();
    const QScatterSeries* dots = nullptr;
    for (QScatterSeries* series : seriesOf<QScatterSeries>(chart)) {
        if (series->objectName() == "OhmDots")
            dots = series;
    }
    ASSERT_NE(dots, nullptr);

    record(rig, {{"1", k1000V}, {"0L", k1000V}, {"2", k1000V}});
    EXPECT_EQ(chart.ohmLines(), (QList<QList<QPointF>>{{{1, 1e9}}, {{3, 2e9}}}));
    EXPECT_EQ(dots->points(), (QList<QPointF>{{1, 1e9}, {3, 2e9}}));

    record(rig, {{"4", k1000V}});
    const QList<QList<QPointF>> page1{{{1, 1e9}}, {{3, 2e9}, {4, 4e9}}};
    EXPECT_EQ(chart.ohmLines(), page1);
    EXPECT_EQ(dots->points(), (QList<QPointF>{{1, 1e9}}));
    EXPECT_EQ(chart.Series2()->upperSeries()->points(), page1.back());

    record(rig, {{"0L", k1000V}, {"3", k1000V}});
    EXPECT_EQ(rig.caption(), "2");
    EXPECT_EQ(chart.ohmLines(), (QList<QList<QPointF>>{{{6, 3e9}}}));
    int filled = 0;
    for (QAreaSeries* area : seriesOf<QAreaSeries>(chart))
        filled += area->isVisible() && area->upperSeries()->count() > 0;
    EXPECT_EQ(filled, 0) << "nothing is left of page 1";

    rig.panel->BtFirstClick();
    EXPECT_EQ(chart.ohmLines(), page1);
    EXPECT_EQ(dots->points(), (QList<QPointF>{{1, 1e9}}));
}

// Markers are drawn whole inside the plot, at its top, also when the user zooms or pans.
TEST(ChartLines, OverloadMarkersStayInsideThePlot) {
    ChartRig rig;
    recordTests(rig);
    record(rig, {{"OL", kDcv, kVolt}});
    TrendChartView& chart = *rig.panel->Chtshow();
    auto expectInside = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRectF plot = chart.chart()->plotArea();
        for (QScatterSeries* markers : {chart.ohmOverloads(), chart.voltOverloads()}) {
            ASSERT_GT(markers->count(), 0);
            const qreal half = markers->markerSize() / 2;
            for (const QPointF& point : markers->points()) {
                const QPointF at = chart.chart()->mapToPosition(point, markers);
                EXPECT_GE(at.y() - half, plot.top()) << point.x();
                EXPECT_LE(at.y() - half, plot.top() + 2) << "at the top";
            }
        }
    };
    expectInside("the page's view");
    chart.chart()->zoomIn(chart.chart()->plotArea().adjusted(40, 30, -40, -30));
    expectInside("zoomed");
    chart.chart()->scroll(0, 25);
    expectInside("panned");
}

// The label of the top decade is centred on the plot's top edge; the tool controls lie over the
// chart above it.
TEST(ChartLines, TheTopLabelLiesBelowTheToolControls) {
    ChartRig rig;
    rig.scrollTo(ChartRig::kMaxScroll);
    TrendChartView& chart = *rig.panel->Chtshow();
    const qreal labelHalf = QFontMetricsF(chart.ohmLabels()->labelsFont()).height() / 2;
    for (const char* state : {"in its place", "enlarged", "restored"}) {
        SCOPED_TRACE(state);
        if (std::string_view(state) != "in its place")
            rig.panel->TbSxClick();
        QApplication::processEvents();
        const qreal top = chart.mapFromScene(chart.chart()->plotArea().topLeft()).y();
        EXPECT_GE(top - labelHalf, rig.panel->tools().bottom());
        if (std::string_view(state) != "enlarged") {
            EXPECT_LE(top - labelHalf, rig.panel->tools().bottom() + 4) << "no room to spare";
        }
    }
}

// A file opened twice numbers its readings twice; the chart draws them in number order.
TEST(ChartLines, ATableWhoseNumbersStartAgainIsDrawnInNumberOrder) {
    ChartRig rig;
    constexpr std::int32_t kRecords = 100'000;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t no = 1; no <= kRecords; ++no)
            rig.table.append(reading(no, pass == 0 ? "1" : "2"));
    }
    rig.panel->tableReset();
    // Whatever is drawn while the rows are read is in number order.
    do {
        QApplication::processEvents();
        const QList<QPointF> drawn = rig.drawn();
        for (qsizetype i = 1; i < drawn.size(); ++i)
            ASSERT_LE(drawn[i - 1].x(), drawn[i].x());
    } while (rig.panel->catchingUp());
    rig.settle();

    EXPECT_EQ(rig.panel->pager().pageCount(), 2000U);
    QList<QPointF> lastPage;
    for (std::int32_t no = kRecords - 49; no <= kRecords; ++no)
        lastPage << QPointF(no, 1) << QPointF(no, 2);
    EXPECT_EQ(rig.drawn(), lastPage);
    EXPECT_EQ(rig.caption(), "2000");
}

}  // namespace
}  // namespace irx::chart
