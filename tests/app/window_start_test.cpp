// `irx900 FILE...`: the table files named on the command line open once the window is up, as
// Open opens them, and one that cannot be loaded is told while the window stays.

#include "app/window_start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/program_options.h"
#include "command_args.h"
#include "fake_dialogs.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

// Records two readings and saves them under `fileName`.
void saveTwoReadings(const QString& fileName) {
    test::FixedClock clock;
    auto fake = std::make_unique<FakeDialogs>();
    fake->saveName = fileName;
    TFrmTest::Options options;
    options.dialogs = std::move(fake);
    options.clock = &clock;
    options.decimalSep = ".";
    options.journal = false;
    TFrmTest source(std::move(options));
    test::feedExampleFrames(source, 2);
    source.Save_asClick();
}

TEST(WindowStart, TheFilesNamedOnTheCommandLineOpenOnceTheWindowIsUp) {
    QTemporaryDir scratch;
    const QString text = scratch.filePath("run.xls");
    const QString xml = scratch.filePath("run.xml");
    const QString missing = scratch.filePath("missing.txt");
    saveTwoReadings(text);
    saveTwoReadings(xml);

    ProgramOptions commandLine;
    const irx::test::Args args{"irx900", "--demo", xml.toStdString(), missing.toStdString(),
                               text.toStdString()};
    ASSERT_EQ(commandLine.asked(static_cast<int>(args.span().size()), args.span().data()),
              ProgramOptions::Asked::Window);
    EXPECT_TRUE(commandLine.parser.isSet(commandLine.demo));
    ASSERT_EQ(commandLine.tableFiles(), QStringList({xml, missing, text}));

    test::FixedClock clock;
    auto fake = std::make_unique<FakeDialogs>();
    FakeDialogs& dialogs = *fake;
    TFrmTest::Options options;
    options.dialogs = std::move(fake);
    options.clock = &clock;
    options.decimalSep = ".";
    options.journal = false;
    TFrmTest window(std::move(options));
    window.show();
    notice::NoNotices unexpected;
    startShownWindow(window, commandLine.tableFiles(), unexpected);
    EXPECT_EQ(window.session().table().size(), 0u) << "nothing is read before the event loop runs";

    QCoreApplication::processEvents();
    // The XML file's two readings, then the text file's two added; the missing file between.
    EXPECT_EQ(window.session().table().size(), 4u);
    EXPECT_TRUE(test::gridCaughtUp(window));
    EXPECT_EQ(window.DBGrid1()->model()->rowCount(), 4);
    EXPECT_EQ(dialogs.shown, QStringList({"systemError: Failed to Load File!"}));
    EXPECT_EQ(dialogs.openNameAsked, 0) << "no name is asked for";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.unsavedRecords(), 0u);
}

}  // namespace
}  // namespace irx::app
