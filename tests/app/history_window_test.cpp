// The History window: tests filed from the Tests window seen in it, the store chosen in it, the
// assets searched, and a store that cannot be read.
#include "app/history/history_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/history/asset_list_model.h"
#include "app/history/file_test_dialog.h"
#include "app/history/filed_curve_view.h"
#include "app/history/history_test_model.h"
#include "app/history/store_setting.h"
#include "app/history/trend_view.h"
#include "app/main_window.h"
#include "app/tests_window.h"
#include "fake_dialogs.h"
#include "history/store_location.h"
#include "history_test_support.h"
#include "link/simulated_meter.h"
#include "recording/record_date.h"
#include "report/history_table_texts.h"

namespace irx::app {
namespace {

using report::HistoryColumn;

QString cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QString testCell(const HistoryTestModel& model, int row, HistoryColumn column) {
    return cell(model, row, static_cast<int>(column));
}

QStringList assetIds(const AssetListModel& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << cell(model, row, AssetListModel::Id);
    return ids;
}

history::FiledTest filedTest(const std::string& id, const std::string& description,
                             std::int32_t date, double r60sAt40C) {
    history::FiledTest test;
    test.asset = {id, description, "hall B"};
    test.date = date;
    test.function = "IR:1000V 40G\u03A9";
    test.mode = "PI";
    test.figures.r60sAt40C = results::Resistance::measured(r60sAt40C);
    test.figures.pi = results::Ratio{2.5, results::Bound::Exact};
    test.conditions.machine = results::Machine::Form;
    test.conditions.insulationClass = results::InsulationClass::B;
    history::FiledReading reading;
    reading.timeMs = 8 * 3'600'000;
    reading.value = "1.00";
    reading.unit = "G\u03A9";
    reading.si = recording::SiReading{1e9, recording::SiUnit::Ohm};
    test.readings = {reading, reading};
    test.readings[1].timeMs = *reading.timeMs + 60'000;
    test.readings[1].si->value = 2e9;
    return test;
}

// The main window over the simulated meter's whole bench session, its records dated 2026-05-04.
class MainWindowHistory : public test::HistoryFolder {
  protected:
    struct DatedClock final : recording::Clock {
        std::int32_t msOfDay() const override { return 9 * 3'600'000; }
        recording::ClockReading reading() const override {
            return {msOfDay(), recording::recordDay(2026, 5, 4)};
        }
    };

    MainWindowHistory() {
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        TFrmTest::Options options;
        options.dialogs = std::move(fake);
        options.clock = &clock;
        options.decimalSep = ".";
        options.journal = false;
        window = std::make_unique<TFrmTest>(std::move(options));
        const link::SimulatedMeter meter;
        for (std::int64_t n = 0; n < meter.frameCount(); ++n) {
            for (const link::InputReport& report : meter.reportsForFrame(n))
                window->ReadZM40(report);
        }
    }

    // Files the demo's PI test from the Tests window under M-101 at `windingCelsius`.
    void filePiTest(const QString& windingCelsius) {
        TestsWindow* tests = window->testsWindow();
        tests->selectTest(test::kDemoPiTest);
        tests->form()->machine()->setCurrentIndex(1);          // form-wound
        tests->form()->insulationClass()->setCurrentIndex(3);  // F
        tests->setFileTestAsker([&](FileTestDialog& dialog) {
            dialog.assetId()->setEditText(QStringLiteral("M-101"));
            dialog.description()->setText(QStringLiteral("feed pump motor"));
            dialog.location()->setText(QStringLiteral("hall B"));
            dialog.windingCelsius()->setText(windingCelsius);
            return true;
        });
        ASSERT_TRUE(tests->fileTestButton()->isEnabled());
        tests->fileTestButton()->click();
    }

