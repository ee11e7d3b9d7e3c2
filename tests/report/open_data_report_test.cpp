/*
 * Drives the data report preview as a real window: how many pages get painted, what a save
 * contains while the table keeps growing, and how the grid behind it behaves. The preview works on
 * a report held at a certain record count, so records appended to the table later stay out of its
 * pages and its saves until Refresh is triggered. Actions are found by their text and triggered
 * directly, and the tests let Qt's event loop run before they look at results that depend on it.
 */
#include "report/open_data_report.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include "preview_test_support.h"
#include "recording/measurement_model.h"
#include "report/data_report_preview.h"
#include "report/page_view.h"
#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

using test::fixedOptions;

// Matches the whole text, so Refresh has to be looked up while its label carries no count; the
// pointer stays good when the label becomes "Refresh (40 new)". Gives nullptr when nothing
// matches.
QAction* actionNamed(const QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST(DataReportPreview, PaintsOnlyThePagesShown) {
    const recording::MeasurementTable table = test::makeTable(100'000);
    DataReportPreview preview(table, dataReportPages(table.size()), fixedOptions());
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QApplication::processEvents();
    // 100,000 records at 37 a page fill 2702 pages and leave 26 records for one more.
    ASSERT_EQ(preview.report().pageCount(), 2703u);
    const std::size_t opened = preview.view()->pagesPainted();
    EXPECT_GE(opened, 1u);
    EXPECT_LE(opened, 3u);

    QAction* next = actionNamed(preview, QStringLiteral("Next"));
    QAction* last = actionNamed(preview, QStringLiteral("Last"));
    ASSERT_TRUE(next && last);
    next->trigger();
    EXPECT_EQ(preview.currentPage(), 1u);
    last->trigger();
    // Pages count from 0 here and from 1 in the spin box.
    EXPECT_EQ(preview.currentPage(), 2702u);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(preview.findChild<QSpinBox*>()->value(), 2703);
    preview.view()->viewport()->repaint();
    // Two page changes and one forced repaint may add three painted pages at most, not the
    // thousands in between.
    EXPECT_LE(preview.view()->pagesPainted(), opened + 3);
}

// What is saved is what the preview shows, however the table grew behind it; Refresh brings the
// preview, and with it what is saved, up to date: the new records under the new page count.
TEST(DataReportPreview, SavesWhatItShowsAndRefreshBringsItUpToDate) {
    const irx::test::TempFolder folder;
    // 147 records leave one row free on the fourth page. Record 148 would fit there, so its
    // absence from the save shows that the record count is held, not just the page count.
    recording::MeasurementTable table = test::makeTable(37 * 4 - 1);
    DataReportPreview preview(table, dataReportPages(table.size()), fixedOptions());
    std::vector<std::int32_t> refreshedPages;
    QObject::connect(&preview, &DataReportPreview::refreshed,
                     [&](std::int32_t pages) { refreshedPages.push_back(pages); });
    QAction* refresh = actionNamed(preview, QStringLiteral("Refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(refresh->isEnabled()) << "nothing to bring up to date";
    for (std::int32_t no = 37 * 4; no < 37 * 4 + 40; ++no)
        table.append({no, 0, "5", "V", "DCV  600V", "Continuous"});
    EXPECT_EQ(preview.recordsNotShown(), 40u);
    EXPECT_EQ(preview.report().pageCount(), 4u);

    const auto saved = [&](const char* name) {
        const std::string path = folder.file(name);
        EXPECT_TRUE(preview.saveTo(QString::fromStdString(path)));
        return irx::test::readFile(path);
    };
    const std::string before = saved("before.csv");
    EXPECT_NE(before.find("The Page,4,Of,4\n"), std::string::npos);
    EXPECT_EQ(before.find("The Page,5"), std::string::npos) << before;
    EXPECT_EQ(before.find("\n148,"), std::string::npos) << "a record the preview does not show";

    // The action's label and state are looked at after the event loop has run for 600 ms, while
    // recordsNotShown() is expected to answer at once.
    QTest::qWait(600);
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh (40 new)"));
    preview.showPage(2);
    refresh->trigger();
    // 187 records: five full pages take 185, and the last two need a sixth.
    EXPECT_EQ(preview.report().pageCount(), 6u);
    EXPECT_EQ(preview.currentPage(), 2u) << "the page read stays in view";
    EXPECT_EQ(preview.findChild<QSpinBox*>()->maximum(), 6);
    EXPECT_EQ(refreshedPages, std::vector<std::int32_t>{6});
    EXPECT_EQ(preview.recordsNotShown(), 0u);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));

    const std::string after = saved("after.csv");
    EXPECT_NE(after.find("The Page,6,Of,6\n"), std::string::npos);
    EXPECT_NE(after.find("\n187,00:00:00,5,V,DCV  600V,Continuous\n"), std::string::npos);
    EXPECT_EQ(after.find("Of,4"), std::string::npos);
}

TEST(OpenDataReportPreview, GridWaitsWhileThePreviewIsOpenAndRecordingGoesOn) {
    recording::MeasurementTable table = test::makeTable(40);
    recording::MeasurementModel model(table, [](std::int32_t) { return std::string(); });
    QWidget window;
    window.show();
    std::int32_t dataReportPages = 1;

    bool looked = false;
    // openDataReportPreview() returns once the preview has closed, so the checks are queued
    // beforehand and run while it is open; close() at their end lets the call return.
    QTimer::singleShot(0, &window, [&] {
        auto* preview = window.findChild<DataReportPreview*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(dataReportPages, 2);
        EXPECT_TRUE(model.isSuspended());
        // A reading recorded while the preview is open: the grid shows it only afterwards.
        table.append({41, 0, "5", "V", "DCV  600V", "Continuous"});
        model.recordsAppended();
        EXPECT_EQ(model.rowCount(), 40);
        EXPECT_EQ(preview->report().recordCount(), 40u);
        looked = true;
        preview->close();
    });
    openDataReportPreview(&window, table, &model, dataReportPages, fixedOptions());

    EXPECT_TRUE(looked);
    EXPECT_FALSE(model.isSuspended());
    // The model catches up with record 41 by itself: no second recordsAppended() follows the
    // suspension.
    EXPECT_EQ(model.rowCount(), 41);
    EXPECT_EQ(dataReportPages, 2);
    EXPECT_EQ(window.findChild<DataReportPreview*>(), nullptr);
}

}  // namespace
}  // namespace irx::report
