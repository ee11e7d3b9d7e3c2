// The window's recovery journal: each record on the disk as it is recorded, emptied when the
// records are safe or given up, offered back after a run that did not end cleanly.

#include "files/io/recovery_journal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "fake_dialogs.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

namespace fs = std::filesystem;
using test::journalRecords;
using test::numbersOf;

// Only the number and the time differ between left records, as the recovery tests check just these
// two; leaveJournal fills in the other fields with fixed text.
struct Left {
    std::int32_t no;
    std::int32_t timeMs;
};

// Milliseconds since midnight, the form the records keep their time in: hms(14, 5, 9, 250) is (845
// * 60 + 9) * 1000 + 250 = 50,709,250. A full day is 86,400,000, well inside 32 bits.
constexpr std::int32_t hms(int h, int m, int s, int ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// A journal whose run ended without removing it, as after a crash or a kill.
fs::path leaveJournal(const fs::path& folder, const std::vector<Left>& records) {
    files::RecoveryJournal journal(folder);
    for (const Left& r : records) {
        journal.append({.no = r.no,
                        .timeMs = r.timeMs,
                        .value = "0.512",
                        .unit = "V",
                        .vRange = "DCV  600V",
                        .iRange = "Continuous"});
    }
    return journal.path();
}

// Each test gets a temporary folder and a clock of its own. A window that goes out of scope
// without close() leaves its journal on the disk, and several tests build on that or have to keep
// clear of it.
class RecoveryJournalWindow : public ::testing::Test {
  protected:
    struct Window {
        // Points into the fake that the window was given at construction, so it is valid only as
        // long as `window` is.
        FakeDialogs* dialogs = nullptr;
        std::unique_ptr<TFrmTest> window;

        // Hands out a non-const window from a const Window, so tests can hold the handle as const
        // and still click and close.
        TFrmTest* operator->() const { return window.get(); }
        void record(int count) const { test::feedExampleFrames(*window, count); }
        // Needs a journal: recoveryJournal() is null when the journal could not be made and again
        // after the window has closed. Tests that look at the file after closing take the path
        // first.
        fs::path journal() const { return window->recoveryJournal()->path(); }
        // What the grid shows once it has caught up: new rows reach it in batches.
        std::vector<std::int32_t> gridNumbers() const {
            // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile
            // in a function that returns one.
            EXPECT_TRUE(test::gridCaughtUp(*window));
            const QAbstractItemModel* model = window->DBGrid1()->model();
            std::vector<std::int32_t> numbers;
            for (int row = 0; row < model->rowCount(); ++row)
                numbers.push_back(model->data(model->index(row, 0)).toInt());
            return numbers;
        }
    };

    Window open(const fs::path& journalFolder) {
        Window w;
        auto fake = std::make_unique<FakeDialogs>();
        // Taken before the move below, which leaves `fake` null.
        w.dialogs = fake.get();
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        // The window keeps using the fixture's clock, so it must not outlive the test. All windows
        // of one test share the same time.
        options.clock = &clock;
        // Separator and time format are fixed so that expected texts such as "0.512" and
        // "08:00:00" do not depend on the machine's locale.
        options.decimalSep = ".";
        options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
        options.journalFolder = journalFolder;
        w.window = std::make_unique<TFrmTest>(std::move(options));
        return w;
    }
    Window open() { return open(folder); }

    test::FixedClock clock;
    QTemporaryDir scratch;
    // Members are initialised in the order they are declared: `scratch` has to stand before
    // `base`, and `base` before `folder`.
    fs::path base = scratch.path().toStdString();
    // Neither of the two levels exists when a test starts, so opening a journal here also has to
    // create the folders.
    fs::path folder = base / "state/irx900";
};

TEST_F(RecoveryJournalWindow, EachRecordIsInTheJournalAsSoonAsItIsRecorded) {
    clock.ms = hms(14, 5, 9, 250);
    const Window w = open();
    ASSERT_NE(w->recoveryJournal(), nullptr);
    EXPECT_EQ(w.journal().parent_path(), folder);
    EXPECT_EQ(journalRecords(w.journal()).size(), 0u);

    w.record(1);
    // Read back from the file while the window is still open, so a record held only in memory
    // would fail here.
    const recording::MeasurementTable first = journalRecords(w.journal());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.at(0), w->session().table().at(0)) << "milliseconds included";
    EXPECT_EQ(first.at(0).timeMs, hms(14, 5, 9, 250));

    w.record(2);
    // The timer's slot is run by hand; afterwards the file must still hold each of the three
    // records exactly once.
    w->SampInterTimeTimer();
    EXPECT_EQ(numbersOf(journalRecords(w.journal())), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(w.dialogs->shown.isEmpty());
}

TEST_F(RecoveryJournalWindow, IsOnByDefaultInTheUsersStateFolder) {
    const char* before = std::getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the text that getenv pointed to.
    const std::string saved = before ? before : "";
    ::setenv("XDG_STATE_HOME", base.c_str(), 1);
    // An empty folder in the options stands for the default place, which follows XDG_STATE_HOME.
    const Window w = open(fs::path());
    // Put back before the first ASSERT, which would leave the test early and let the changed
    // variable reach later tests. A variable that was not set before is removed, not set to empty.
    before ? ::setenv("XDG_STATE_HOME", saved.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    ASSERT_NE(w->recoveryJournal(), nullptr);
    EXPECT_EQ(w.journal().parent_path(), base / "irx900");
}

// Saved, deleted or replaced by a whole file, the records need the journal no more; a failed
// save, a No, a failed open or a text file's added records leave them as unsafe as they were.
TEST_F(RecoveryJournalWindow, IsEmptiedWhenTheRecordsAreSafeOrGoneAndKeptOtherwise) {
    // Two files to open, two records each.
    {
        // Recorded in a separate folder, so the journal this window leaves behind does not mix
        // with those of the cases.
        Window source = open(base / "source");
        source.record(2);
        for (const char* name : {"two.xls", "two.xml"}) {
            source.dialogs->saveName = QString::fromStdString((base / name).string());
            source->Save_asClick();
        }
    }
    struct Case {
        const char* what;
        std::function<void(const Window&)> act;
        std::size_t journalRecords;  // of the three recorded
        std::size_t unsaved;
        std::size_t tableRows;
    };
    const auto save = [&](const char* name) {
        // The returned function runs after this call has ended, so it copies `name`; a reference
        // to the parameter would dangle.
        return [this, name](const Window& w) {
            w.dialogs->saveName = QString::fromStdString((base / name).string());
            w->Save_asClick();
        };
    };
    const auto openFile = [&](const char* name, bool yes = true) {
        return [this, name, yes](const Window& w) {
            w.dialogs->confirmAnswers = {yes};
            w.dialogs->openName = QString::fromStdString((base / name).string());
            w->OpenClick();
        };
    };
    const auto deleteData = [](bool yes) {
        return [yes](const Window& w) {
            w.dialogs->confirmAnswers = {yes};
            w->ClearRClick();
        };
    };
    // A failed open keeps all three although the answer was Yes, so the journal may be emptied
    // only once the file has loaded. Opening text gives 3 + 2 = 5 rows but still 3 unsaved, since
    // the two added rows are already in a file.
    const Case cases[] = {
        {"save as text", save("out.xls"), 0, 0, 3},
        {"save as XML", save("out.xml"), 0, 0, 3},
        {"save that fails", save("no/such/folder/out.xls"), 3, 3, 3},
        {"Delete Data, Yes", deleteData(true), 0, 0, 0},
        {"Delete Data, No", deleteData(false), 3, 3, 3},
        {"open XML, Yes", openFile("two.xml"), 0, 0, 2},
        {"open XML, No", openFile("two.xml", false), 3, 3, 3},
        {"open XML that fails", openFile("missing.xml"), 3, 3, 3},
        {"open text", openFile("two.xls"), 3, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window per case starts with an empty journal of its own, although the earlier
        // cases' journals are still in the same folder.
        const Window w = open();
        w.record(3);
        c.act(w);
        EXPECT_EQ(journalRecords(w.journal()).size(), c.journalRecords);
        EXPECT_EQ(w->unsavedRecords(), c.unsaved);
        EXPECT_EQ(w->session().table().size(), c.tableRows);
        w.record(1);
        EXPECT_EQ(journalRecords(w.journal()).size(), c.journalRecords + 1)
            << "the journal goes on after it was emptied";
    }
}

// Every action that would throw unsaved readings away asks first, and No (also Enter's
// answer) keeps the table and the journal as they were. An action that keeps them asks nothing.
TEST_F(RecoveryJournalWindow, EveryActionThatDropsUnsavedReadingsAsksFirst) {
    {
        Window source = open(base / "source");
        source.record(2);
        for (const char* name : {"two.xls", "two.xml"}) {
            source.dialogs->saveName = QString::fromStdString((base / name).string());
            source->Save_asClick();
        }
    }
    const auto openFile = [this](const char* name) {
        return [this, name](const Window& w) {
            w.dialogs->openName = QString::fromStdString((base / name).string());
            w->OpenClick();
        };
    };
    struct Case {
        const char* what;
        std::function<void(const Window&)> act;
        const char* question;  // nullptr: nothing is asked
        // Exit leaves 3 because closing does not clear the table, and the missing file leaves 3
        // because nothing could be loaded in their place. Where nothing is asked, the count holds
        // for both answers.
        std::size_t rowsAfterYes;
    };
    const Case cases[] = {
        {"Exit", [](const Window& w) { w->close(); },
         "saveOrDiscard: 3 recorded readings have not been saved. Save them before exiting?", 3},
        {"Open an XML file", openFile("two.xml"),
         "confirm: 3 recorded readings have not been saved. Open two.xml and discard them?", 2},
        {"Delete Data", [](const Window& w) { w->ClearRClick(); },
         "confirm: Do you want to remove the current data and create a new data?", 0},
        {"Open a text file adds and asks nothing", openFile("two.xls"), nullptr, 5},
        {"Open a missing XML file asks before it is read", openFile("missing.xml"),
         "confirm: 3 recorded readings have not been saved. Open missing.xml and discard them?", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool yes : {false, true}) {
            const Window w = open();
            w.record(3);
            // Kept now because Exit with Discard takes the journal away from the window, and
            // w.journal() would then dereference null.
            const fs::path journal = w.journal();
            w.dialogs->confirmAnswers = {yes};
            // Exit's Discard gives the readings up as the others' Yes does.
            w.dialogs->saveOrDiscardAnswers = {yes ? SaveOrDiscard::Discard
                                                   : SaveOrDiscard::Cancel};
            c.act(w);
            // Only the questions are counted. Other boxes are noted in the same list, and the
            // anchored prefix keeps them out.
            const QStringList asked =
                w.dialogs->shown.filter(QRegularExpression("^(confirm|saveOrDiscard): "));
            if (!c.question) {
                EXPECT_TRUE(asked.isEmpty());
                EXPECT_EQ(w->session().table().size(), c.rowsAfterYes);
                continue;
            }
            // ASSERT, so that front() is not reached with an empty list.
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked.front(), c.question);
            if (!yes) {
                EXPECT_EQ(w->session().table().size(), 3u) << "No keeps the readings";
                EXPECT_EQ(w->unsavedRecords(), 3u);
                EXPECT_EQ(journalRecords(journal).size(), 3u);
            } else {
                EXPECT_EQ(w->session().table().size(), c.rowsAfterYes);
            }
        }
    }
}

TEST_F(RecoveryJournalWindow, ExitRemovesTheJournalOnlyWhenTheWindowReallyCloses) {
    const Window w = open();
    w.record(2);
    const fs::path journal = w.journal();
    // The same window is closed twice: after Cancel it has to be fully usable, with its journal in
    // place, for the second attempt.
    w.dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(journalRecords(journal).size(), 2u);

    w.dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Discard};
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(w->recoveryJournal(), nullptr);

    // Nothing unsaved: no question, and still no file left behind.
    const Window saved = open();
    saved.record(1);
    saved.dialogs->saveName = QString::fromStdString((base / "kept.xls").string());
    saved->Save_asClick();
    const fs::path savedJournal = saved.journal();
    EXPECT_TRUE(saved->close());
    EXPECT_FALSE(fs::exists(savedJournal));
    EXPECT_EQ(saved.dialogs->shown.filter("saveOrDiscard").size(), 0);
}

TEST_F(RecoveryJournalWindow, YesPutsTheRecordsBackUnsavedAndTheExitQuestionProtectsThem) {
    // The numbers start at 5 to stand apart from the window's own 1 and 2. The last time,
    // 20:02:03.750, appears in the question as 20:02:03: the milliseconds are cut, not rounded up.
    const fs::path left =
        leaveJournal(folder, {{5, hms(8, 0, 0, 500)}, {6, hms(8, 1, 0)}, {7, hms(20, 2, 3, 750)}});
    const Window w = open();
    w.record(2);
    w.dialogs->askAnswers = {true};
    w->offerRecovery();
    EXPECT_EQ(w.dialogs->shown,
              QStringList{"ask: 3 readings recorded until 20:02:03 were not saved when the "
                          "program last ended. Restore them?"});
    // The old file may go because the window's own journal now holds the restored records, as
    // checked below; a crash from here on loses nothing.
    EXPECT_FALSE(fs::exists(left));

    EXPECT_EQ(w.gridNumbers(), (std::vector<std::int32_t>{1, 2, 5, 6, 7})) << "after the table's";
    const QAbstractItemModel* grid = w->DBGrid1()->model();
    // Row 2 is the first restored record, after the window's two. The grid shows whole seconds,
    // while the journal still has the 500 ms.
    EXPECT_EQ(grid->data(grid->index(2, 1)).toString(), "08:00:00");
    EXPECT_EQ(grid->data(grid->index(4, 2)).toString(), "0.512");
    EXPECT_EQ(w->unsavedRecords(), 5u);
    const recording::MeasurementTable own = journalRecords(w.journal());
    EXPECT_EQ(numbersOf(own), (std::vector<std::int32_t>{1, 2, 5, 6, 7}));
    EXPECT_EQ(own.at(2).timeMs, hms(8, 0, 0, 500));

    w.record(1);
    EXPECT_EQ(w.gridNumbers().back(), 8) << "numbering goes on after the restored records";
    w.dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Cancel};
    EXPECT_FALSE(w->mayClose());
    EXPECT_EQ(w.dialogs->shown.back(),
              "saveOrDiscard: 6 recorded readings have not been saved. Save them before exiting?");

    // The window's own journal now holds six records, yet it is in use and so must not be offered
    // to the window itself.
    w->offerRecovery();
    EXPECT_EQ(w.dialogs->shown.filter("ask").size(), 1) << "offered once";
}