    DatedClock clock;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TFrmTest> window;
};

// The path a technician takes: the PI test filed from the Tests window shows in the History
// window at once, its figures as filed, on the trend with the asset's minimums; a second filing
// while the History window is open shows there too.
TEST_F(MainWindowHistory, ATestFiledFromTheTestsWindowShowsInTheHistory) {
    window->TestsClick();
    filePiTest(QStringLiteral("20"));
    ASSERT_EQ(dialogs->shown, QStringList{"information: Filed test 1 under asset M-101 in " +
                                          QString::fromStdString(storePath())});

    window->HistoryClick();
    HistoryWindow* history = window->historyWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->objectName(), QStringLiteral("HistoryWindow"));
    EXPECT_EQ(history->windowTitle(), QStringLiteral("History"));
    EXPECT_EQ(history->storeName()->text(), QString::fromStdString(storePath()));
    ASSERT_EQ(assetIds(*history->assetModel()), QStringList{"M-101"});
    EXPECT_EQ(cell(*history->assetModel(), 0, AssetListModel::Description),
              QStringLiteral("feed pump motor"));
    const HistoryTestModel& tests = *history->testModel();
    ASSERT_EQ(tests.rowCount(), 1);
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::Date), QStringLiteral("2026-05-04"));
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::Mode), QStringLiteral("PI"));
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::WindingCelsius), QStringLiteral("20.0"));
    // The demo's PI test: R(1 min) 2.313 GΩ, R(10 min) 6.864 GΩ, PI 2.968 (see
    // tests/session/live_tests_test.cpp); at 20 °C, a quarter of it at 40 °C (halving every
    // 10 °C, IEEE Std 43): 578 MΩ.
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::R60s), QStringLiteral("2.31 G\u03A9"));
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::R60sAt40C), QStringLiteral("578 M\u03A9"));
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::Pi), QStringLiteral("2.97"));
    EXPECT_EQ(testCell(tests, 0, HistoryColumn::Verdict), QStringLiteral("pass"));

    const history::Trend& trend = history->trend()->trend();
    ASSERT_EQ(trend.points.size(), 1u);
    EXPECT_EQ(trend.points[0].date, *recording::recordDay(2026, 5, 4));
    // IEEE Std 43-2013: form-wound 100 MΩ, class F PI 2.0.
    EXPECT_EQ(trend.minimumOhms, 100e6);
    EXPECT_EQ(trend.minimumPi, 2.0);
    EXPECT_GT(history->curve()->points().size(), 1000u) << "the PI test's readings";

    filePiTest(QStringLiteral("30"));
    ASSERT_EQ(tests.rowCount(), 2) << "the window shows the new test without being asked";
    EXPECT_EQ(testCell(tests, 1, HistoryColumn::R60sAt40C), QStringLiteral("1.16 G\u03A9"));
    EXPECT_EQ(history->trend()->trend().points.size(), 2u);
    EXPECT_EQ(cell(*history->assetModel(), 0, AssetListModel::Tests), QStringLiteral("2"));
}

class HistoryWindowTest : public test::HistoryFolder {
  protected:
    void fileDirectly(const std::vector<history::FiledTest>& tests) {
        const auto store =
            history::openStoreForFiling(history::parseStoreLocation("sqlite:" + storePath()));
        for (const history::FiledTest& test : tests)
            store->fileTest(test);
    }
    HistoryWindow::Questions questions() {
        HistoryWindow::Questions q;
        q.storeName = [this](const QString& current) -> std::optional<QString> {
            currentStoreName = current;
            return storeAnswer;
        };
        q.exportFileName = [this](const QString&) { return fileAnswer; };
        q.pdfFileName = [this](const QString&) { return fileAnswer; };
        return q;
    }

    FakeDialogs dialogs;
    std::optional<QString> storeAnswer;
    QString currentStoreName;
    QString fileAnswer;
};

