/*
 * Sends wheel, scroll bar, key and mouse input to a shown grid and checks when it follows new
 * records and when it leaves the user's place alone. The fixture appends readings to the table,
 * tells the model after each one, and lets the checks run once the model has caught up. The
 * parameterised test pairs each way of leaving the newest record with each way back to it. The
 * last test empties the table and expects following to resume.
 */
#include "app/measurement_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "recording/measurement_model.h"

namespace irx::app {
namespace {

using recording::MeasurementModel;

// The grid at its designed size over a table of 100 records, shown; `record` adds readings as
// the window does and waits until the grid has shown them. The user's moves below use it too.
class GridTest : public ::testing::Test {
  public:
    GridTest() {
        grid.setGeometry(0, 0, 617, 177);
        grid.show();
        record(100);
    }

    void record(int count) {
        for (int i = 0; i < count; ++i) {
            // Numbers run on from the table's size: the first record after the initial 100 is
            // number 101 at 50500 ms, and after a clear() they start at 1 again.
            const auto no = static_cast<std::int32_t>(table.size() + 1);
            recording::RecordView reading;
            reading.no = no;
            reading.timeMs = no * 500;
            reading.value = "1.234";
            reading.unit = "V";
            table.append(reading);
            model.recordsAppended();
        }
        // The wait runs the event loop, which the model needs to catch up. A failed ASSERT returns
        // from this helper only, so the calling test runs on, already marked as failed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.catchingUp(); }, 2000));
        // The grid's own layout after the insert, as the event loop runs it before any input.
        QApplication::processEvents();
    }

    int lastRow() const { return model.rowCount() - 1; }
    QScrollBar* bar() const { return grid.verticalScrollBar(); }
    bool atBottom() const { return bar()->value() == bar()->maximum(); }
    int currentRow() const { return grid.currentIndex().row(); }
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : grid.selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    void wheel(int notches) {
        const QPointF at = grid.viewport()->rect().center();
        // One notch is 120 units of angle, so wheel(3) sends 360 and scrolls towards older rows,
        // while wheel(-3) scrolls towards the end.
        QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    void clickRow(int row) {
        const QRect cell = grid.visualRect(model.index(row, MeasurementModel::Value));
        // A row scrolled out of view has its rectangle outside the viewport, where a click would
        // miss it, so callers bring the row into view first.
        ASSERT_TRUE(grid.viewport()->rect().contains(cell.center())) << "row " << row << " shown";
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Follows: the newest record is current, selected and marked, and the view is at the end.
    void expectFollowing() const {
        EXPECT_TRUE(grid.isFollowing());
        EXPECT_EQ(currentRow(), lastRow());
        EXPECT_EQ(selectedRows(), QList<int>{lastRow()});
        EXPECT_EQ(model.currentRow(), lastRow()) << "the indicator marks the newest record";
        EXPECT_TRUE(atBottom()) << bar()->value() << " of " << bar()->maximum();
    }

    // The order matters: the model is built on the table and the grid on the model, and
    // destruction runs the other way round.
    recording::MeasurementTable table;
    MeasurementModel model{table, [](std::int32_t) { return std::string(); }};
    MeasurementGrid grid{model};
};

TEST_F(GridTest, AtTheBottomItFollowsEveryBatch) {
    expectFollowing();
    for (int burst : {1, 37, 2}) {
        record(burst);
        expectFollowing();
    }
}

// Each way the user leaves the newest record, and each way back to it.
struct Move {
    const char* what;
    std::function<void(GridTest&)> act;
};

// GoogleTest finds this by argument-dependent lookup and prints the move's text where it would
// otherwise dump the struct's bytes.
void PrintTo(const Move& move, std::ostream* out) {
    *out << move.what;
}

class GridLeftByTheUser : public GridTest, public ::testing::WithParamInterface<Move> {};

const Move kWaysUp[] = {
    {"the mouse wheel up", [](GridTest& t) { t.wheel(3); }},
    {"a page up on the scroll bar",
     [](GridTest& t) { t.bar()->triggerAction(QAbstractSlider::SliderPageStepSub); }},
    {"the slider dragged to the middle",
     [](GridTest& t) {
         // The bar emits sliderMoved only while the slider is down, so press, move and release
         // together imitate a real drag.
         t.bar()->setSliderDown(true);
         t.bar()->setSliderPosition(t.bar()->maximum() / 2);
         t.bar()->setSliderDown(false);
     }},
    {"the Up key: the row above the newest selected",
     [](GridTest& t) { QTest::keyClick(&t.grid, Qt::Key_Up); }},
    {"a click on an older row", [](GridTest& t) { t.clickRow(t.lastRow() - 3); }},
};

TEST_P(GridLeftByTheUser, StaysWhereTheUserIsUntilTheyComeBackToTheEnd) {
    GetParam().act(*this);
    const int value = bar()->value();
    const int row = currentRow();
    EXPECT_FALSE(grid.isFollowing());
    // Either sign of leaving is enough: the wheel need not change the current row, and the Up key
    // need not scroll the view.
    ASSERT_FALSE(atBottom() && row == lastRow()) << "the move left the newest record";

    for (int burst : {1, 25}) {
        record(burst);
        EXPECT_EQ(bar()->value(), value) << "the view does not move";
        EXPECT_EQ(currentRow(), row) << "the current row stays";
        EXPECT_EQ(selectedRows(), QList<int>{row}) << "the selection stays";
        EXPECT_EQ(model.currentRow(), row) << "the indicator stays with the user's row";
    }

    const Move waysBack[] = {
        {"the scroll bar to its end",
         [](GridTest& t) { t.bar()->triggerAction(QAbstractSlider::SliderToMaximum); }},
        {"the mouse wheel down to the end",
         [](GridTest& t) {
             // The limit of 1000 turns makes a view that never reaches its end fail in
             // expectFollowing() instead of hanging the test.
             int turns = 0;
             do {
                 t.wheel(-3);
             } while (!t.atBottom() && ++turns < 1000);
         }},
        {"Ctrl+End",
         [](GridTest& t) { QTest::keyClick(&t.grid, Qt::Key_End, Qt::ControlModifier); }},
        {"a click on the newest row",
         [](GridTest& t) {
             t.grid.scrollTo(t.model.index(t.lastRow(), 0));
             t.clickRow(t.lastRow());
         }},
    };
    // Back, then away again the same way while more records come, for the next way back.
    for (const Move& back : waysBack) {
        SCOPED_TRACE(back.what);
        back.act(*this);
        record(3);
        expectFollowing();
        GetParam().act(*this);
        ASSERT_FALSE(grid.isFollowing());
        record(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, GridLeftByTheUser, ::testing::ValuesIn(kWaysUp),
                         [](const ::testing::TestParamInfo<Move>& info) {
                             // Test names may not hold spaces or punctuation, so "the mouse wheel
                             // up" becomes "themousewheelup".
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

TEST_F(GridTest, ATableShownAnewIsFollowedAgain) {
    wheel(3);
    ASSERT_FALSE(grid.isFollowing());
    table.clear();  // Delete Data
    model.tableReset();
    EXPECT_TRUE(grid.isFollowing());
    record(40);
    expectFollowing();
}

}  // namespace
}  // namespace irx::app
