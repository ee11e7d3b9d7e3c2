// Save Data and Open Data on the file worker: the window goes on recording while a file is
// written or read, nothing the meter makes meanwhile is lost, Cancel leaves the file or the table
// as it was, and whatever could race with the work waits for it or is refused.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/main_window.h"
#include "fake_dialogs.h"
#include "files/table_file.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

namespace fs = std::filesystem;
using test::journalRecords;
using test::numbersOf;

std::optional<std::string> fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t entriesIn(const fs::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++entries;
    return entries;
}

class WindowFiles : public ::testing::Test {
  protected:
    WindowFiles() {
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock;
        options.decimalSep = ".";
        options.timeFormat = text::TimeTextFormat::fixed("%H:%M:%S");
        options.journalFolder = base / "journal";
        // The work waits at its first step until the test has done what it does meanwhile.
        options.fileWorkStep = [this] {
            while (!gateOpen.load())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        window = std::make_unique<TFrmTest>(std::move(options));
    }

    // Runs `meanwhile` on the GUI thread while the next save or open waits at its first step,
    // then lets the work go on.
    void whileTheWorkWaits(std::function<void()> meanwhile) {
        gateOpen = false;
        QTimer::singleShot(0, window.get(), [this, meanwhile = std::move(meanwhile)] {
            EXPECT_TRUE(window->fileWork().running());
            meanwhile();
            gateOpen = true;
        });
    }

    // A file of two records recorded by another window.
    fs::path twoRecordFile(const char* name) {
        recording::MeasurementTable two;
        for (std::int32_t no : {1, 2})
            two.append({no, 1000 * no, "7.5", "V", "DCV  600V", "Continuous"});
        const fs::path path = base / name;
        notice::NoNotices quiet;
        EXPECT_TRUE(files::SaveTableFile(two, path.string(),
                                         text::TimeTextFormat::fixed("%H:%M:%S"), quiet));
        return path;
    }

    void save(const fs::path& path) {
        dialogs->saveName = QString::fromStdString(path.string());
        window->Save_asClick();
    }
    void open(const fs::path& path) {
        dialogs->openName = QString::fromStdString(path.string());
        dialogs->confirmAnswers = {true};
        window->OpenClick();
    }
    const recording::MeasurementTable& table() const { return window->session().table(); }
    std::size_t journaled() const {
        return journalRecords(window->recoveryJournal()->path()).size();
    }
    std::size_t gridRows() const {
        EXPECT_TRUE(test::gridCaughtUp(*window));
        return static_cast<std::size_t>(window->DBGrid1()->model()->rowCount());
    }

    test::FixedClock clock;
    QTemporaryDir scratch;
    fs::path base = scratch.path().toStdString();
    std::atomic<bool> gateOpen{true};
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TFrmTest> window;
};

// The file holds the records of the moment Save was given its name; those recorded during the
// save are in the table, counted unsaved and kept in the journal.
TEST_F(WindowFiles, RecordsMadeDuringASaveStayUnsavedInTheTable) {
    for (const char* name : {"run.xml", "run.xls", "run.xlsx"}) {
        SCOPED_TRACE(name);
        const std::size_t before = table().size() + 3;
        test::feedExampleFrames(*window, 3);
        whileTheWorkWaits([this] { test::feedExampleFrames(*window, 2); });
        save(base / name);
        EXPECT_FALSE(window->fileWork().running());
        EXPECT_EQ(dialogs->shown.back(), "message: Save table to specified file: " +
                                             QString::fromStdString((base / name).string()) +
                                             " Scuss!");
        EXPECT_EQ(table().size(), before + 2);
        EXPECT_EQ(window->unsavedRecords(), 2u);
        EXPECT_EQ(journaled(), 2u);
        EXPECT_EQ(gridRows(), before + 2);
        if (files::tableFileFormat(name) != files::TableFileFormat::Xlsx) {
            recording::MeasurementTable saved;
            notice::NoNotices quiet;
            ASSERT_TRUE(files::LoadTableFile((base / name).string(), saved, false,
                                             text::TimeTextFormat::fixed("%H:%M:%S"), quiet));
            EXPECT_EQ(saved.size(), before);
        }
    }
}

TEST_F(WindowFiles, ACancelledSaveLeavesTheOldFileAndTheRecordsUnsaved) {
    const fs::path path = base / "kept" / "run.xml";
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "the old file";
    test::feedExampleFrames(*window, 3);
    const auto shownBefore = dialogs->shown.size();
    whileTheWorkWaits([this] { window->fileWork().cancel(); });
    save(path);
    EXPECT_EQ(fileText(path), "the old file");
    EXPECT_EQ(entriesIn(path.parent_path()), 1u) << "the temporary file is gone";
    EXPECT_EQ(dialogs->shown.size(), shownBefore) << "a cancel says nothing";
    EXPECT_EQ(window->unsavedRecords(), 3u);
    EXPECT_EQ(journaled(), 3u);
}

// The box is the report's: it comes up once the work has taken longer than a moment, modal to
// the window, names the file and how far the work has come, and its Cancel stops it.
TEST_F(WindowFiles, TheProgressBoxComesUpAfterAMomentAndItsCancelStopsTheWork) {
    const fs::path path = base / "run.xml";
    std::ofstream(path) << "the old file";
    test::feedExampleFrames(*window, 3);
    gateOpen = false;
    QTimer::singleShot(TableFileWork::kBoxDelayMs / 2, window.get(), [this] {
        QProgressDialog* box = window->fileWork().progressBox();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isVisible()) << "not before a moment has passed";
    });
    QTimer::singleShot(TableFileWork::kBoxDelayMs + 300, window.get(), [this] {
        QProgressDialog* box = window->fileWork().progressBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->windowTitle(), "Save Data");
        EXPECT_EQ(box->labelText(), "Saving 0 of 3 records to run.xml...");
        QAbstractButton* cancel = box->findChild<QAbstractButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        cancel->click();
        gateOpen = true;
    });
    save(path);
    EXPECT_EQ(fileText(path), "the old file");
    EXPECT_EQ(window->fileWork().progressBox(), nullptr);
    EXPECT_EQ(window->unsavedRecords(), 3u);
}

