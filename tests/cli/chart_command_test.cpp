// irx900-cli chart, run as the program itself: it starts its own application without a display.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const QString kProgram = QStringLiteral(IRX_BINARY_DIR "/src/cli/irx900-cli");
// Regenerate with IRX_UPDATE_GOLDEN=1 build/tests/cli/cli_chart_tests, then look at the drawing.
const QString kGoldenSvg = QStringLiteral(IRX_SOURCE_DIR "/tests/cli/golden/chart-page1.svg");

// A recording as the window saves it: megohms rising into gigohms, two overloads, a value that is
// no number, then volts, DC and AC.
const QByteArray kTable =
    "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"
    "1\t10:04:30\t350.0\tM\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "2\t10:04:31\t664.6\tM\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "3\t10:04:32\t963.8\tM\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "4\t10:04:33\t1.248\tG\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "5\t10:04:34\t1.658\tG\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "6\t10:04:35\t2.913\tG\xA6\xB8\tIR:500V 20G\xA6\xB8\tContinuous\r\n"
    "7\t10:04:36\t0L\tG\xA6\xB8\tIR:2500 100G\xA6\xB8\tContinuous\r\n"
    "8\t10:04:37\t0L\tG\xA6\xB8\tIR:2500 100G\xA6\xB8\tContinuous\r\n"
    "9\t10:04:38\t---\tV\tDCV  600V\tContinuous\r\n"
    "10\t10:04:39\t12.01\tV\tDCV  600V\tContinuous\r\n"
    "11\t10:04:40\t11.98\tV\tDCV  600V\tContinuous\r\n"
    "12\t10:04:41\t230.2\tV\tACV  600V\tContinuous\r\n"
    "13\t10:04:42\t229.6\tV\tACV  600V\tContinuous\r\n"
    "14\t10:04:43\t4.5\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tContinuous\r\n";

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;  // standard output as it came
};

class ChartCommand : public ::testing::Test {
  protected:
    ChartCommand() {
        QFile file(dir.filePath("table.xls"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTable);
    }

    QString input() const { return dir.filePath("table.xls"); }

    // Runs `irx900-cli chart` with no platform asked for, in the locale given; with `fileBlocks`,
    // its files may grow to that many blocks of the shell's `ulimit -f` only, as on a full disk
    // (the signal of the limit ignored, so that a write fails instead).
    static CliRun chart(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8"),
                        int fileBlocks = 0) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(env);
        if (fileBlocks > 0) {
            process.start(
                QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"")
                                .arg(fileBlocks),
                            kProgram, QStringLiteral("chart")} +
                    args);
        } else {
            process.start(kProgram, QStringList{QStringLiteral("chart")} + args);
        }
        CliRun run;
        if (!process.waitForFinished(60'000)) {
            ADD_FAILURE() << "irx900-cli chart did not finish";
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.outBytes = process.readAllStandardOutput();
        run.out = QString::fromLocal8Bit(run.outBytes);
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    QTemporaryDir dir;
};

int pixelsWhere(const QImage& image, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixelColor(x, y));
    }
    return count;
}

TEST_F(ChartCommand, DrawsPngAndBmpAtTheSizeAsked) {
    struct Case {
        const char* file;
        QStringList options;
        QSize size;
    };
    const Case cases[] = {
        {"chart.png", {}, {800, 450}},
        {"chart.bmp", {}, {800, 450}},
        {"small.PNG", {"--size", "361x209"}, {361, 209}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString output = dir.filePath(c.file);
        const CliRun run = chart(QStringList{input(), output} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains("wrote page 1 of 1 (13 readings plotted from 14 records) to " +
                                     output + "\n"))
            << run.err.toStdString();
        const QImage image = QImage(output).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        // The area's fill, the overload markers' red, the volt axis' orange.
        EXPECT_GT(pixelsWhere(image, [](QColor p) { return p == QColor(255, 255, 128); }), 500);
        EXPECT_GT(pixelsWhere(image, [](QColor p) { return p == QColor(220, 0, 0); }), 5);
        EXPECT_GT(pixelsWhere(image,
                              [](QColor p) {
                                  return p.red() > 200 && p.green() > 80 && p.green() < 140 &&
                                         p.blue() < 60;
                              }),
                  20);
    }
}

// The SVG is the same bytes whatever the locale, and as checked by eye when the golden was made.
TEST_F(ChartCommand, DrawsTheGoldenSvgInEveryLocale) {
    if (std::getenv("IRX_UPDATE_GOLDEN") != nullptr) {
        const CliRun run = chart({input(), kGoldenSvg, "--decimal-sep", "."});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        GTEST_SKIP() << "wrote " << kGoldenSvg.toStdString();
    }
    QFile goldenFile(kGoldenSvg);
    ASSERT_TRUE(goldenFile.open(QIODevice::ReadOnly)) << "missing " << kGoldenSvg.toStdString();
    const QByteArray golden = goldenFile.readAll();
    ASSERT_TRUE(golden.startsWith("<?xml"));

    for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "zh_CN.GBK"}) {
        SCOPED_TRACE(locale);
        const QString output = dir.filePath(QStringLiteral("chart-%1.svg").arg(locale));
        const CliRun run = chart({input(), output, "--decimal-sep", "."}, locale);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        EXPECT_EQ(svg.size(), golden.size());
        EXPECT_TRUE(svg == golden) << "differs from " << kGoldenSvg.toStdString();
    }
}

