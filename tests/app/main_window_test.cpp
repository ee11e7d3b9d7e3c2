/*
 * Drives the main window from outside and checks what the user would meet: its first look,
 * recording, saving, help, the Tests window and closing. Most tests share a fixture that builds a
 * window with scripted dialogs, a fixed clock and temporary folders. Reports go in through the
 * window's own entry point, and results are read back from the grid, the session's policy and the
 * list of dialogs shown. Answers and file names must be scripted before the click that asks for
 * them, and the grid's rows may be counted only once its batches have arrived. The last two tests
 * do without the fixture: one checks the error box text, the other a controller that cannot watch
 * for devices.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <fstream>
#include <functional>

#include "app/clickable_panel.h"
#include "app/manual_window.h"
#include "app/measurement_grid.h"
#include "app/record_menu.h"
#include "app/recording_toolbar.h"
#include "app/standard_error_box.h"
#include "app/test_list_model.h"
#include "app/tests_window.h"
#include "app/window_regions.h"
#include "fake_dialogs.h"
#include "link/capture_file.h"
#include "recording/integer_text.h"
#include "recording/measurement_model.h"
#include "replica/lcd_replica.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

using recording::RecordLimitItem;

using test::FixedClock;

class WindowTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so the options can point at the clock, the
    // folders and this fixture although they are declared further down.
    WindowTest() {
        auto fake = std::make_unique<FakeDialogs>();
        // The plain pointer is taken before the move below hands the fake to the options;
        // afterwards it is the test's only way to script answers and read what was shown.
        dialogs = fake.get();
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock;
        // A fixed separator and time format, with the fixed clock, let the tests expect exact
        // texts such as "1.234" and "14:05:09" whatever the machine's locale.
        options.decimalSep = ".";
        options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
        options.journalFolder = journalFolder.path().toStdString();
        // Records the address instead of opening it, and answers with openSucceeds as it stands at
        // the time of the call, so a test can change the outcome between two key presses.
        options.openUrl = [this](const QUrl& url) {
            openedUrls << url;
            return openSucceeds;
        };
        // The one place given for the manual lies in a new temporary folder, so the file is
        // missing until a test creates it.
        options.manualPlaces = {manualFile()};
        // A folder of its own: the help test puts a help file there, and the same tests run
        // at once in other locales.
        options.appPath = appFolder.path() + '/';
        window = std::make_unique<TFrmTest>(std::move(options));
    }

    void feedFrames(int count) { test::feedExampleFrames(*window, count); }

    // The grid's rows once it has shown every record: new rows reach it in batches.
    int gridRows() const {
        // An EXPECT, because gtest's ASSERT macros need a function that returns void. If the grid
        // does not catch up, the failure is reported and the count so far is still returned.
        EXPECT_TRUE(test::gridCaughtUp(*window));
        return window->DBGrid1()->model()->rowCount();
    }
    QString manualFile() const { return manualFolder.path() + "/manual.html"; }

    FixedClock clock;
    // Not owned: the fake is handed over with the window's options, so this must not be used once
    // the window is gone.
    FakeDialogs* dialogs = nullptr;
    QList<QUrl> openedUrls;
    bool openSucceeds = true;
    QTemporaryDir journalFolder;
    QTemporaryDir manualFolder;
    QTemporaryDir appFolder;
    // Declared last and so destroyed first, while the clock, the folders and the list its openUrl
    // callback writes to still exist.
    std::unique_ptr<TFrmTest> window;
};

TEST_F(WindowTest, StartsWithItsDesignState) {
    EXPECT_EQ(window->windowTitle(), "IRX900 1.00");
    // Shown before the viewport is measured, as a widget's layout is not settled until then.
    window->show();
    EXPECT_EQ(window->scrollArea()->viewport()->size(),
              QSize(TFrmTest::kClientWidth, TFrmTest::kClientHeight))
        << "the first view shows the designed client area, scroll bars beside it";
    // Equal minimum and maximum sizes are what pin the window; the missing maximize button is
    // checked separately.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window must not resize";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->canvas()->size(), QSize(757, 821));

    // Every region where the table puts it, on the canvas; all but SetFeature in the first view.
    const QRect canvas({0, 0}, window->canvas()->size());
    const QRect firstView(0, 0, TFrmTest::kClientWidth, TFrmTest::kClientHeight);
    for (const WindowRegion& r : kWindowRegions) {
        // Built from pointer and length, so the name in the table needs no terminating zero.
        const QString name = QString::fromLatin1(r.objectName.data(), r.objectName.size());
        SCOPED_TRACE(name.toStdString());
        const auto* widget = window->canvas()->findChild<QWidget*>(name);
        // Ends the whole test when a region has no widget, because the next line would dereference
        // null.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), r.place);
        EXPECT_TRUE(canvas.contains(r.place));
        // SetFeature may lie outside the first view and be reached by scrolling, but it must still
        // be inside the canvas, as checked just above.
        if (r.objectName != region::kSetFeature.objectName) {
            EXPECT_TRUE(firstView.contains(r.place));
        }
    }
    EXPECT_EQ(window->Panel2()->caption(), "Connect");
    EXPECT_EQ(window->Panel3()->caption(), "Exit");

    const replica::ReplicaState& shown = window->Panel4()->state();
    for (std::size_t i = 0; i < replica::kElementCount; ++i) {
        const auto e = static_cast<replica::Element>(i);
        // At the start CONok is the one element hidden; the blink count in the frame test below
        // relies on this.
        EXPECT_EQ(shown.isVisible(e), e != replica::Element::CONok) << i;
    }

    RecordingToolbar* bar = window->Panel7();
    EXPECT_TRUE(bar->RepeatSet->isChecked());
    EXPECT_FALSE(bar->RecordSI->isChecked());
    EXPECT_EQ(bar->RecordSITime->text(), "10");
    EXPECT_EQ(bar->RecordSI->text(), "Sampling Interval              'S");
    EXPECT_EQ(bar->SpeedButton2->toolTip(), "Delete Data");
    EXPECT_EQ(bar->SpeedButton1->toolTip(), "Save Data");
    EXPECT_EQ(bar->SpeedButton3->toolTip(), "Open Data");
    EXPECT_EQ(bar->MajPrint->toolTip(), "Print Data");

    for (std::size_t i = 0; i < recording::kRecordLimitItemCount; ++i) {
        const auto item = static_cast<RecordLimitItem>(i);
        // Exactly the 10k item is checked, which has to agree with the policy's limit of 10000
        // below.
        EXPECT_EQ(window->recordMenu()->item(item)->isChecked(), item == RecordLimitItem::set10k);
    }
    EXPECT_EQ(window->session().policy().recordLimit(), 10000);
    EXPECT_EQ(window->session().policy().sampleCountdown(), 0);

    EXPECT_TRUE(window->SampInterTime().isActive());
    EXPECT_EQ(window->SampInterTime().interval(), std::chrono::milliseconds(1000));
    EXPECT_FALSE(window->Timer2().isActive());
    EXPECT_EQ(window->DBGrid1()->visualColumnTitles(),
              QStringList({"Measurement No.", "Time", "Value", "Unit", "Function", "Remark"}));
    const int widths[] = {106, 92, 72, 78, 109, 132};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(window->DBGrid1()->horizontalHeader()->sectionSize(c), widths[c]) << c;
    }
    EXPECT_EQ(window->DBGrid1()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // Callers append a file name directly, as the help test does with "zm40.hlp", so the path must
    // keep its final slash.
    EXPECT_TRUE(window->AppPath().endsWith('/'));
}

// Two whole frames go in through the helper and a third report by report, so that the answer to
// each report can be checked.
TEST_F(WindowTest, FramesReachReplicaGridAndWatchdog) {
    feedFrames(2);
    // The report that ends a frame tells the link to restart the watchdog and pace the reader;
    // the reports that only carry bytes ask nothing.
    for (std::size_t i = 0; i < test::kExampleFrame.size(); ++i) {
        const link::ReportHandled handled = window->ReadZM40(test::kExampleFrame[i]);
        // True for the last report alone. Adding 1 to the index avoids subtracting from an
        // unsigned size.
        const bool ends = i + 1 == test::kExampleFrame.size();
        EXPECT_EQ(handled.frameDelivered, ends) << i;
        EXPECT_EQ(handled.frameAccepted, ends) << i;
    }
    // All three frames carry the same value, yet they make three rows because Repeat is checked
    // when the window starts.
    EXPECT_EQ(gridRows(), 3);
    // Hidden at the start, the element is visible after the first frame, hidden after the second
    // and visible after the third; an even number of frames would leave it hidden.
    EXPECT_TRUE(window->Panel4()->state().isVisible(replica::Element::CONok));  // blinked 3 times
    const QAbstractItemModel* model = window->DBGrid1()->model();
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), "3");
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "14:05:09");
    EXPECT_EQ(model->data(model->index(2, 2)).toString(), "1.234");
    EXPECT_EQ(model->data(model->index(2, 3)).toString(), "GΩ");
    EXPECT_EQ(model->data(model->index(2, 4)).toString(), "IR:1000V 40GΩ");
    EXPECT_EQ(model->data(model->index(2, 5)).toString(), "Timed");
    EXPECT_EQ(window->DBGrid1()->currentIndex().row(), 2) << "the grid follows the newest record";
    // The row header marks the current row with the character U+25B6, so the mark has moved along
    // with the newest record.
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QString(QChar(0x25B6)));
}

TEST_F(WindowTest, RecordLimitItemsCheckOneAndSetTheLimit) {
    window->recordMenu()->item(RecordLimitItem::set1k)->trigger();
    EXPECT_EQ(window->session().policy().recordLimit(), 1000);
    window->recordMenu()->item(RecordLimitItem::setlimit)->trigger();
    EXPECT_EQ(window->session().policy().recordLimit(), 10'000'000);
    int checked = 0;
    for (std::size_t i = 0; i < recording::kRecordLimitItemCount; ++i) {
        // Adds each item's checked state as 0 or 1. A total of 1 shows that choosing setlimit
        // unchecked set1k, chosen just before.
        checked += window->recordMenu()->item(static_cast<RecordLimitItem>(i))->isChecked();
    }
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(window->recordMenu()->item(RecordLimitItem::setlimit)->isChecked());
}

TEST_F(WindowTest, RepeatAndIntervalControlsSteerThePolicy) {
    RecordingToolbar* bar = window->Panel7();
    // Switched off before the first frame: of the three equal readings the first is recorded and
    // the next two are dropped.
    bar->RepeatSet->setChecked(false);
    feedFrames(3);
    EXPECT_EQ(gridRows(), 1) << "equal values are recorded once without Repeat";

    bar->RecordSI->setChecked(true);
    EXPECT_TRUE(window->session().policy().samplingInterval());
    // Changing the text is enough to restart the countdown; no Enter or loss of focus is needed.
    bar->RecordSITime->setText("7");
    EXPECT_EQ(window->session().policy().sampleCountdown(), 7);
    // Calls the timer's handler directly, so one tick takes the countdown from 7 to 6 without a
    // second's wait.
    window->SampInterTimeTimer();
    EXPECT_EQ(window->session().policy().sampleCountdown(), 6);
}

TEST_F(WindowTest, IntervalBoxDropsTypedNonDigitsButKeepsEditingKeys) {
    QLineEdit* box = window->Panel7()->RecordSITime;
    box->setFocus();
    box->end(false);
    // The box starts with "10" and the cursor at its end. Of the typed characters just 1 and 2 get
    // through, which gives "1012".
    QTest::keyClicks(box, "a1 b-2+.");
    EXPECT_EQ(box->text(), "1012");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "101");
    // The policy follows edits made by key as well: the countdown equals the text left after
    // Backspace.
    EXPECT_EQ(window->session().policy().sampleCountdown(), 101);

    // Each step starts from "1234" with the cursor at its end.
    struct Step {
        // Names the step in a failure message, since the loop runs them all from one line.
        const char* what;
        std::function<void()> keys;
        const char* text;
    };
    const Step steps[] = {
        {"Home, Delete",
         [&] {
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Delete);
         },
         "234"},
        {"Left, Backspace",
         [&] {
             // The cursor moves between 3 and 4, so Backspace removes the 3 and leaves "124".
             QTest::keyClick(box, Qt::Key_Left);
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         "124"},
        {"Home, End, 5",
         [&] {
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_5);
         },
         "12345"},
        {"Ctrl+A, 7",
         [&] {
             // Ctrl+A has to select although a plain "a" is dropped as a non-digit; the 7 then
             // replaces the whole selection.
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_7);
         },
         "7"},
        {"Ctrl+A, Ctrl+X, Ctrl+V twice",
         [&] {
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             // The cut empties the box, so the two pastes give "1234" twice and nothing of the
             // first text remains beside them.
             QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         },
         "12341234"},
        {"Shift+Left, Ctrl+C, End, Ctrl+V",
         [&] {
             QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
             // End drops the selection of the "4" just copied. Without it the paste would replace
             // that digit and the text would stay "1234".
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         },
         "12344"},
        {"9, Ctrl+Z",
         [&] {
             QTest::keyClick(box, Qt::Key_9);
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
         },
         "1234"},
    };
    for (const Step& step : steps) {
        // Setting the text also clears the selection and the undo history, so a step cannot reach
        // back into the one before it, which matters for Ctrl+Z. The clipboard does carry over,
        // but both steps that paste fill it first.
        box->setText("1234");
        box->end(false);
        step.keys();
        EXPECT_EQ(box->text(), step.text) << step.what;
    }
}

TEST_F(WindowTest, IntervalTextThatIsNoIntegerKeepsTheCountdown) {
    window->RecordSITimeChange("25");
    try {
        // The number is all digits and would fit in 64 bits, so what is refused here is its size,
        // not a character.
        window->RecordSITimeChange("99999999999");
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "no conversion error";
    } catch (const recording::InvalidIntegerError& e) {
        EXPECT_STREQ(e.what(), "'99999999999' is not a valid integer value");
        // The exception's text has no full stop; the error box text adds it after the final "e".
        EXPECT_EQ(errorBoxText(QString::fromUtf8(e.what())),
                  "'99999999999' is not a valid integer value.");
    }
    // The failed conversion must leave the policy untouched: 25 comes from the valid call before
    // it.
    EXPECT_EQ(window->session().policy().sampleCountdown(), 25);
}

TEST_F(WindowTest, DeleteDataAsksAndEmptiesOnlyOnYes) {
    feedFrames(4);
    // The answer No: the question is still asked and recorded, but all four rows stay.
    dialogs->confirmAnswers = {false};
    window->ClearRClick();
    EXPECT_EQ(gridRows(), 4);
    EXPECT_EQ(dialogs->shown.back(),
              "confirm: Do you want to remove the current data and create a new data?");

    dialogs->confirmAnswers = {true};
    window->ClearRClick();
    EXPECT_EQ(gridRows(), 0);
    // Emptying the table also restarts the numbering, so the frame fed next becomes record 1 and
    // not 5.
    EXPECT_EQ(window->session().policy().recordNo(), 1);
    feedFrames(1);
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(window->DBGrid1()->model()->data(window->DBGrid1()->model()->index(0, 0)).toString(),
              "1");
}

TEST_F(WindowTest, SaveFollowsTheGridsColumnOrderAndOpenAddsTheRecords) {
    QTemporaryDir dir;
    feedFrames(2);
    // Moves the section at visual position 5 to position 0. This changes the order on screen,
    // while the model's column numbers stay as they were.
    window->DBGrid1()->horizontalHeader()->moveSection(5, 0);  // Remark first
    dialogs->saveName = dir.filePath("run.xls");
    window->Save_asClick();
    // Stops here if the save was not reported as done, since the rest of the test reads that file.
    ASSERT_EQ(dialogs->shown.back(),
              "message: Save table to specified file: " + dir.filePath("run.xls") + " Scuss!");
    EXPECT_EQ(window->unsavedRecords(), 0u);

    QFile file(dir.filePath("run.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The grid's order is for reading only: the titles stay over the fields they name.
    EXPECT_TRUE(text.startsWith("Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"))
        << text.constData();
    // The ohm sign, shown in the grid as one character, is stored in the file as the two bytes A6
    // B8, its GB2312 code, and not as UTF-8.
    EXPECT_TRUE(text.contains("1\t14:05:09\t1.234\tG\xA6\xB8\tIR:1000V 40G\xA6\xB8\tTimed\r\n"))
        << text.constData();

    dialogs->openName = dir.filePath("run.xls");
    window->OpenClick();
    // The two records on show are kept and the two from the file come after them, which makes
    // four.
    EXPECT_EQ(gridRows(), 4) << "a text file adds its records";
    EXPECT_FALSE(
        static_cast<recording::MeasurementModel*>(window->DBGrid1()->model())->isSuspended())
        << "the grid's display resumes after the load";

    // A load that fails must report the error and leave the four rows alone.
    dialogs->openName = dir.filePath("missing.xls");
    window->OpenClick();
    EXPECT_EQ(dialogs->shown.back(), "systemError: Failed to Load File!");
    EXPECT_EQ(gridRows(), 4);
}

// With saveName and openName left unset both dialogs count as cancelled, so neither a success nor
// an error message may follow.
TEST_F(WindowTest, CancelledDialogsDoNothing) {
    feedFrames(1);
    window->Save_asClick();
    window->OpenClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(gridRows(), 1);
}

// F1 hands the meter's help file to the desktop when it is beside the program and the desktop
// takes it; otherwise the program's own manual opens in its window.
TEST_F(WindowTest, HelpKeyOpensTheHelpFileOrElseTheManual) {
    const QString help = window->AppPath() + "zm40.hlp";
    // The ASSERT inside returns from this lambda alone, so the test would go on after a file that
    // could not be created.
    auto create = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // An empty file will do: its being there decides whether it is handed over, not its content.
    create(help, "");
    create(manualFile(), "<html><body><h1>IRX900 Link</h1></body></html>");
    // The window pointer is tested first because it is null until the manual has been opened once.
    // Comparing the source proves that the browser shows the file from the fixture's folder.
    auto manualShown = [this] {
        const ManualWindow* manual = window->manualWindow();
        return manual && manual->isVisible() &&
               manual->browser()->source() == QUrl::fromLocalFile(manualFile());
    };

    window->HELP1Click();
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(openedUrls.front().toLocalFile(), help);
    // The manual's window is not even created when the desktop accepts the help file.
    EXPECT_FALSE(window->manualWindow());

    openSucceeds = false;
    window->HELP1Click();
    EXPECT_TRUE(manualShown()) << "a desktop without a viewer for it gets the manual";
    // Closed so that the next check proves the manual was opened again and was not just left on
    // screen.
    window->manualWindow()->close();
    QFile::remove(help);

    openSucceeds = true;
    window->HELP1Click();
    // The two entries come from the first two key presses; the third finds no help file and must
    // not add another.
    EXPECT_EQ(openedUrls.size(), 2) << "a missing file is not handed to the viewer";
    EXPECT_TRUE(manualShown());
    EXPECT_TRUE(window->manualWindow()->browser()->toPlainText().contains("IRX900 Link"));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    window->manualWindow()->close();
    QFile::remove(manualFile());
    // With both files gone the fallback ends in a warning that names the place where the manual
    // was looked for.
    window->HELP1Click();
    EXPECT_EQ(dialogs->shown.back(), "warning: " + HelpLauncher::failureText(manualFile()));
}

TEST_F(WindowTest, TheHelpMenuFollowsRecordTestsAndHistoryWithTheManualAndAbout) {
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->menu(), window->recordMenu());
    EXPECT_EQ(menus[1]->text(), "&Tests");
    EXPECT_EQ(menus[2]->text(), "Hi&story");
    EXPECT_EQ(menus[3]->text(), "&Help");
    const QList<QAction*> items = window->helpMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Manual");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(items[1]->text(), "About IRX900");

    items[1]->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1);
    const QString about = dialogs->shown.back();
    EXPECT_TRUE(about.startsWith("about: About IRX900: ")) << about.toStdString();
    // qVersion() gives the version of the Qt library loaded at run time, so this expectation
    // follows the installed Qt.
    EXPECT_TRUE(about.contains(QStringLiteral("Qt ") + qVersion())) << about.toStdString();
    // Compares just the start of the version, so another 0.x release of hidapi still passes.
    EXPECT_TRUE(about.contains(QStringLiteral("hidapi 0."))) << about.toStdString();
    EXPECT_TRUE(about.contains("60-irx900.rules")) << about.toStdString();
}

// The Tests window follows the session: the test the frames record grows in it, and a Delete
// leaves no test behind.
TEST_F(WindowTest, TheTestsWindowFollowsTheRecordedTest) {
    feedFrames(3);
    // The Tests entry in the menu bar opens the window directly when triggered. The frames came
    // first, so the window must also pick up a test that was already under way.
    window->menuBar()->actions()[1]->trigger();
    TestsWindow* tests = window->testsWindow();
    ASSERT_NE(tests, nullptr);
    EXPECT_TRUE(tests->isVisible());
    ASSERT_EQ(tests->listModel()->rowCount(), 1);
    // Kept as a number, since the test's own count changes when more frames arrive.
    const std::size_t readings = window->session().tests().tests().front().readings;
    EXPECT_EQ(readings, window->session().table().size());

    feedFrames(2);
    // The new frames extend the same test: there is still one, with two more readings.
    ASSERT_EQ(window->session().tests().tests().size(), 1U);
    EXPECT_EQ(window->session().tests().tests().front().readings, readings + 2);

    dialogs->confirmAnswers = {true};
    window->ClearRClick();
    EXPECT_EQ(tests->listModel()->rowCount(), 0);
}

TEST_F(WindowTest, ExitAsksOnlyWhenRecordsWereNeverSaved) {
    EXPECT_TRUE(window->mayClose());
    EXPECT_TRUE(dialogs->shown.isEmpty()) << "nothing to lose, nothing asked";

    feedFrames(3);
    // Cancel keeps the window open, and the question names the number of readings at stake.
    dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Cancel};
    EXPECT_FALSE(window->mayClose());
    EXPECT_TRUE(dialogs->shown.back().contains("3 recorded readings"))
        << dialogs->shown.back().toStdString();
    dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Discard};
    // Discard permits closing but does not empty the table, so the same readings can still be
    // saved below.
    EXPECT_TRUE(window->mayClose());

    QTemporaryDir dir;
    dialogs->saveName = dir.filePath("kept.xml");
    window->Save_asClick();
    // The save has added its own message by now, so the count is taken after it; an unchanged
    // count shows that closing asked nothing.
    const auto asked = dialogs->shown.size();
    EXPECT_TRUE(window->mayClose());
    EXPECT_EQ(dialogs->shown.size(), asked);
}

TEST_F(WindowTest, DemoCaptureThroughTheWindowFillsTheGrid) {
    // IRX_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path at
    // compile time.
    std::ifstream in(IRX_SOURCE_DIR "/data/demo-session.capture");
    ASSERT_TRUE(in.is_open());
    link::CaptureReader reader(in);
    int frames = 0;
    while (auto report = reader.next()) {
        window->ReadZM40(*report);
        // Counts frames from the raw reports: one whose first byte has its low four bits zero
        // counts, so 0xF0 adds 1 and 0xF1 adds 0. The size test comes first to keep an empty
        // report from being indexed.
        frames += report->data.size() > 0 && (report->data[0] & 0x0F) == 0;
    }
    // Compares two independent counts: the rows that went through the window and the frames
    // counted in the capture.
    EXPECT_EQ(gridRows(), frames);
    const QAbstractItemModel* model = window->DBGrid1()->model();
    EXPECT_EQ(model->data(model->index(0, 4)).toString(), "IR:500V 20GΩ");
    EXPECT_EQ(model->data(model->index(frames - 1, 4)).toString(), "ACV  600V");
}

// The rule compares the last character with the full stop, code 46: "7" (55), "?" (63) and letters
// are higher and get one, "-" (45) is lower and does not. A text already ending in a full stop,
// and an empty one, stay as they are.
TEST(StandardErrorBox, AddsAFullStopAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    } const cases[] = {
        {"no file", "no file."}, {"done.", "done."}, {"value 7", "value 7."},
        {"what?", "what?."},     {"a-", "a-"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace irx::app

// A system whose device arrivals cannot be watched: the window says once what that means.
TEST(WindowWithoutArrivalNotices, SaysOnceThatALaterCableNeedsConnect) {
    // A controller with no devices: it drops the event receiver, never calls the enumerate handler
    // and checks out nothing. What the test turns on is the false from watchesArrivals. Declared
    // before the window, it outlives the window that holds a pointer to it.
    class Unwatched final : public irx::link::HidController {
      public:
        void setEvents(irx::link::HidControllerEvents*) override {}
        void enumerate(const EnumerateHandler&) override {}
        std::unique_ptr<irx::link::HidDevice> checkOut(std::size_t) override { return nullptr; }
        bool watchesArrivals() const override { return false; }
    } unwatched;
    auto fake = std::make_unique<irx::app::FakeDialogs>();
    irx::app::FakeDialogs* dialogs = fake.get();
    irx::app::TFrmTest::Options options;
    options.dialogs = std::move(fake);
    options.hidController = &unwatched;
    options.journal = false;
    irx::app::TFrmTest window(std::move(options));
    QCoreApplication::processEvents();
    // The second pass gives a repeated warning the chance to appear; the comparison below is with
    // the whole list, so a second entry would fail it.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->shown, QStringList{"warning: " + irx::app::TFrmTest::kArrivalsNotWatched});
}
