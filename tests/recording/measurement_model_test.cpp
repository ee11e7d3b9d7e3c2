#include "recording/measurement_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <string>

#include "scoped_locale.h"
#include "text/time_text.h"

namespace irx::recording {
namespace {

// A table and its model; `record` appends and gives the model its notice, as the window does
// for each recorded frame.
class ModelTest : public ::testing::Test {
  protected:
    void record(int count) {
        for (int i = 0; i < count; ++i) {
            const auto no = static_cast<std::int32_t>(table.size() + 1);
            RecordView reading;
            reading.no = no;
            reading.timeMs = no * 500;
            reading.value = "1.234";
            reading.unit = "V";
            table.append(reading);
            model.recordsAppended();
            EXPECT_LE(model.rowCount(), static_cast<int>(table.size()));
        }
    }
    // Runs the event loop until the waiting rows are announced.
    [[nodiscard]] bool caughtUp() {
        return QTest::qWaitFor([&] { return !model.catchingUp(); }, 2000);
    }
    // Lets the event loop run for a few batch intervals, so that a batch that should not come has
    // had every chance to.
    static void idleSeveralBatches() { QTest::qWait(4 * MeasurementModel::kBatchMs); }

    MeasurementTable table;
    MeasurementModel model{table, [](std::int32_t) { return std::string(); }};
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
};

TEST_F(ModelTest, ManyNoticesInOneTurnBecomeOneInsert) {
    record(250);
    EXPECT_EQ(model.rowCount(), 0) << "nothing is announced before the event loop runs";
    EXPECT_TRUE(model.catchingUp());
    EXPECT_EQ(inserted.count(), 0);

    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(model.rowCount(), 250);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 249);

    record(3);
    ASSERT_TRUE(caughtUp());
    ASSERT_EQ(inserted.count(), 2) << "the next burst is the next batch";
    EXPECT_EQ(inserted[1][1].toInt(), 250);
    EXPECT_EQ(inserted[1][2].toInt(), 252);
    EXPECT_EQ(reset.count(), 0);

    idleSeveralBatches();
    EXPECT_EQ(inserted.count(), 2) << "no batch without new rows";
}

// However the table shrinks behind the model's back, the model never reports a row it no longer
// holds: the shrink is shown at once, and a batch that was waiting adds nothing.
TEST_F(ModelTest, NeverReportsRowsTheTableDoesNotHold) {
    record(5);
    ASSERT_TRUE(caughtUp());
    record(4);  // waiting
    table.clear();
    model.recordsAppended();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(model.catchingUp());
    EXPECT_FALSE(model.data(model.index(0, MeasurementModel::No), Qt::DisplayRole).isValid());

    idleSeveralBatches();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(inserted.count(), 1);
}

TEST_F(ModelTest, AResetShowsEveryRowAndEndsTheWaitingBatch) {
    record(7);
    model.tableReset();
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_FALSE(model.catchingUp());
    EXPECT_EQ(model.currentRow(), 6) << "the newest record is current after a reset";
    idleSeveralBatches();
    EXPECT_EQ(inserted.count(), 0) << "the reset already showed the rows the batch waited for";
}

TEST_F(ModelTest, ASuspendedModelWaitsAndResumesInOneStep) {
    struct Case {
        const char* what;
        bool batchWaitingBeforeSuspension;
        bool resetWhileSuspended;
        int inserts;
        int resets;
    } const cases[] = {
        {"records while suspended", false, false, 1, 0},
        {"a batch was waiting when the suspension began", true, false, 1, 0},
        {"the table was replaced while suspended", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.clear();
        model.tableReset();
        inserted.clear();
        reset.clear();

        if (c.batchWaitingBeforeSuspension)
            record(2);
        {
            DisplaySuspension suspended(model);
            record(3);
            if (c.resetWhileSuspended)
                model.tableReset();
            EXPECT_FALSE(model.catchingUp());
            idleSeveralBatches();
            EXPECT_EQ(inserted.count(), 0);
            EXPECT_EQ(reset.count(), 0);
            EXPECT_EQ(model.rowCount(), 0);
        }
        EXPECT_FALSE(model.isSuspended());
        EXPECT_EQ(model.rowCount(), static_cast<int>(table.size())) << "caught up on resuming";
        EXPECT_EQ(inserted.count(), c.inserts);
        EXPECT_EQ(reset.count(), c.resets);
        idleSeveralBatches();
        EXPECT_EQ(inserted.count(), c.inserts);
    }
}

TEST_F(ModelTest, TheIndicatorColumnMarksTheCurrentRowOnly) {
    record(4);
    ASSERT_TRUE(caughtUp());
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    const QString marker(QChar(0x25B6));

    model.setCurrentRow(3);
    model.setCurrentRow(1);
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), marker);
    EXPECT_EQ(model.headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), QString());
    ASSERT_EQ(headers.count(), 3) << "the new row, then the old and the new one";
    EXPECT_EQ(headers[1][1].toInt(), 3);
    EXPECT_EQ(headers[2][1].toInt(), 1);

    for (const int outside : {4, 99, -5}) {
        model.setCurrentRow(outside);
        EXPECT_EQ(model.currentRow(), -1) << outside << " is no row of the grid";
    }
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString(), QString());
}

// The grid shows the time in the desktop's own long time format, which for Chinese carries
// non-ASCII marks; the text must read the same whatever code set the locale uses.
TEST(ModelTimeColumn, ShowsTheRegionalTimeUnderGbkAndUtf8Locales) {
    for (const char* locale : {"zh_CN.GBK", "zh_CN.UTF-8"}) {
        const test::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.entered());
        // The regional format is the environment's, as the desktop starts the program.
        const char* before = std::getenv("LC_ALL");
        const std::string saved = before ? before : "";
        ::setenv("LC_ALL", locale, 1);
        const text::TimeTextFormat regional = text::TimeTextFormat::regional();
        before ? ::setenv("LC_ALL", saved.c_str(), 1) : ::unsetenv("LC_ALL");
        MeasurementTable table;
        RecordView reading;
        reading.no = 1;
        reading.timeMs = ((18 * 60 + 31) * 60 + 29) * 1000;
        table.append(reading);
        MeasurementModel model(table, [&](std::int32_t ms) { return regional.format(ms); });
        model.tableReset();
        EXPECT_EQ(model.data(model.index(0, MeasurementModel::Time), Qt::DisplayRole).toString(),
                  QString::fromUtf8("18\u65F631\u520629\u79D2"))
            << locale;
    }
}

}  // namespace
}  // namespace irx::recording