// Runs of columns of `image` along row `y` where `wanted` holds, counted where at least `gap`
// columns lie between them.
int runsAlongRow(const QImage& image, int y, const std::function<bool(QColor)>& wanted,
                 int gap = 4) {
    int runs = 0;
    int since = gap;
    for (int x = 0; x < image.width(); ++x) {
        if (wanted(image.pixelColor(x, y))) {
            runs += since >= gap;
            since = 0;
        } else {
            ++since;
        }
    }
    return runs;
}

// No line or fill bridges the overloads or joins one test to the next: a test at 500 V, five
// overloads, more readings of that test, then a test at 1000 V.
TEST_F(ChartCommand, TheFillBreaksAtOverloadsAndWhereTheTestChanges) {
    QByteArray table = "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n";
    for (int no = 1; no <= 20; ++no) {
        const char* function = no <= 15 ? "IR:500V 20G\xA6\xB8" : "IR:1000V 40G\xA6\xB8";
        const QByteArray value =
            no > 5 && no <= 10 ? "0L" : QByteArray::number(1 + no * 0.1, 'f', 1);
        table += QByteArray::number(no) + "\t10:04:30\t" + value + "\tG\xA6\xB8\t" + function +
                 "\tContinuous\r\n";
    }
    QFile file(dir.filePath("tests.xls"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();

    const QString output = dir.filePath("tests.png");
    const CliRun run = chart({file.fileName(), output});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image = QImage(output).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    auto fill = [](QColor p) { return p == QColor(255, 255, 128); };
    // Along the row with the most fill, just above the bottom of the plot.
    int row = 0;
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += fill(image.pixelColor(x, y));
        if (count > most) {
            most = count;
            row = y;
        }
    }
    EXPECT_EQ(runsAlongRow(image, row, fill), 3);
}

// A picture that does not fit on the disk leaves the picture it was to replace as it was.
TEST_F(ChartCommand, APictureThatDoesNotFitLeavesTheOldOne) {
    for (const char* name : {"old.png", "old.svg", "old.bmp"}) {
        SCOPED_TRACE(name);
        const QString output = dir.filePath(name);
        const QByteArray old(3000, 'o');
        {
            QFile file(output);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const CliRun run = chart({input(), output}, QStringLiteral("C.UTF-8"), 8);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("Cannot write file \"" + output + "\". File too large"))
            << run.err.toStdString();
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << "the table and the three old pictures, no temporary file";
}

TEST_F(ChartCommand, PagesAsTheChartDoes) {
    const CliRun run = chart({input(), dir.filePath("p3.png"), "--per-page", "5", "--page", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("wrote page 3 of 3 (13 readings plotted from 14 records) to " +
                                 dir.filePath("p3.png") + "\n"))
        << run.err.toStdString();
}

TEST_F(ChartCommand, RefusesWhatItCannotDo) {
    struct Case {
        const char* what;
        QStringList args;
        const char* message;
        int exitCode;  // 2 bad usage, 1 a failure at run time
    };
    const QString out = dir.filePath("out.png");
    const Case cases[] = {
        {"another format", {input(), dir.filePath("out.gif")}, "written as .png, .svg or .bmp", 2},
        {"a name without a format", {input(), dir.filePath("out")}, "written as .png", 2},
        {"standard output without --format", {input(), "-"}, "needs --format png|svg|bmp", 2},
        {"an unknown --format", {input(), out, "--format", "gif"}, "wants png, svg or bmp", 2},
        {"no output", {input()}, "OUT is required", 2},
        {"page 0", {input(), out, "--page", "0"}, "--page: wants a whole number", 2},
        {"a bad size", {input(), out, "--size", "0x10"}, "--size wants WIDTHxHEIGHT", 2},
        {"a size without height", {input(), out, "--size", "800"}, "--size wants", 2},
        {"a page past the last", {input(), out, "--page", "2"}, "there is no page 2", 1},
        {"a missing table", {dir.filePath("none.xls"), out}, "cannot load", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = chart(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(run.err.contains("Try 'irx900-cli chart --help'"), c.exitCode == 2)
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// `-` is standard output in the format --format names, which also names a file's format whatever
// its name: the same picture either way.
TEST_F(ChartCommand, WritesThePictureToStandardOutputInTheFormatAsked) {
    for (const char* format : {"svg", "png", "bmp"}) {
        SCOPED_TRACE(format);
        const QString named = dir.filePath(QStringLiteral("named-%1.picture").arg(format));
        const CliRun file = chart({input(), named, "--format", format, "--decimal-sep", "."});
        ASSERT_EQ(file.exitCode, 0) << file.err.toStdString();
        QFile written(named);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray picture = written.readAll();
        ASSERT_FALSE(picture.isEmpty());

        const CliRun piped = chart({input(), "-", "--format", format, "--decimal-sep", "."});
        ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
        EXPECT_TRUE(piped.outBytes == picture) << piped.outBytes.size() << " bytes";
        EXPECT_TRUE(piped.err.contains(
            "wrote page 1 of 1 (13 readings plotted from 14 records) to standard output\n"))
            << piped.err.toStdString();
    }
    const CliRun quiet = chart({input(), "-", "--format", "png", "--quiet"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.outBytes.startsWith("\x89PNG"));
    // The window system may still warn of its folders.
    EXPECT_FALSE(quiet.err.contains("wrote")) << quiet.err.toStdString();
}

}  // namespace
