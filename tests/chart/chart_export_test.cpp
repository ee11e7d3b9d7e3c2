#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <functional>
#include <optional>

#include "chart/chart_image.h"
#include "chart_rig.h"
#include "file_size_limit.h"

namespace irx::chart {
namespace {

using irx::test::FileSizeLimit;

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

// Runs a save as the chart's controls do, telling what it throws as a Failure.
void guardedSave(const std::function<void(ChartRig&)>& save, ChartRig& rig) {
    notice::runGuarded(rig.messages, [&] { save(rig); });
}

// The texts of an SVG drawing, one after the other. A text is written in runs where its font
// changes (the ohm sign comes from another), so the runs are joined.
QString svgText(const QString& drawing) {
    QString text;
    static const QRegularExpression run(QStringLiteral(">([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : run.globalMatch(drawing))
        text += match.captured(1);
    return text;
}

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
    const char* name;    // empty: the file dialog was cancelled
    QSize answered;      // to the size box: empty for the size offered, invalid to cancel
    QStringList after;   // the boxes after the file dialog; %1 is the file's name
    const char* starts;  // how the file begins; none when no file is written
    QSize picture;
};

// "Save chart as…" of the chart's menu asks for a name, then for a size, and writes what the
// extension says at that size.
TEST_F(ChartExport, SaveChartAsWritesPngOrSvgOfTheSizeAsked) {
    const QString offered = "chartPictureSize 1600x900";
    const QString saved = "information: graphic has saved on %1";
    const SaveAsCase cases[] = {
        {"chart.png", {0, 0}, {offered, saved}, "\x89PNG", {1600, 900}},
        {"chart.SVG", {1200, 500}, {offered, saved}, "<?xml", {1200, 500}},
        {"small.png", {300, 200}, {offered, saved}, "\x89PNG", {300, 200}},
        {"", {0, 0}, {}, nullptr, {}},
        {"chart.png", QSize(), {offered}, nullptr, {}},
        {"chart.gif",
         {0, 0},
         {"standardError: The chart is saved as a .png or .svg file, not as \"%1\""},
         nullptr,
         {}},
    };
    for (const SaveAsCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.answered.width()));
        ChartRig rig;
        rig.record({"1.5", "2.5", "0L"});
        rig.settle();
        const QString name = *c.name ? home.filePath(c.name) : QString();
        QFile::remove(name);
        rig.messages.chartFileName = name;
        rig.messages.pictureSize = c.answered;
        const QList<QAction*> menu = rig.panel->Chtshow()->contextMenu()->actions();
        ASSERT_EQ(menu.size(), 2);
        menu.at(1)->trigger();

        QStringList expected{"saveChartFileName"};
        for (const QString& box : c.after)
            expected << (box.contains("%1") ? box.arg(name) : box);
        EXPECT_EQ(rig.messages.shown, expected);
        if (!c.starts) {
            EXPECT_FALSE(QFile::exists(name));
            continue;
        }
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.starts));
        if (bytes.startsWith("<?xml")) {
            EXPECT_TRUE(bytes.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                           .arg(c.picture.width())
                                           .arg(c.picture.height())
                                           .toUtf8()));
            continue;
        }
        const QImage picture = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), c.picture);
        EXPECT_GT(pixelsOf(picture, QColor(255, 255, 128)), 0) << "the fill is drawn";
    }
}

// The picture shows what the chart shows, zoom and line included, under a caption of the date,
// the page, the records in view and the axes.
TEST_F(ChartExport, SaveChartAsShowsTheViewOnTheScreenUnderACaption) {
    ChartRig rig;
    rig.panel->tools().Maxrecord->setText("20");
    rig.recordNumbers(30);
    rig.record({"0L"}, kVolt);
    rig.settle();
    TrendChartView& chart = *rig.panel->Chtshow();
    chart.horizontalAxis()->setRange(23.5, 27.2);  // as a zoom sets it
    ASSERT_TRUE(chart.userView());
    rig.panel->tools().BtFill->setChecked(false);

    for (const char* file : {"view.svg", "view.png"}) {
        SCOPED_TRACE(file);
        rig.messages.chartFileName = home.filePath(file);
        rig.panel->saveChartAs();
        ASSERT_EQ(rig.messages.shown.size() % 3, 0);
        EXPECT_TRUE(rig.messages.shown.back().startsWith("information: "))
            << rig.messages.shown.back().toStdString();
    }
    QFile svg(home.filePath("view.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString drawing = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(svgText(drawing).contains(QStringLiteral(
        "Saved 2024-03-07 \u00B7 Page 2 of 2 \u00B7 Records 24 to 27 \u00B7 X: Record No. "
        "\u00B7 Y: Resistance (\u03A9, logarithmic) \u00B7 Right: Voltage (V)")));

    const QImage png = QImage(home.filePath("view.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pixelsOf(png, QColor(255, 255, 128)), 0) << "the line is shown, not the area";
    EXPECT_GT(pixelsOf(png, QColor(128, 255, 0)), 20);
    // The window's chart is as it was.
    EXPECT_EQ(chart.horizontalAxis()->min(), 23.5);
    EXPECT_EQ(chart.viewport()->size(), QSize(359, 207));
}

// A picture that does not fit on the disk leaves the picture it was to replace as it was, and
// no temporary file beside it.
TEST_F(ChartExport, APictureThatDoesNotFitLeavesTheOldOne) {
    makeFolder();
    const QString bitmap = folder() + "2403070905page1.bmp";
    const QString png = folder() + "saved.png";
    const QString svg = folder() + "saved.svg";
    const struct {
        const char* what;
        QString file;
        std::function<void(ChartRig&)> save;
    } cases[] = {
        {"the BMP button", bitmap, [](ChartRig& rig) { rig.panel->BtSaveClick(); }},
        {"Save chart as, PNG", png, [](ChartRig& rig) { rig.panel->saveChartAs(); }},
        {"Save chart as, SVG", svg, [](ChartRig& rig) { rig.panel->saveChartAs(); }},
    };
    qsizetype pictures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++pictures;
        const QByteArray old(600, 'o');
        {
            QFile file(c.file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        ChartRig rig;
        rig.record({"1.5", "2.5", "0L"});
        rig.settle();
        rig.messages.chartFileName = c.file;
        {
            const FileSizeLimit fullDisk(1000);
            guardedSave(c.save, rig);
        }
        ASSERT_FALSE(rig.messages.shown.isEmpty());
        EXPECT_EQ(rig.messages.shown.back(),
                  "standardError: Cannot write file \"" + c.file + "\". File too large");
        QFile file(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), pictures)
            << "no temporary file left";
    }
}

}  // namespace
}  // namespace irx::chart
