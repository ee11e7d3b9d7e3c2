#include "app/table_file_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <utility>

#include "fake_dialogs.h"
#include "files/table_file.h"

namespace irx::app {
namespace {

const std::vector<recording::Field> kColumns(files::kFieldOrder.begin(), files::kFieldOrder.end());

recording::MeasurementTable oneReading(const char* value) {
    recording::MeasurementTable table;
    table.append({1, 50'709'000, value, "V", "DCV  600V", "Timed"});
    return table;
}

// Each outcome reaches the user in its own box: a table XML file that cannot be created in the
// standard error box with the system's reason, the others in a plain message.
TEST(TableFileActions, FailedSavesSayWhyInTheirOwnBoxes) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("in the way.xml")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("in the way.xls")));
    struct Case {
        QString name;
        QString shown;
    };
    const QString path = dir.path() + '/';
    const Case cases[] = {
        {path + "in the way.xml",
         "standardError: Cannot create file \"" + path + "in the way.xml\". Is a directory"},
        {path + "missing/t.xml", "standardError: Cannot create file \"" + path +
                                     "missing/t.xml\". No such file or directory"},
        {path + "in the way.xls",
         "message: Could not save table to specified file: " + path + "in the way.xls"},
        {path + "missing/t.csv", "message: Could not save table to specified file: " + path +
                                     "missing/t.csv\ncannot create a temporary file for " + path +
                                     "missing/t.csv: No such file or directory"},
    };
    const files::TimeTextFormat clock = files::TimeTextFormat::fixed("%H:%M:%S");
    for (const Case& c : cases) {
        FakeDialogs dialogs;
        EXPECT_FALSE(saveTable(oneReading("1.5"), c.name, kColumns, clock, dialogs));
        EXPECT_EQ(dialogs.shown, QStringList{c.shown});
    }
}

TEST(TableFileActions, SpreadsheetExportsReadTheWindowsDecimalSeparator) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.csv"));
    FakeDialogs dialogs;
    ASSERT_TRUE(saveTable(oneReading("1,5"), name, kColumns, files::TimeTextFormat::portable(),
                          dialogs, ","));
    EXPECT_EQ(dialogs.shown,
              QStringList{"message: Save table to specified file: " + name + " Scuss!"});
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("\r\n1,,14:05:09,\"1,5\",V,DCV  600V,Timed,1.5,V\r\n"));

    // Open offers no spreadsheet filter; a typed name is refused with the reason.
    recording::MeasurementTable table;
    dialogs.shown.clear();
    EXPECT_FALSE(loadTable(name, table, files::TimeTextFormat::portable(), dialogs));
    EXPECT_EQ(dialogs.shown,
              QStringList{"systemError: " +
                          QString::fromStdString(files::notLoadableMessage(name.toStdString()))});
    EXPECT_TRUE(table.empty());
}

// The save dialog offers the spreadsheet exports after the table's three formats. A bare name
// takes the chosen export's extension, and ".xls" under any of the table's own filters.
TEST(SaveTableDialog, OffersTheExportsAndABareNameTakesTheChosenExportsExtension) {
    QTemporaryDir dir;
    const QStringList expectedFilters = {"Excel File(*.xls)", "XML(*.xml)", "Txt File(*.txt)",
                                         "CSV for spreadsheets (*.csv)", "Excel workbook (*.xlsx)"};
    const std::pair<int, QString> cases[] = {{4, "xlsx"}, {1, "xls"}, {3, "csv"}, {0, "xls"}};
    for (const auto& [filter, suffix] : cases) {
        QStringList filters;
        QTimer driver;
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            driver.stop();
            filters = dialog->nameFilters();
            dialog->setDirectory(dir.path());
            // As the user picks a filter from the list and types a name.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!types || !name) {
                dialog->reject();
                return;
            }
            types->setCurrentIndex(filter);
            emit types->activated(filter);
            emit types->textActivated(types->itemText(filter));
            name->setText(QStringLiteral("data"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        driver.start();
        QtDialogs dialogs(nullptr);
        EXPECT_EQ(dialogs.saveTableFileName(), dir.filePath("data." + suffix)) << filter;
        EXPECT_EQ(filters, expectedFilters);
    }
}

}  // namespace
}  // namespace irx::app
