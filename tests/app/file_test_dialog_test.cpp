// Filing a test from the Tests window: the "File test" dialog, the filing itself, and what the
// user is told when the store refuses.
#include "app/history/file_test_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <fstream>
#include <string>
#include <vector>

#include "app/history/store_setting.h"
#include "app/history/test_filing.h"
#include "app/tests_window.h"
#include "history/store_location.h"
#include "history_test_support.h"
#include "notice_names.h"
#include "recording/record_date.h"

namespace irx::app {
namespace {

using test::DemoTests;
using test::kDemoPiTest;

// Keeps what is told.
class ToldNotices final : public notice::Notices {
  public:
    void tell(notice::Kind kind, std::string_view text) override {
        told.push_back(irx::test::toldLine(kind, text).toStdString());
    }
    std::vector<std::string> told;
};

std::vector<history::StoredAsset> knownAssets() {
    return {{{"M-101", "feed pump motor", "hall B"}, 3}, {{"T-7", std::nullopt, "yard"}, 1}};
}

results::Conditions formWoundClassF(std::optional<double> windingCelsius) {
    results::Conditions conditions;
    conditions.windingCelsius = windingCelsius;
    conditions.machine = results::Machine::Form;
    conditions.insulationClass = results::InsulationClass::F;
    return conditions;
}

TEST(FileTestDialog, OkWaitsForAnAssetIdAndAcceptableNumbers) {
    FileTestDialog dialog(QStringLiteral("Test 6"), knownAssets(), formWoundClassF(20));
    EXPECT_EQ(dialog.windingCelsius()->text(), QStringLiteral("20"));
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no asset ID yet";

    struct Case {
        const char* name;
        QString assetId;
        QString ambient;
        QString humidity;
        bool acceptable;
    };
    const Case cases[] = {
        {"blank ID", QStringLiteral("   "), {}, {}, false},
        {"an ID", QStringLiteral("M-9"), {}, {}, true},
        {"a decimal comma", QStringLiteral("M-9"), QStringLiteral("12,5"), QStringLiteral("61"),
         true},
        {"no number", QStringLiteral("M-9"), QStringLiteral("warm"), {}, false},
        {"humidity above 100 %", QStringLiteral("M-9"), {}, QStringLiteral("101"), false},
        {"a thousands separator", QStringLiteral("M-9"), QStringLiteral("1.000,5"), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.assetId()->setEditText(c.assetId);
        dialog.ambientCelsius()->setText(c.ambient);
        dialog.humidity()->setText(c.humidity);
        EXPECT_EQ(dialog.okButton()->isEnabled(), c.acceptable);
        EXPECT_EQ(dialog.acceptable(), c.acceptable);
    }
    // A refused field says why where it is.
    dialog.ambientCelsius()->setText(QStringLiteral("warm"));
    EXPECT_FALSE(dialog.ambientCelsius()->toolTip().isEmpty());
}

TEST(FileTestDialog, GivesWhatWasTypedWithTheTestsWindowsWinding) {
    results::Conditions conditions = formWoundClassF(20);
    conditions.machine = results::Machine::Old;
    conditions.ratedKv = 6.6;
    FileTestDialog dialog(QStringLiteral("Test 6"), knownAssets(), conditions);
    dialog.assetId()->setEditText(QStringLiteral(" M-9 "));
    dialog.description()->setText(QStringLiteral("  cooling fan  "));
    dialog.windingCelsius()->setText(QStringLiteral("21,5"));
    dialog.ambientCelsius()->setText(QStringLiteral("-3"));
    dialog.humidity()->setText(QStringLiteral("85"));
    dialog.operatorName()->setText(QStringLiteral("K. Li"));
    dialog.note()->setText(QStringLiteral("\u5B9A\u5B50 after rain"));

    // The ID is the key exactly as typed; the other texts lose their blanks, and blank is none.
    EXPECT_EQ(dialog.asset(), (history::Asset{" M-9 ", "cooling fan", std::nullopt}));
    history::TestConditions expected;
    expected.windingCelsius = 21.5;
    expected.ambientCelsius = -3;
    expected.relativeHumidity = 85;
    expected.operatorName = "K. Li";
    expected.note = "\u5B9A\u5B50 after rain";
    expected.machine = results::Machine::Old;
    expected.ratedKv = 6.6;
    expected.insulationClass = results::InsulationClass::F;
    EXPECT_EQ(dialog.testConditions(), expected);
}

TEST(FileTestDialog, PickingAKnownAssetFillsItsDescriptionAndLocation) {
    FileTestDialog dialog(QStringLiteral("Test 6"), knownAssets(), formWoundClassF(20));
    ASSERT_EQ(dialog.assetId()->count(), 2);
    EXPECT_TRUE(dialog.assetId()->currentText().isEmpty()) << "no asset is taken for granted";
    dialog.description()->setText(QStringLiteral("typed before"));
    dialog.assetId()->setCurrentIndex(1);
    emit dialog.assetId()->activated(1);
    EXPECT_EQ(dialog.asset(), (history::Asset{"T-7", std::nullopt, "yard"}));
    dialog.assetId()->setCurrentIndex(0);
    emit dialog.assetId()->activated(0);
    EXPECT_EQ(dialog.asset(), (history::Asset{"M-101", "feed pump motor", "hall B"}));

    // A known ID typed in full counts as picked, unless something typed would be lost.
    dialog.description()->clear();
    dialog.location()->clear();
    dialog.assetId()->setEditText(QStringLiteral("T-7"));
    EXPECT_EQ(dialog.asset(), (history::Asset{"T-7", std::nullopt, "yard"}));
    dialog.location()->setText(QStringLiteral("workshop"));
    dialog.assetId()->setEditText(QStringLiteral("M-101"));
    EXPECT_EQ(dialog.asset(), (history::Asset{"M-101", std::nullopt, "workshop"}));
}

class Filing : public test::HistoryFolder {
  protected:
    const DemoTests& demo = DemoTests::shared();
    const results::TestFigures& piTest() const {
        return demo.session.tests().tests().at(kDemoPiTest);
    }
    static std::int32_t today() {
        const QDate date = QDate::currentDate();
        return *recording::recordDay(date.year(), static_cast<unsigned>(date.month()),
                                     static_cast<unsigned>(date.day()));
    }
};

// Without a window: the demo's PI test filed into a new store, read back with its figures; the
// table has no dates, so the day given stands for it.
TEST_F(Filing, FilesAFoundTestIntoTheStore) {
    const history::StoreLocation location = history::parseStoreLocation("sqlite:" + storePath());
    history::TestConditions conditions;
    conditions.windingCelsius = 20;
    const std::int64_t id = fileFoundTest(piTest(), demo.session.table(), {"M-1", {}, {}},
                                          conditions, ".", 20'000, location);
    EXPECT_EQ(filedMessage(id, "M-1", location),
              "Filed test " + std::to_string(id) + " under asset M-1 in " + storePath());

    const auto store = history::openStoreToRead(location);
    const std::vector<history::StoredTest> tests = store->testsOf("M-1");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].id, id);
    EXPECT_EQ(tests[0].test.date, 20'000);
    EXPECT_EQ(tests[0].test.mode, "PI");
    EXPECT_EQ(tests[0].readingCount, static_cast<std::int64_t>(piTest().rowCount));
    // R(1 min) 2.313 GΩ at 20 °C is a quarter of that at 40 °C (halving every 10 °C,
    // IEEE Std 43): 578.25 MΩ.
    ASSERT_TRUE(tests[0].test.figures.r60sAt40C);
    EXPECT_DOUBLE_EQ(tests[0].test.figures.r60sAt40C->ohms, 578.25e6);
}

// The message names the store as shown, never with a password.
TEST(FiledMessage, NeverShowsAPassword) {
    const history::StoreLocation location =
        history::parseStoreLocation("postgresql://joe:secret@db.example/irx");
    const std::string message = filedMessage(4, "M-1", location);
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    EXPECT_NE(message.find("db.example"), std::string::npos) << message;
}

// The Tests window over the demo session, filing into the folder's store.
class TestsWindowFiling : public Filing {
  protected:
    TestsWindowFiling() : window(demo.session.table(), ".") {
        window.setTests(demo.session.tests().tests(), false);
        window.setNotices(&notices);
        window.selectTest(kDemoPiTest);
    }
    ToldNotices notices;
    TestsWindow window;
};

TEST_F(TestsWindowFiling, TheButtonFilesOnlyAFinishedTestAndOnlyWithSomewhereToTell) {
    EXPECT_TRUE(window.fileTestButton()->isEnabled());
    EXPECT_EQ(window.fileTestButton()->objectName(), QStringLiteral("FileTest"));
    window.setTests(demo.session.tests().tests(), true);
    window.selectTest(demo.session.tests().tests().size() - 1);
    EXPECT_FALSE(window.fileTestButton()->isEnabled()) << "the last test is still running";
    window.selectTest(kDemoPiTest);
    EXPECT_TRUE(window.fileTestButton()->isEnabled());
    window.setNotices(nullptr);
    EXPECT_FALSE(window.fileTestButton()->isEnabled());
}

TEST_F(TestsWindowFiling, AFiledTestIsToldWithItsStoreAndTheTodayOfAnUndatedTable) {
    window.form()->temperature()->setText(QStringLiteral("20"));
    window.form()->machine()->setCurrentIndex(1);  // form-wound
    QSignalSpy filed(&window, &TestsWindow::testFiled);
    int asked = 0;
    window.setFileTestAsker([&](FileTestDialog& dialog) {
        ++asked;
        EXPECT_EQ(dialog.windingCelsius()->text(), QStringLiteral("20"));
        dialog.assetId()->setEditText(QStringLiteral("M-101"));
        return true;
    });
    window.fileTestButton()->click();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(notices.told.size(), 1u);
    EXPECT_EQ(notices.told[0], "information: Filed test 1 under asset M-101 in " + storePath());
    ASSERT_EQ(filed.size(), 1);
    EXPECT_EQ(filed[0][0].toString(), QStringLiteral("M-101"));
    const auto tests = history::openStoreToRead(chosenStoreLocation())->testsOf("M-101");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].test.date, today());
    ASSERT_TRUE(tests[0].test.verdict);
    EXPECT_EQ(tests[0].test.conditions.machine, results::Machine::Form);
}

// A store that cannot take the test is told as a failure with its reason, nothing is filed, and
// the dialog comes back with everything typed, to be filed elsewhere or cancelled.
TEST_F(TestsWindowFiling, ARefusingStoreIsToldAndTheDialogComesBackAsTyped) {
    const std::string notAFolder = folder.file("plain-file");
    std::ofstream(notAFolder) << "a file where a folder should be";
    const std::string notADatabase = folder.file("notes.sqlite");
    const std::string garbage(4096, 'x');
    std::ofstream(notADatabase) << garbage;
    struct Case {
        const char* name;
        std::string store;
        bool inSettings;  // the window's setting rather than IRX900_STORE
    };
    const Case cases[] = {
        {"a folder that cannot be made", "sqlite:" + notAFolder + "/history.sqlite", false},
        {"a file that is no database", "sqlite:" + notADatabase, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.told.clear();
        if (c.inSettings)
            keepStoreName(c.store);
        else
            setStoreVariable(c.store);

        struct Typed {
            QString assetId, description, ambient, operatorName, note;
        };
        std::vector<Typed> seen;
        window.setFileTestAsker([&](FileTestDialog& dialog) {
            if (seen.empty()) {
                dialog.assetId()->setEditText(QStringLiteral("M-7"));
                dialog.description()->setText(QStringLiteral("spare motor"));
                dialog.ambientCelsius()->setText(QStringLiteral("12,5"));
                dialog.operatorName()->setText(QStringLiteral("K. Li"));
                dialog.note()->setText(QStringLiteral("after rain"));
            }
            seen.push_back({dialog.assetId()->currentText(), dialog.description()->text(),
                            dialog.ambientCelsius()->text(), dialog.operatorName()->text(),
                            dialog.note()->text()});
            return seen.size() == 1;  // files once, then cancels
        });
        window.fileTestButton()->click();

        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].assetId, QStringLiteral("M-7"));
        EXPECT_EQ(seen[1].description, QStringLiteral("spare motor"));
        EXPECT_EQ(seen[1].ambient, QStringLiteral("12,5"));
        EXPECT_EQ(seen[1].operatorName, QStringLiteral("K. Li"));
        EXPECT_EQ(seen[1].note, QStringLiteral("after rain"));
        ASSERT_EQ(notices.told.size(), 1u);
        EXPECT_TRUE(notices.told[0].starts_with("standardError: ")) << notices.told[0];
        EXPECT_EQ(irx::test::readFile(notADatabase), garbage) << "the file is left as it was";
        keepStoreName("");
    }
}

}  // namespace
}  // namespace irx::app
