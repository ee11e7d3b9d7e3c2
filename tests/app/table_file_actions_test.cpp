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

#include "desktop/file_dialog_folder.h"
#include "fake_dialogs.h"
#include "files/table_file.h"
#include "notice_names.h"
#include "recording/measurement_table.h"
#include "report/data_report_preview.h"

namespace irx::app {
namespace {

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
    const text::TimeTextFormat clock = text::TimeTextFormat::fixed("%H:%M:%S");
    for (const Case& c : cases) {
        FakeDialogs dialogs;
        EXPECT_FALSE(saveTable(oneReading("1.5"), c.name, clock, dialogs));
        EXPECT_EQ(dialogs.shown, QStringList{c.shown});
    }
}

TEST(TableFileActions, SpreadsheetExportsReadTheWindowsDecimalSeparator) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.csv"));
    FakeDialogs dialogs;
    ASSERT_TRUE(saveTable(oneReading("1,5"), name, text::TimeTextFormat::portable(), dialogs, ","));
    EXPECT_EQ(dialogs.shown,
              QStringList{"message: Save table to specified file: " + name + " Scuss!"});
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("\r\n1,,14:05:09,\"1,5\",V,DCV  600V,Timed,1.5,V\r\n"));

    // Open offers no spreadsheet filter; a typed name is refused with the reason.
    recording::MeasurementTable table;
    dialogs.shown.clear();
    EXPECT_FALSE(loadTable(name, table, text::TimeTextFormat::portable(), dialogs));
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

// Answers the next file dialog: notes the folder it starts in, then chooses `name` in
// `folder`, as a user who browses there and types the name.
class FileDialogDriver {
  public:
    FileDialogDriver(QString folder, QString name)
        : folder_(std::move(folder)), name_(std::move(name)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer_.stop();
            startedIn = dialog->directory().absolutePath();
            dialog->setDirectory(folder_);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                dialog->reject();
                return;
            }
            edit->setText(name_);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        timer_.start();
    }

    QString startedIn;

  private:
    QString folder_;
    QString name_;
    QTimer timer_;
};

// Save, Open and the report's Save start where the user last chose a file, whichever dialog
// that was, not in the process's working folder.
TEST(FileDialogs, StartInTheFolderOfTheLastFileChosen) {
    QTemporaryDir tables;
    QTemporaryDir reports;
    QtDialogs dialogs(nullptr);
    {
        FileDialogDriver driver(tables.path(), QStringLiteral("run.xls"));
        EXPECT_EQ(dialogs.saveTableFileName(), tables.filePath(QStringLiteral("run.xls")));
    }
    {
        FileDialogDriver driver(tables.path(), QStringLiteral("run.xls"));
        dialogs.openTableFileName();
        EXPECT_EQ(driver.startedIn, tables.path()) << "Open after Save";
    }
    recording::MeasurementTable table;
    table.append({1, 0, "5", "V", "DCV  600V", "Continuous"});
    report::DataReportOptions options;
    options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
    irx::test::FailOnNotice failing;
    options.notices = &failing;
    report::DataReportPreview preview(table, 1, options);
    {
        FileDialogDriver driver(reports.path(), QStringLiteral("report.csv"));
        preview.saveAs();
        EXPECT_EQ(driver.startedIn, tables.path()) << "the report's Save after Open";
    }
    EXPECT_TRUE(QFile::exists(reports.filePath(QStringLiteral("report.csv"))));
    {
        FileDialogDriver driver(tables.path(), QStringLiteral("again.xls"));
        dialogs.saveTableFileName();
        EXPECT_EQ(driver.startedIn, reports.path()) << "Save after the report's Save";
    }
    EXPECT_EQ(desktop::fileDialogFolder(), tables.path());
}

}  // namespace
}  // namespace irx::app