TEST_F(HistoryWindowTest, TheSearchFindsAssetsByIdOrDescription) {
    fileDirectly({filedTest("M-101", "feed pump motor", 20'000, 1e9),
                  filedTest("M-102", "cooling fan", 20'000, 1e9),
                  filedTest("T-7", "transformer, pump house", 20'000, 1e9)});
    HistoryWindow window(dialogs, nullptr, questions());
    window.refresh();
    const struct {
        const char* search;
        QStringList ids;
    } cases[] = {
        {"", {"M-101", "M-102", "T-7"}}, {"PUMP", {"M-101", "T-7"}},
        {"m-10", {"M-101", "M-102"}},    {"fan", {"M-102"}},
        {"nothing like it", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        window.search()->setText(QString::fromUtf8(c.search));
        EXPECT_EQ(assetIds(*window.assetModel()), c.ids);
        // The first asset found is shown; none found shows no tests.
        EXPECT_EQ(window.testModel()->rowCount(), c.ids.isEmpty() ? 0 : 1);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
}

// A store is named "sqlite:PATH" or by a postgresql:// URI; a URI with a password is refused,
// for the settings would keep it as plain text, and nothing of it is kept.
TEST_F(HistoryWindowTest, TheStoreChosenIsKeptUnlessItCarriesAPassword) {
    const std::string other = folder.file("other.sqlite");
    struct Case {
        const char* name;
        QString answer;
        bool kept;
        const char* told;  // part of the failure told
    };
    const Case cases[] = {
        {"password in the user part", QStringLiteral("postgresql://joe:secret@db.example/irx"),
         false, "~/.pgpass"},
        {"password as a parameter", QStringLiteral("postgres://db.example/irx?password=secret"),
         false, "service file"},
        {"not a store", QStringLiteral("history.sqlite"), false, "neither sqlite:PATH"},
        {"a SQLite file", QString::fromStdString("sqlite:" + other), true, nullptr},
    };
    HistoryWindow window(dialogs, nullptr, questions());
    window.refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        storeAnswer = c.answer;
        window.storeButton()->click();
        const QString kept = QSettings(QStringLiteral("irx900"), QStringLiteral("irx900"))
                                 .value(QString::fromLatin1(kStoreSettingKey))
                                 .toString();
        if (c.kept) {
            EXPECT_EQ(kept, c.answer);
            EXPECT_EQ(window.storeName()->text(), QString::fromStdString(other));
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
            EXPECT_FALSE(std::filesystem::exists(other)) << "reading creates no store";
        } else {
            EXPECT_TRUE(kept.isEmpty()) << kept.toStdString();
            EXPECT_EQ(window.storeName()->text(), QString::fromStdString(storePath()));
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown[0].startsWith("standardError: "));
            EXPECT_TRUE(dialogs.shown[0].contains(QString::fromUtf8(c.told)))
                << dialogs.shown[0].toStdString();
            EXPECT_FALSE(dialogs.shown[0].contains("secret"));
        }
    }
    // The kept name is offered next time; an empty answer goes back to the default.
    storeAnswer = QString();
    window.storeButton()->click();
    EXPECT_EQ(currentStoreName, QString::fromStdString("sqlite:" + other));
    EXPECT_EQ(keptStoreName(), std::nullopt);
    EXPECT_EQ(window.storeName()->text(), QString::fromStdString(storePath()));
}

// A store that cannot be read says why in the window and in a box, and the window goes on; a
// SQLite file not made yet is an empty history, and reading it makes none.
TEST_F(HistoryWindowTest, AStoreThatCannotBeReadSaysWhy) {
    HistoryWindow window(dialogs, nullptr, questions());
    window.refresh();
    EXPECT_TRUE(window.problem()->isHidden());
    EXPECT_EQ(window.assetModel()->rowCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(storePath()));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();

    std::ofstream(storePath()) << std::string(4096, 'x');
    window.refresh();
    EXPECT_FALSE(window.problem()->isHidden());
    EXPECT_FALSE(window.problem()->text().isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], "standardError: " + window.problem()->text());
    EXPECT_EQ(window.assetModel()->rowCount(), 0);
    window.search()->setText(QStringLiteral("M"));  // no store to ask, and no crash
    EXPECT_FALSE(window.exportButton()->isEnabled());

    std::filesystem::remove(storePath());
    fileDirectly({filedTest("M-101", "feed pump motor", 20'000, 1e9)});
    window.search()->clear();
    window.refresh();
    EXPECT_TRUE(window.problem()->isHidden());
    EXPECT_EQ(assetIds(*window.assetModel()), QStringList{"M-101"});
}

// The record and the export are written for the asset selected; a file name that is neither CSV
// nor XLSX is refused.
TEST_F(HistoryWindowTest, SavesTheRecordAndExportsTheSelectedAsset) {
    fileDirectly({filedTest("M-101", "feed pump motor", 20'000, 1e9),
                  filedTest("M-101", "feed pump motor", 20'100, 8e8)});
    HistoryWindow window(dialogs, nullptr, questions());
    window.refresh();
    ASSERT_EQ(window.testModel()->rowCount(), 2);
    EXPECT_EQ(window.curve()->points().size(), 2u);

    fileAnswer = QString::fromStdString(folder.file("record.pdf"));
    window.pdfButton()->click();
    EXPECT_TRUE(irx::test::readFile(folder.file("record.pdf")).starts_with("%PDF"));

    fileAnswer = QString::fromStdString(folder.file("history.CSV"));
    window.exportButton()->click();
    EXPECT_NE(irx::test::readFile(folder.file("history.CSV")).find("M-101"), std::string::npos);

    fileAnswer = QString::fromStdString(folder.file("history.txt"));
    window.exportButton()->click();
    EXPECT_FALSE(std::filesystem::exists(folder.file("history.txt")));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("standardError: ")) << dialogs.shown[0].toStdString();
}

}  // namespace
}  // namespace irx::app
