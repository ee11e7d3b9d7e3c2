// A demo session in the main window, as `irx900 --demo` runs it, in whatever locale the test
// program runs in (the test matrix runs it in each): "Connect", a few seconds of the simulated
// meter, records whose values carry the locale's decimal separator.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <clocale>
#include <string>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "chart/chart_panel.h"
#include "chart/reading_points.h"
#include "decode/reading.h"
#include "fake_dialogs.h"
#include "link/bridge_feed.h"
#include "link/simulated_bridge.h"
#include "recording/measurement_model.h"
#include "text/gbk.h"
#include "virtual_clock.h"

namespace irx::app {
namespace {

using namespace std::chrono_literals;

namespace text = decode::text;

// The window over the simulated cable, with the locale's own separator and time format: the
// only options set are those that keep boxes and real devices out.
class DemoWindow {
  public:
    DemoWindow() : bridge(std::make_unique<link::MeterFeed>(), clock), window(options()) {
        window.show();
    }

    const recording::MeasurementTable& table() { return window.session().table(); }

    // The cable and the window's timers on one clock, which leaps over the waits.
    test::VirtualClock clock;
    link::SimulatedBridge bridge;
    FakeDialogs* dialogs = nullptr;
    TFrmTest window;

  private:
    TFrmTest::Options options() {
        TFrmTest::Options o;
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        o.dialogs = std::move(fake);
        o.hidController = &bridge;
        o.linkClock = &clock;
        return o;
    }
};

TEST(WindowDemoSession, RecordsTheMetersReadingsWithTheLocalesDecimalSeparator) {
    // The numeric locale the program runs in, asked of the C library rather than of the code
    // that builds the value texts.
    const std::string separator = std::localeconv()->decimal_point;
    const std::string other = separator == "." ? "," : ".";

    DemoWindow demo;
    QTest::mouseClick(demo.window.Panel2(), Qt::LeftButton);
    ASSERT_EQ(demo.window.Panel2()->caption(), "Disconnect");
    // The session opens with a 500 V insulation test: readings from 350 MΩ upwards, a frame
    // every half second.
    ASSERT_TRUE(demo.clock.runUntil([&] { return demo.table().size() >= 4; }, 10s))
        << "records appear";
    QTest::mouseClick(demo.window.Panel2(), Qt::LeftButton);
    ASSERT_EQ(demo.window.Panel2()->caption(), "Connect");

    EXPECT_EQ(demo.window.DecimalSep(), separator);
    const recording::MeasurementTable& table = demo.table();
    for (std::size_t row = 0; row < table.size(); ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        const recording::RecordView record = table.at(row);
        ASSERT_TRUE(record.value);
        const std::string value(*record.value);
        EXPECT_NE(value.find(separator), std::string::npos) << value;
        EXPECT_EQ(value.find(other), std::string::npos) << value;
        const std::optional<double> number = chart::ReadingNumber(value, separator);
        ASSERT_TRUE(number) << value;
        EXPECT_GT(*number, 0) << value;
        EXPECT_LT(*number, 10000) << value;
        EXPECT_TRUE(record.unit == text::kUnitMOhm || record.unit == text::kUnitGOhm);
        EXPECT_EQ(record.vRange, text::kFunctionIr500);
        EXPECT_EQ(record.iRange, text::kRemarkContinuous);
    }

    // The grid shows the texts as recorded, and the chart reads every one as a number.
    const QAbstractItemModel* grid = demo.window.DBGrid1()->model();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return static_cast<std::size_t>(grid->rowCount()) == table.size(); }, 5000));
    EXPECT_EQ(grid->data(grid->index(0, recording::MeasurementModel::Value)).toString(),
              QString::fromStdString(irx::text::gbkToUtf8(*table.at(0).value)));
    chart::ChartPanel* chart = demo.window.Chtshow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->catchingUp(); }, 5000));
    EXPECT_EQ(chart->plotted().size(), table.size());
    EXPECT_TRUE(demo.dialogs->shown.isEmpty()) << demo.dialogs->shown.join('\n').toStdString();
}

}  // namespace
}  // namespace irx::app
