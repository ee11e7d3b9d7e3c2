#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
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

TEST_F(ChartExport, AMissingFolderIsReportedAndNothingSaidOfSuccess) {
    ChartRig rig;
    QTest::mouseClick(rig.panel->tools().BtSave, Qt::LeftButton);
    EXPECT_EQ(rig.messages.shown, QStringList{"standardError: Cannot create file \"" + folder() +
                                              "2403070905page1.bmp\". No such file or directory"});
}

}  // namespace
}  // namespace irx::chart