// An XML file replaces the records, a text file adds to them; either way the records the meter
// made while it was read come after the file's, with the numbers they were given.
TEST_F(WindowFiles, RecordsMadeDuringAnOpenFollowTheFilesRecords) {
    const fs::path xml = twoRecordFile("two.xml");
    const fs::path text = twoRecordFile("two.xls");
    test::feedExampleFrames(*window, 3);
    whileTheWorkWaits([this] { test::feedExampleFrames(*window, 2); });
    open(xml);
    EXPECT_EQ(numbersOf(table()), (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(table().at(0).value, "7.5");
    EXPECT_EQ(window->unsavedRecords(), 2u) << "the file's records are safe, the new ones not";
    EXPECT_EQ(journaled(), 2u);
    EXPECT_EQ(gridRows(), 4u);

    whileTheWorkWaits([this] { test::feedExampleFrames(*window, 1); });
    open(text);
    EXPECT_EQ(numbersOf(table()), (std::vector<std::int32_t>{1, 2, 4, 5, 1, 2, 6}));
    EXPECT_EQ(window->unsavedRecords(), 3u);
    EXPECT_EQ(journaled(), 3u);
    EXPECT_EQ(gridRows(), 7u);
    const std::vector<results::TestFigures> foundOnTheWorker = window->session().tests().tests();
    window->session().refindTests();
    EXPECT_EQ(foundOnTheWorker, window->session().tests().tests())
        << "the tests found on the worker are those of the whole table";
    EXPECT_FALSE(foundOnTheWorker.empty());
    test::feedExampleFrames(*window, 1);
    EXPECT_EQ(numbersOf(table()).back(), 7) << "the numbering goes on";
}

// Cancelled, or stopped by a file that is not a table, an open leaves the table as it was, and
// what the meter recorded meanwhile stays in it.
TEST_F(WindowFiles, ACancelledOrFailedOpenLeavesTheTableAsItWas) {
    const fs::path xml = twoRecordFile("two.xml");
    const fs::path bad = base / "bad.xml";
    std::ofstream(bad) << "<DATAPACKET><METADATA/></DATAPACKET>";
    test::feedExampleFrames(*window, 3);
    struct Case {
        const char* what;
        fs::path file;
        bool cancel;
        const char* told;
    };
    const Case cases[] = {
        {"cancelled XML", xml, true, nullptr},
        {"cancelled text", twoRecordFile("two.xls"), true, nullptr},
        {"malformed XML", bad, false, "systemError: Failed to Load File!"},
    };
    std::vector<std::int32_t> numbers = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shownBefore = dialogs->shown.size();
        const bool cancel = c.cancel;
        whileTheWorkWaits([this, cancel] {
            test::feedExampleFrames(*window, 1);
            if (cancel)
                window->fileWork().cancel();
        });
        open(c.file);
        numbers.push_back(numbers.back() + 1);
        EXPECT_EQ(numbersOf(table()), numbers);
        EXPECT_EQ(window->unsavedRecords(), numbers.size());
        EXPECT_EQ(journaled(), numbers.size());
        EXPECT_EQ(gridRows(), numbers.size());
        QStringList told = dialogs->shown.mid(shownBefore);
        // An XML file asks before it is read, as ever.
        const bool xml = files::tableFileFormat(c.file.string()) == files::TableFileFormat::Xml;
        EXPECT_EQ(!told.isEmpty() && told.takeFirst().startsWith("confirm: "), xml);
        EXPECT_EQ(told, c.told ? QStringList{c.told} : QStringList{});
    }
}

// While a save runs, nothing that changes the table or writes a file may start: Delete Data,
// Open and another Save are refused with a word why, and all go again once it has ended.
TEST_F(WindowFiles, DeleteOpenAndSaveAreRefusedWhileASaveRuns) {
    const fs::path xml = twoRecordFile("two.xml");
    test::feedExampleFrames(*window, 3);
    const QString refused =
        "information: A table file is being saved or opened. Wait until that has finished, or "
        "cancel it.";
    int namesAsked = 0;
    whileTheWorkWaits([&] {
        namesAsked = dialogs->saveNameAsked;
        const auto shownBefore = dialogs->shown.size();
        window->ClearRClick();
        dialogs->openName = QString::fromStdString(xml.string());
        window->OpenClick();
        window->openTableFile(QString::fromStdString(xml.string()));
        window->Save_asClick();
        EXPECT_EQ(dialogs->shown.mid(shownBefore), QStringList(4, refused));
        EXPECT_EQ(dialogs->saveNameAsked, namesAsked) << "refused before a name is asked";
        EXPECT_EQ(table().size(), 3u);
    });
    save(base / "run.xml");
    EXPECT_EQ(window->unsavedRecords(), 0u);
    dialogs->confirmAnswers = {true};
    window->ClearRClick();
    EXPECT_EQ(table().size(), 0u);
}

// Exit during a save lets it end (its box offers Cancel), then asks as ever about what is left
// unsaved; Exit during an open gives the open up. Either way the worker is done before the
// window goes.
TEST_F(WindowFiles, ExitWaitsForASaveAndGivesUpAnOpen) {
    window->show();
    test::feedExampleFrames(*window, 3);
    bool closed = false;
    whileTheWorkWaits([&] {
        // The gate opens only after close() is waiting for the save.
        gateOpen = false;
        QTimer::singleShot(10, window.get(), [this] { gateOpen = true; });
        closed = window->close();
    });
    gateOpen = false;
    dialogs->saveName = QString::fromStdString((base / "run.xml").string());
    window->Save_asClick();
    EXPECT_TRUE(closed) << "all saved, nothing to ask";
    EXPECT_TRUE(dialogs->shown.filter("saveOrDiscard").isEmpty());
    EXPECT_TRUE(fileText(base / "run.xml"));

    window->show();
    test::feedExampleFrames(*window, 2);
    dialogs->saveOrDiscardAnswers = {SaveOrDiscard::Discard};
    whileTheWorkWaits([&] {
        gateOpen = false;
        QTimer::singleShot(10, window.get(), [this] {
            // A second close meanwhile is the same request: it asks nothing more.
            window->close();
            gateOpen = true;
        });
        closed = window->close();
        EXPECT_FALSE(window->fileWork().running());
    });
    open(twoRecordFile("two.xls"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs->shown.filter("saveOrDiscard").size(), 1);
    EXPECT_EQ(table().size(), 5u) << "the open was given up";
}

}  // namespace
}  // namespace irx::app