// The next number is the larger of the window's own next and the highest restored number plus one.
// With 4 recorded and {1, 2} restored, 5 stands against 3 and stays 5; with {9, 3} restored into
// an empty table, 9 + 1 gives 10.
TEST_F(RecoveryJournalWindow, RestoredNumbersOnlyEverRaiseTheNextNumber) {
    struct Case {
        int recordedBefore;
        std::vector<std::int32_t> restored;
        std::int32_t next;
    } const cases[] = {
        {0, {5, 6, 7}, 8},
        {0, {9, 3}, 10},  // the highest, not the last
        {4, {1, 2}, 5},   // below what the window already gave out
        {4, {5}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.recordedBefore << " recorded, next " << c.next);
        std::vector<Left> left;
        for (std::int32_t no : c.restored)
            left.push_back({no, hms(9, 0, 0)});
        // Each case needs a folder of its own, or it would also be offered the journals left by
        // the cases before it. The path is built from `next` and `recordedBefore`, so a new case
        // must not repeat a pair.
        const fs::path caseFolder =
            base / std::to_string(c.next) / std::to_string(c.recordedBefore);
        leaveJournal(caseFolder, left);
        const Window w = open(caseFolder);
        w.record(c.recordedBefore);
        w.dialogs->askAnswers = {true};
        w->offerRecovery();
        EXPECT_EQ(w->session().policy().recordNo(), c.next);
    }
}

