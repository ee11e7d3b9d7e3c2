#include "app/measurement_grid.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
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

// A table view set up as the grid was before it kept nothing per row: what it has to look like.
class TableViewGrid : public QTableView {
  public:
    explicit TableViewGrid(MeasurementModel& model) {
        auto* indicator = new Indicator(this);
        setVerticalHeader(indicator);
        setModel(&model);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setWordWrap(false);
        QFont cellFont(QStringLiteral("Arial"));
        cellFont.setPixelSize(11);
        setFont(cellFont);
        QFont titleFont(QStringLiteral("Arial"));
        titleFont.setPixelSize(12);
        horizontalHeader()->setFont(titleFont);
        horizontalHeader()->setSectionsMovable(true);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        for (int c = 0; c < MeasurementModel::ColumnCount; ++c)
            setColumnWidth(c, MeasurementModel::width(static_cast<MeasurementModel::Column>(c)));
        verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont).height() + 6);
    }

  private:
    class Indicator final : public QHeaderView {
      public:
        explicit Indicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
            setSectionsClickable(true);
            setHighlightSections(false);
            setSectionResizeMode(QHeaderView::Fixed);
            setFixedWidth(12);
        }
        QSize sizeHint() const override { return {12, defaultSectionSize()}; }
    };
};

// The grid drawn beside a table view of the same table in the same state, pixel for pixel: at
// the newest record, scrolled into the middle with a row of its own selected, with the columns
// rearranged, and for tables shorter than the grid.
TEST_F(GridTest, LooksAsATableViewOfTheSameTableWould) {
    TableViewGrid reference(model);
    reference.setGeometry(grid.geometry());
    reference.show();
    struct State {
        const char* what;
        int records;  // in the table
        int row;      // selected, or the newest when -1
        int scrolledTo;
        bool columnsMoved;
        bool focused;  // the current cell shows the focus
    };
    const State states[] = {
        {"at the newest record", 100, -1, -1, false, false},
        {"in the middle", 100, 37, 30, false, false},
        {"in the middle with the focus", 100, 37, 30, false, true},
        {"columns moved and resized", 100, 12, 10, true, false},
        {"a short table", 3, 1, 0, false, false},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        table.clear();
        model.tableReset();
        record(state.records);
        const int row = state.row < 0 ? lastRow() : state.row;
        for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&grid),
                                        static_cast<QAbstractItemView*>(&reference)}) {
            view->selectionModel()->setCurrentIndex(
                model.index(row, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->verticalScrollBar()->setValue(
                state.scrolledTo < 0 ? view->verticalScrollBar()->maximum() : state.scrolledTo);
        }
        for (QHeaderView* columns : {grid.horizontalHeader(), reference.horizontalHeader()}) {
            if (state.columnsMoved && columns->visualIndex(MeasurementModel::Remark) != 0) {
                columns->moveSection(columns->visualIndex(MeasurementModel::Remark), 0);
                columns->resizeSection(MeasurementModel::Value, 40);
            }
        }
        QApplication::processEvents();
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
        EXPECT_EQ(grid.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
        // Each drawn in its own turn as the active window, so that only the focus tells them apart.
        auto drawnBy = [&state](QAbstractItemView& view) {
            view.activateWindow();
            QApplication::setActiveWindow(&view);
            if (state.focused) {
                view.setFocus();
            } else {
                view.clearFocus();
            }
            QApplication::processEvents();
            EXPECT_EQ(view.hasFocus(), state.focused);
            return view.grab().toImage();
        };
        const QImage drawn = drawnBy(grid);
        const QImage expected = drawnBy(reference);
        EXPECT_EQ(drawn, expected);
        for (int y = 0; y < drawn.height() && drawn != expected; ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                    ADD_FAILURE() << "first difference at " << x << "," << y;
                    y = drawn.height();
                    break;
                }
            }
        }
    }
}

// The indicator column keeps sections for the rows in view alone, however long the table, and
// a press on one of them selects its row as a table's row header does.
TEST_F(GridTest, TheIndicatorColumnHoldsTheRowsInViewAndSelectsTheOnePressed) {
    record(5'000);
    const int inView = grid.viewport()->height() / grid.rowHeight() + 1;
    QHeaderView* indicator = grid.verticalHeader();
    EXPECT_LE(indicator->count(), inView + 2);
    EXPECT_EQ(indicator->model()->headerData(
                  indicator->logicalIndexAt(grid.viewport()->height() - 2), Qt::Vertical),
              QString(QChar(0x25B6)))
        << "the newest row, at the bottom, is marked";

    bar()->setValue(1'234);
    QApplication::processEvents();
    const int section = indicator->logicalIndexAt(grid.rowHeight() / 2);
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                      QPoint(indicator->width() / 2,
                             indicator->sectionViewportPosition(section) + grid.rowHeight() / 2));
    EXPECT_EQ(currentRow(), 1'234);
    EXPECT_EQ(selectedRows(), QList<int>{1'234});
    EXPECT_EQ(model.currentRow(), 1'234);
    EXPECT_FALSE(grid.isFollowing());
    EXPECT_LE(indicator->count(), inView + 2);
}

// A screen reader reads the grid as a table, as it read the table view: its rows, its columns
// and each cell's text.
TEST_F(GridTest, AScreenReaderSeesATableOfTheRecords) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = access->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 100);
    EXPECT_EQ(cells->columnCount(), MeasurementModel::ColumnCount);
    EXPECT_EQ(cells->columnDescription(MeasurementModel::Value), QStringLiteral("Value"));
    QAccessibleInterface* cell = cells->cellAt(99, MeasurementModel::Value);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("1.234"));
    EXPECT_EQ(cell->parent(), access);
    EXPECT_EQ(access->indexOfChild(cell), 99 * MeasurementModel::ColumnCount + 2);
    EXPECT_EQ(cells->cellAt(100, 0), nullptr) << "past the last record";

    // The newest record is the one selected; a screen reader's "select" moves to a row as a
    // click does, and the grid then stays there.
    EXPECT_EQ(cells->selectedRows(), QList<int>{99});
    EXPECT_TRUE(cells->selectRow(10));
    EXPECT_EQ(selectedRows(), QList<int>{10});
    EXPECT_FALSE(grid.isFollowing());

    // New records: the cells are made anew, and count the new rows.
    record(5);
    EXPECT_EQ(cells->rowCount(), 105);
    EXPECT_EQ(cells->cellAt(104, MeasurementModel::Unit)->text(QAccessible::Name),
              QStringLiteral("V"));
}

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
