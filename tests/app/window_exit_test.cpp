// Leaving the window with readings never saved: Save saves them first and leaves only once they
// are in a file, Discard leaves them, Cancel (Enter's answer) stays.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "app/main_window.h"
#include "fake_dialogs.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

namespace fs = std::filesystem;

TEST(WindowExit, TheExitQuestionSavesDiscardsOrStays) {
    struct Case {
        const char* what;
        SaveOrDiscard answer;
        const char* saveName;  // under the scratch folder; nullptr: the name is cancelled
        bool exits;
        bool written;
        const char* told;  // the last box after the question; nullptr: none
    };
    const Case cases[] = {
        {"Save under a name", SaveOrDiscard::Save, "kept.xls", true, true, "message: Save table"},
        {"Save, the name cancelled", SaveOrDiscard::Save, nullptr, false, false, nullptr},
        {"Save that fails", SaveOrDiscard::Save, "no/such/folder/kept.xls", false, false,
         "message: Could not save table"},
        {"Discard", SaveOrDiscard::Discard, "kept.xls", true, false, nullptr},
        {"Cancel", SaveOrDiscard::Cancel, "kept.xls", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        test::FixedClock clock;
        auto fake = std::make_unique<FakeDialogs>();
        FakeDialogs& dialogs = *fake;
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock;
        options.decimalSep = ".";
        options.journalFolder = scratch.filePath("journal").toStdString();
        TFrmTest window(std::move(options));
        window.show();
        test::feedExampleFrames(window, 3);
        const fs::path journal = window.recoveryJournal()->path();
        const QString saveAs = scratch.filePath(c.saveName ? c.saveName : "kept.xls");
        dialogs.saveName = c.saveName ? saveAs : QString();
        dialogs.saveOrDiscardAnswers = {c.answer};

        EXPECT_EQ(window.close(), c.exits);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.front(),
                  "saveOrDiscard: 3 recorded readings have not been saved. Save them before "
                  "exiting?");
        EXPECT_EQ(dialogs.saveNameAsked, c.answer == SaveOrDiscard::Save ? 1 : 0);
        if (c.told) {
            ASSERT_EQ(dialogs.shown.size(), 2);
            EXPECT_TRUE(dialogs.shown.back().startsWith(c.told))
                << dialogs.shown.back().toStdString();
        } else {
            EXPECT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join('\n').toStdString();
        }
        EXPECT_EQ(window.isVisible(), !c.exits);
        QFile saved(saveAs);
        EXPECT_EQ(saved.exists(), c.written);
        if (c.written) {
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll().count("\r\n"), 4) << "the titles and the three readings";
        }
        // Staying keeps the readings and their journal; leaving ends the run cleanly.
        EXPECT_EQ(fs::exists(journal), !c.exits);
        EXPECT_EQ(window.unsavedRecords(), c.exits ? (c.written ? 0u : 3u) : 3u);
    }
}

}  // namespace
}  // namespace irx::app