TEST_F(RecoveryJournalWindow, NoDropsThemForGood) {
    const fs::path left = leaveJournal(folder, {{1, hms(7, 30, 0)}, {2, hms(7, 30, 1)}});
    const Window w = open();
    w.dialogs->askAnswers = {false};
    w->offerRecovery();
    ASSERT_EQ(w.dialogs->shown.size(), 1);
    EXPECT_TRUE(w.dialogs->shown[0].startsWith("ask: 2 readings recorded until 07:30:01 "));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(w->session().table().size(), 0u);
    EXPECT_EQ(w->unsavedRecords(), 0u);
    EXPECT_EQ(journalRecords(w.journal()).size(), 0u);
    // Dropped records do not count for the numbering: restoring 1 and 2 would have made the next
    // number 3.
    EXPECT_EQ(w->session().policy().recordNo(), 1);

    // Opened while the first window still runs, whose empty journal must not lead to a question
    // either.
    const Window later = open();
    later->offerRecovery();
    EXPECT_TRUE(later.dialogs->shown.isEmpty());
}

TEST_F(RecoveryJournalWindow, TwoWindowsKeepJournalsOfTheirOwnAndNeitherOffersTheOthers) {
    const Window first = open();
    Window second = open();
    // Both journals hold records before either window looks, so the missing question shows that
    // journals in use are passed over, not that there was nothing to find.
    first.record(2);
    second.record(1);
    first->offerRecovery();
    second->offerRecovery();
    EXPECT_TRUE(first.dialogs->shown.isEmpty());
    EXPECT_TRUE(second.dialogs->shown.isEmpty());
    EXPECT_NE(first.journal(), second.journal());
    EXPECT_EQ(numbersOf(journalRecords(first.journal())), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(numbersOf(journalRecords(second.journal())), (std::vector<std::int32_t>{1}));

    // The second one's run ends without closing, as in a crash: now the first may offer it.
    const fs::path orphan = second.journal();
    second.window.reset();
    first.dialogs->askAnswers = {true};
    first->offerRecovery();
    EXPECT_EQ(first.dialogs->shown.filter("ask: 1 readings recorded until 14:05:09 ").size(), 1);
    // The restored record keeps its number 1 even though the table already has one: restoring adds
    // rows and does not renumber or merge them.
    EXPECT_EQ(first.gridNumbers(), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_FALSE(fs::exists(orphan));
}

TEST_F(RecoveryJournalWindow, ALeftoverEmptyJournalIsRemovedWithoutAQuestion) {
    const fs::path left = leaveJournal(folder, {});
    const Window w = open();
    w->offerRecovery();
    EXPECT_TRUE(w.dialogs->shown.isEmpty());
    EXPECT_FALSE(fs::exists(left));
    // The window's own journal is just as empty as the leftover, but it is in use and has to stay.
    EXPECT_TRUE(fs::exists(w.journal()));
}

TEST_F(RecoveryJournalWindow, AJournalThatCannotBeWrittenWarnsOnceAndRecordingGoesOn) {
    // A file where the folder should be: the journal cannot be made, for root too.
    std::ofstream(base / "state");
    const Window w = open();
    EXPECT_EQ(w->recoveryJournal(), nullptr);
    EXPECT_TRUE(w.dialogs->shown.isEmpty()) << "not while the window is being built";
    // The warning waits for the event loop, so it appears only once events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.dialogs->shown.size(), 1);
    const QString& warning = w.dialogs->shown[0];
    EXPECT_TRUE(warning.startsWith("warning: The recovery journal cannot be written ("))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromStdString(folder.string()) + ": Not a directory"))
        << warning.toStdString();

    // With no journal, recording, the timer, deleting, saving and the offer all have to cope with
    // a null one. Deleting also starts the numbering again, so the two records that follow are 1
    // and 2.
    w.record(3);
    w->SampInterTimeTimer();
    w.dialogs->confirmAnswers = {true};
    w->ClearRClick();
    w.record(2);
    w.dialogs->saveName = QString::fromStdString((base / "out.xls").string());
    w->Save_asClick();
    w->offerRecovery();
    // Lets a second warning that might be waiting in the event loop appear before they are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.gridNumbers(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(w.dialogs->shown.filter("warning").size(), 1);
    w.dialogs->confirmAnswers = {true};
    EXPECT_TRUE(w->close());
}

}  // namespace
}  // namespace irx::app
