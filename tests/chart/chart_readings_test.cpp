// The readings on the window's chart in ohms and volts: their axes, the fill, the markers and the
// hints.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include "chart_rig.h"

namespace irx::chart {
namespace {

// Both members point at text owned elsewhere, here string literals and the unit constants of the
// rig.
struct Recorded {
    const char* value;
    std::string_view unit;
};

// Overlaps in name with ChartRig::record but takes a unit for each value, adds a time and settles,
// so the chart is drawn when it returns. The panel is told once, after the last record.
void record(ChartRig& rig, std::initializer_list<Recorded> readings) {
    for (const Recorded& r : readings) {
        recording::RecordView record =
            reading(static_cast<std::int32_t>(rig.table.size() + 1), r.value, r.unit);
        // The size is read before the append, so the first record of an empty table gets 36,270 s,
        // or 10:04:30, and the third gets 10:04:32. The hint tests rely on these times.
        record.timeMs = ((10 * 60 + 4) * 60 + 30 + static_cast<std::int32_t>(rig.table.size())) *
                        1000;  // 10:04:30, a second a record
        rig.table.append(record);
    }
    rig.panel->recordsAppended();
    rig.settle();
}

TEST(ChartReadings, ResistancesAreDrawnInOhmsAndVoltagesOnTheirOwnAxis) {
    ChartRig rig;
    // 963.8 MΩ then 1.248 GΩ is a rise, not a fall from 964 to 1.
    record(rig, {{"963.8", kMegohm},
                 {"1.248", kGigohm},
                 {"0L", kGigohm},
                 {"12.05", kVolt},
                 {"230.2", kVolt},
                 {"---", kVolt},
                 {"350", "K\xA6\xB8"}});
    const TrendChartView& chart = *rig.panel->Chtshow();

    // Values are scaled by their unit before drawing: 963.8 MΩ becomes 963,800,000 and the last
    // record's 350 KΩ becomes 350,000. That record is number 7, since the voltages and the "---"
    // have used up 4 to 6.
    EXPECT_EQ(rig.drawn(), (QList<QPointF>{{1, 963'800'000}, {2, 1'248'000'000}, {7, 350'000}}));
    EXPECT_EQ(chart.voltSeries()->points(), (QList<QPointF>{{4, 12.05}, {5, 230.2}}));
    ASSERT_EQ(chart.ohmOverloads()->count(), 1);
    EXPECT_EQ(chart.ohmOverloads()->at(0).x(), 3);
    EXPECT_LT(chart.ohmOverloads()->at(0).y(), 1e10) << "at the top of the axis, inside";
    EXPECT_GT(chart.ohmOverloads()->at(0).y(), 1e9);
    EXPECT_EQ(rig.panel->plotted().size(), 6U) << "every reading but the one without a number";

    // The ohm axis is logarithmic in whole decades around the page's resistances, labelled with
    // the meter's decades; the volt axis starts at 0 and ends on a round number.
    EXPECT_EQ(chart.ohmAxis()->base(), 10);
    // The smallest resistance, 350 KΩ, lies in the decade from 1e5 and the largest, 1.248 GΩ, in
    // the one ending at 1e10. These five decades need six labels.
    EXPECT_EQ(chart.ohmAxis()->min(), 1e5);
    EXPECT_EQ(chart.ohmAxis()->max(), 1e10);
    EXPECT_EQ(chart.ohmLabels()->categoriesLabels(),
              (QStringList{"100KΩ", "1MΩ", "10MΩ", "100MΩ", "1GΩ", "10GΩ"}));
    EXPECT_TRUE(chart.voltAxis()->isVisible());
    EXPECT_EQ(chart.voltAxis()->alignment(), Qt::AlignRight);
    EXPECT_EQ(chart.voltAxis()->min(), 0);
    EXPECT_EQ(chart.voltAxis()->max(), 250);
    // The volt line is drawn beside whichever of the area and the line is shown.
    for (int fill : {1, 0}) {
        rig.panel->tools().BtFill->setChecked(fill != 0);
        EXPECT_TRUE(chart.voltSeries()->isVisible());
        EXPECT_TRUE(chart.ohmOverloads()->isVisible());
    }
    EXPECT_EQ(chart.chart()->series().indexOf(chart.Series2()), 0);
    EXPECT_EQ(chart.chart()->series().indexOf(chart.Series1()), 1);
}

TEST(ChartReadings, TheAxesFitThePageShown) {
    ChartRig rig;
    // Two points a page put the first two resistances on page 1 and 5.5 MΩ with 500 V on page 2,
    // which is shown as the newest.
    rig.panel->tools().Maxrecord->setText("2");
    record(rig, {{"963.8", kMegohm}, {"1.248", kGigohm}, {"5.5", kMegohm}, {"500", kVolt}});
    const TrendChartView& chart = *rig.panel->Chtshow();
    ASSERT_EQ(rig.caption(), "2");
    EXPECT_EQ(chart.ohmAxis()->min(), 1e6);
    EXPECT_EQ(chart.ohmAxis()->max(), 1e7) << "one decade at least";
    // A voltage that is already a round number becomes the end of the axis itself, without a
    // further step above it.
    EXPECT_EQ(chart.voltAxis()->max(), 500);

    rig.panel->BtFirstClick();
    // Page 1 has its own limits: 963.8 MΩ needs the decade from 1e8 and 1.248 GΩ the one up to
    // 1e10.
    EXPECT_EQ(chart.ohmAxis()->min(), 1e8);
    EXPECT_EQ(chart.ohmAxis()->max(), 1e10);
    EXPECT_FALSE(chart.voltAxis()->isVisible()) << "no voltage on page 1";
}

TEST(ChartReadings, TheFillRunsDownToTheBottomOfTheAxisAsShown) {
    ChartRig rig;
    record(rig, {{"2.5", kMegohm}, {"40", kMegohm}, {"0.000", kMegohm}});
    TrendChartView& chart = *rig.panel->Chtshow();
    const QLineSeries* floor = chart.Series2()->lowerSeries();
    ASSERT_NE(floor, nullptr);
    // Two points are enough for a level lower edge, one at the first x and one at the last, both
    // at the axis minimum.
    EXPECT_EQ(floor->points(), (QList<QPointF>{{1, 1e6}, {3, 1e6}}));
    // A resistance of zero has no place on a logarithmic axis: it lies on the bottom.
    EXPECT_EQ(rig.drawn().back(), QPointF(3, 1e6));

    // This moves the axis through Qt's own chart and not through the view, so the lower edge has
    // to follow the axis itself or the fill would end above or below the plot's bottom.
    chart.chart()->scroll(0, -50);  // a pan
    EXPECT_NE(chart.ohmAxis()->min(), 1e6);
    EXPECT_EQ(floor->at(0).y(), chart.ohmAxis()->min());
}

TEST(ChartReadings, ThePointUnderTheMouseIsNamedAsTheTableHasIt) {
    ChartRig rig;
    record(rig, {{"963.8", kMegohm}, {"12.05", kVolt}, {"0L", kGigohm}});
    TrendChartView& chart = *rig.panel->Chtshow();
    // Turns a value into a viewport position by way of chart and scene. The series decides which
    // vertical axis is used: 12.05 on the volt line and 12.05 on an ohm series are different
    // places.
    auto at = [&](QPointF value, QAbstractSeries* series) {
        const QPointF inChart = chart.chart()->mapToPosition(value, series);
        return QPointF(chart.mapFromScene(chart.chart()->mapToScene(inChart)));
    };

    EXPECT_EQ(chart.hintAt(at({1, 963.8e6}, chart.Series1())), "No 1  10:04:30  963.8 MΩ");
    // The mouse is a few pixels off the point here, and the hint has to appear all the same.
    EXPECT_EQ(chart.hintAt(at({2, 12.05}, chart.voltSeries()) + QPointF(3, -2)),
              "No 2  10:04:31  12.05 V");
    EXPECT_EQ(chart.hintAt(at({3, chart.ohmAxis()->max()}, chart.ohmOverloads())),
              "No 3  10:04:32  0L GΩ");
    EXPECT_EQ(chart.hintAt(at({2, 1e7}, chart.Series1())), "") << "nothing near";

    // Resting the mouse there shows it.
    const QPoint onPoint = at({1, 963.8e6}, chart.Series1()).toPoint();
    // sendEvent delivers the move before it returns, so the tooltip can be checked on the next
    // line without waiting.
    QMouseEvent move(QEvent::MouseMove, onPoint, chart.viewport()->mapToGlobal(onPoint),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart.viewport(), &move);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "No 1  10:04:30  963.8 MΩ");
}

TEST(ChartReadings, TheHintTakesTheWindowsTimeFormat) {
    ChartRig rig(".", true, [](std::int32_t ms) { return QStringLiteral("t=%1").arg(ms); });
    recording::RecordView record = reading(5, "1.5", kGigohm);
    record.timeMs = 1234;
    rig.table.append(record);
    rig.table.append(reading(5, "1.25", kGigohm));  // the number again, without a time
    rig.panel->recordsAppended();
    rig.settle();
    // Two records share number 5, so the number alone does not identify a point: the value picks
    // 1.5 GΩ or 1.25 GΩ. The second has no time, and its hint leaves that part out.
    EXPECT_EQ(rig.panel->pointHint(PointKind::Ohms, {5, 1.5e9}), "No 5  t=1234  1.5 GΩ");
    EXPECT_EQ(rig.panel->pointHint(PointKind::Ohms, {5, 1.25e9}), "No 5  1.25 GΩ");
    EXPECT_EQ(rig.panel->pointHint(PointKind::Volts, {5, 1.5e9}), "") << "not a voltage";
}

}  // namespace
}  // namespace irx::chart
