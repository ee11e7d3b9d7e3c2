#include "report/open_data_report.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include "recording/measurement_model.h"
#include "report/data_report_preview.h"
#include "report/page_view.h"
#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

DataReportOptions fixedOptions() {
    DataReportOptions options;
    options.timeFormat = files::TimeTextFormat::fixed("%H:%M:%S");
    options.dateFormat = DateTextFormat::fixed("%x");
    options.showError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    return options;
}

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
    EXPECT_EQ(preview.currentPage(), 2702u);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(preview.findChild<QSpinBox*>()->value(), 2703);
    preview.view()->viewport()->repaint();
    EXPECT_LE(preview.view()->pagesPainted(), opened + 3);
}

// Printing and saving generate the report again: records appended since the preview opened are
// in it, under the page count of the moment the button was pressed.
TEST(DataReportPreview, SavesTheTableAsItIsNowWithThePageCountOfOpening) {
    const irx::test::TempFolder folder;
    recording::MeasurementTable table = test::makeTable(37);
    DataReportPreview preview(table, dataReportPages(table.size()), fixedOptions());
    table.append({38, 0, "5", "V", "DCV  600V", "Continuous"});
    EXPECT_EQ(preview.report().pageCount(), 1u);

    const std::string path = folder.file("report.csv");
    ASSERT_TRUE(preview.saveTo(QString::fromStdString(path)));
    const std::string csv = irx::test::readFile(path);
    EXPECT_NE(csv.find("The Page,1,Of,1\n"), std::string::npos);
    EXPECT_NE(csv.find("38,00:00:00,5,V,DCV  600V,Continuous\nThe Page,2,Of,1\n"),
              std::string::npos);
}

TEST(OpenDataReportPreview, GridWaitsWhileThePreviewIsOpenAndRecordingGoesOn) {
    recording::MeasurementTable table = test::makeTable(40);
    recording::MeasurementModel model(table, [](std::int32_t) { return std::string(); });
    QWidget window;
    window.show();
    std::int32_t dataReportPages = 1;

    bool looked = false;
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
    EXPECT_EQ(model.rowCount(), 41);
    EXPECT_EQ(dataReportPages, 2);
    EXPECT_EQ(window.findChild<DataReportPreview*>(), nullptr);
}

}  // namespace
}  // namespace irx::report
