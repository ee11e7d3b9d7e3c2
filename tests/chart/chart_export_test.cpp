#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "chart/chart_image.h"
#include "chart_rig.h"

namespace irx::chart {
namespace {

// Points the home folder at a fresh temporary folder for one test.
class ChartExport : public ::testing::Test {
  protected:
    ChartExport() : oldHome_(qgetenv("HOME")) { qputenv("HOME", home.path().toUtf8()); }
    ~ChartExport() override { qputenv("HOME", oldHome_); }

    QString folder() const { return home.path() + "/TestGraph/"; }
    void makeFolder() { ASSERT_TRUE(QDir(home.path()).mkdir("TestGraph")); }

    QTemporaryDir home;

  private:
    QByteArray oldHome_;
};

int pixelsOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

TEST(ChartImageFileName, StampsTheMinuteAndThePage) {
    EXPECT_EQ(
        chartImageFileName("/h/TestGraph/", QDateTime(QDate(2024, 3, 7), QTime(9, 5, 59)), "3"),
        "/h/TestGraph/2403070905page3.bmp");
    EXPECT_EQ(
        chartImageFileName("/h/TestGraph/", QDateTime(QDate(2031, 12, 24), QTime(23, 59)), "120"),
        "/h/TestGraph/3112242359page120.bmp");
}

TEST_F(ChartExport, SavesTheShownPageAsABitmapInTheHomeTestGraphFolder) {
    makeFolder();
    ChartRig rig;
    rig.recordNumbers(250);
    rig.settle();
    ASSERT_EQ(rig.caption(), "3");

    QTest::mouseClick(rig.panel->tools().BtSave, Qt::LeftButton);
    const QString name = folder() + "2403070905page3.bmp";
    EXPECT_EQ(rig.messages.shown, QStringList{"information: graphic has saved on " + name});

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == "BM");
    const QImage saved(name, "BMP");
    EXPECT_EQ(saved.size(), rig.panel->Chtshow()->viewport()->size());
    // The blue of the Save picture is on the screen but not in the file.
    const QColor saveBlue(45, 85, 170);
    EXPECT_GT(pixelsOf(rig.panel->Chtshow()->grab().toImage(), saveBlue), 0);
    EXPECT_EQ(pixelsOf(saved, saveBlue), 0);
    // The area's yellow fill is.
    EXPECT_GT(pixelsOf(saved.convertToFormat(QImage::Format_RGB32), QColor(255, 255, 128)), 0);
}

TEST_F(ChartExport, ASecondSaveInTheSameMinuteReplacesTheFile) {
    makeFolder();
    const QString name = folder() + "2403070905page1.bmp";
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1'000'000, 'x'));
    }
    ChartRig rig;
    rig.panel->BtSaveClick();
    EXPECT_FALSE(QImage(name, "BMP").isNull());
    EXPECT_LT(QFile(name).size(), 1'000'000);
}

TEST_F(ChartExport, AnEnlargedChartIsSavedAtItsEnlargedSize) {
    makeFolder();
    ChartRig rig;
    rig.scrollTo(ChartRig::kMaxScroll);
    rig.panel->TbSxClick();
    rig.panel->BtSaveClick();
    const QImage saved(folder() + "2403070905page1.bmp", "BMP");
    EXPECT_EQ(saved.size(), rig.panel->Chtshow()->viewport()->size());
    EXPECT_GT(saved.width(), 500);
}

TEST_F(ChartExport, AMissingFolderIsCreatedFirst) {
    ChartRig rig;
    QTest::mouseClick(rig.panel->tools().BtSave, Qt::LeftButton);
    const QString name = folder() + "2403070905page1.bmp";
    EXPECT_EQ(rig.messages.shown, QStringList{"information: graphic has saved on " + name});
    EXPECT_FALSE(QImage(name, "BMP").isNull());
}

TEST_F(ChartExport, AFolderThatCannotBeMadeIsReportedAndNothingSaidOfSuccess) {
    // The home "folder" is a file, so nothing can be made inside it.
    QFile file(home.path() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("HOME", file.fileName().toUtf8());
    ChartRig rig;
    QTest::mouseClick(rig.panel->tools().BtSave, Qt::LeftButton);
    EXPECT_EQ(rig.messages.shown,
              QStringList{"standardError: Cannot create file \"" + file.fileName() +
                          "/TestGraph/2403070905page1.bmp\". Not a directory"});
}

struct SaveAsCase {
    const char* name;    // empty: the dialog was cancelled
    const char* shown;   // the box after the dialog, "" for none
    const char* starts;  // how the file begins
};

// "Save chart as…" of the chart's menu asks for a name and writes what its extension says.
TEST_F(ChartExport, SaveChartAsWritesPngOrSvgAtTheChartsSize) {
    const SaveAsCase cases[] = {
        {"chart.png", "information: graphic has saved on ", "\x89PNG"},
        {"chart.SVG", "information: graphic has saved on ", "<?xml"},
        {"", "", nullptr},
        {"chart.gif", "standardError: The chart is saved as a .png or .svg file", nullptr},
    };
    for (const SaveAsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChartRig rig;
        rig.record({"1.5", "2.5", "0L"});
        rig.settle();
        const QString name = *c.name ? home.filePath(c.name) : QString();
        rig.messages.chartFileName = name;
        const QList<QAction*> menu = rig.panel->Chtshow()->contextMenu()->actions();
        ASSERT_EQ(menu.size(), 2);
        menu.at(1)->trigger();

        ASSERT_GE(rig.messages.shown.size(), 1);
        EXPECT_EQ(rig.messages.shown.at(0), "saveChartFileName");
        if (!*c.shown) {
            EXPECT_EQ(rig.messages.shown.size(), 1);
            continue;
        }
        ASSERT_EQ(rig.messages.shown.size(), 2);
        EXPECT_TRUE(rig.messages.shown.at(1).startsWith(c.shown))
            << rig.messages.shown.at(1).toStdString();
        if (!c.starts) {
            EXPECT_FALSE(QFile::exists(name));
            continue;
        }
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.starts));
        const QImage saved(name);
        if (name.endsWith("png")) {
            EXPECT_EQ(saved.size(), rig.panel->Chtshow()->viewport()->size());
            EXPECT_GT(pixelsOf(saved.convertToFormat(QImage::Format_RGB32), QColor(255, 255, 128)),
                      0);
        }
    }
}

}  // namespace
}  // namespace irx::chart
