#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <optional>

#include "app/about_text.h"
#include "app/chart_dialogs.h"
#include "app/clickable_panel.h"
#include "app/history/history_window.h"
#include "app/manual_window.h"
#include "app/measurement_grid.h"
#include "app/record_menu.h"
#include "app/recording_toolbar.h"
#include "app/standard_error_box.h"
#include "app/status_line.h"
#include "app/table_file_actions.h"
#include "app/tests_window.h"
#include "app/ui_language.h"
#include "chart/chart_enlarge.h"
#include "chart/chart_panel.h"
#include "files/io/recovery_journal_folder.h"
#include "files/table_file.h"
#include "link/hidapi_controller.h"
#include "recording/measurement_model.h"
#include "replica/lcd_replica.h"
#include "report/open_data_report.h"
#include "session/test_status.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "util/scope_exit.h"

namespace irx::app {
namespace {

const recording::Clock& clockOf(const TFrmTest::Options& options,
                                std::unique_ptr<recording::Clock>& own) {
    if (options.clock)
        return *options.clock;
    own = std::make_unique<recording::SystemClock>();
    return *own;
}

// "N recorded readings have not been saved." followed by the question.
QString unsavedQuestion(std::size_t unsaved, const QString& question) {
    // One pass, so that a file name holding "%1" stays as it is.
    return QCoreApplication::translate("irx::app::TFrmTest",
                                       "%1 recorded readings have not been saved. %2")
        .arg(QString::number(unsaved), question);
}

QString programFolder() {
    QString path = QCoreApplication::applicationDirPath();
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

}  // namespace

TFrmTest::TFrmTest() : TFrmTest(Options{}) {}

TFrmTest::TFrmTest(Options options)
    : dialogs_(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>(this)),
      appPath_(options.appPath.isEmpty() ? programFolder() : options.appPath),
      timeFormat_(options.timeFormat ? *options.timeFormat : text::TimeTextFormat::regional()),
      help_(appPath_, options.openUrl, options.manualPlaces),
      session_(clockOf(options, ownClock_),
               options.decimalSep ? *options.decimalSep : text::GetDecimalSeparator()),
      clock_(options.clock ? *options.clock : *ownClock_),
      linkClock_(options.linkClock ? *options.linkClock : link::systemClock()),
      liveStatus_(linkClock_) {
    setObjectName(QStringLiteral("TFrmTest"));
    model_ = std::make_unique<recording::MeasurementModel>(
        session_.table(), [this](std::int32_t ms) { return timeFormat_.format(ms); });

    buildCanvas();
    chartQuestions_ = std::make_unique<ChartDialogs>(this);
    chart::ChartPanel::Options chartOptions;
    chartOptions.questions = chartQuestions_.get();
    chartOptions.notices = dialogs_.get();
    chartOptions.timeText = [this](std::int32_t ms) {
        return QString::fromStdString(text::gbkToUtf8(timeFormat_.format(ms)));
    };
    chart_ =
        new chart::ChartPanel(scrollArea_, session_.table(), DecimalSep(), std::move(chartOptions));
    // The window resizes itself; the chart only asks, before it moves.
    connect(chart_, &chart::ChartPanel::enlargeToggled, this,
            [this] { chart::fitWindowForEnlarging(this); });
    wireHandlers();
    wireKeyboard();

    recordMenu_->check(recording::RecordLimitItem::set10k);
    session_.policy().setRecordLimit(recording::RecordLimitItem::set10k);
    setWindowTitle(tr("IRX900 1.00"));

    // Under the scroll area, so the canvas keeps its client area and the window grows instead.
    statusLine_ = new StatusLine([this] { return pollLiveStatus(); }, this);
    setStatusBar(statusLine_);
    statusLine_->refresh();

    // A fixed window: minimize and close, no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The scroll bars are added around the designed client area rather than taken from it, so
    // the first view shows every region whole, the grid's newest row included.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The line's height as its first texts make it: a desktop font whose glyphs for them are
    // taller than for an empty line (a Chinese one) would otherwise take a pixel from the
    // client area once the line lays itself out.
    statusLine_->layout()->activate();
    setFixedSize(kClientWidth + scrollBar, kClientHeight + scrollBar +
                                               menuBar()->sizeHint().height() +
                                               statusLine_->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    sampInterTime_.setInterval(recording::kSamplingTick);
    sampInterTime_.start();
    timer2_.setInterval(link::kWatchdogInterval);

    // The first device rescan runs as the link comes up: the bridge is selected, nothing attached.
    link::HidController* hid = options.hidController;
    if (!hid) {
        ownHid_ = std::make_unique<link::HidapiController>();
        hid = ownHid_.get();
    }
    link_ = std::make_unique<link::LinkControl>(
        *hid, timer2Link_, static_cast<link::LinkView&>(*this), *dialogs_,
        [this](const link::InputReport& report) { return ReadZM40(report); });
    statusLine_->refresh();
    if (!hid->watchesArrivals()) {
        // Said once, from the event loop, so that the box opens over the shown window.
        QTimer::singleShot(0, this, [this] {
            tell(*dialogs_, notice::Kind::Warning, tr(kArrivalsNotWatched.toUtf8().constData()));
        });
    }

    fileWorkStep_ = std::move(options.fileWorkStep);
    journalOn_ = options.journal;
    if (journalOn_) {
        journalFolder_ = options.journalFolder.empty() ? files::defaultRecoveryJournalFolder()
                                                       : options.journalFolder;
        try {
            journal_ = std::make_unique<files::RecoveryJournal>(journalFolder_);
        } catch (const std::exception& e) {
            journalFailed(e.what());
        }
    }
}

TFrmTest::~TFrmTest() {
    // A save or an open still running is given up: the old file, the table stay as they were.
    fileWork_.abandon();
    statusLine_->stopRefreshing();
    // The reader stops while the session and the widgets it feeds still exist.
    link_.reset();
    grid_->setModel(nullptr);
}

link::ReportHandled TFrmTest::ReadZM40(const link::InputReport& report) {
    const session::ReportStep step = session_.ReadZM40(report);
    if (step.frameDelivered)
        frameInterpreted(step);
    return step.forLink();
}

void TFrmTest::setPanel2Caption(std::string_view caption) {
    // The link's words, shown in the window's language; the link keeps comparing its English.
    static constexpr const char* kCaptions[] = {QT_TRANSLATE_NOOP("irx::link", "Connect"),
                                                QT_TRANSLATE_NOOP("irx::link", "Disconnect")};
    static_cast<void>(kCaptions);
    panel2_->setCaption(shownText("irx::link", std::string(caption)));
    statusLine_->refresh();
}

void TFrmTest::setPanel2CaptionColorBlack() {
    panel2_->setCaptionColor(Qt::black);
}

void TFrmTest::Panel2Click() {
    link_->Panel2Click();
}

void TFrmTest::SetFeatureClick() {
    link_->SetFeatureClick();
}

void TFrmTest::Timer2Timer() {
    link_->Timer2Timer();
}

void TFrmTest::frameInterpreted(const session::ReportStep& step) {
    panel4_->setState(session_.replica());
    if (step.outcome.accepted)
        liveStatus_.frameInterpreted(clock_.msOfDay());
    if (step.recordAppended) {
        ++unsavedRecords_;
        const recording::MeasurementTable& table = session_.table();
        useJournal([&](files::RecoveryJournal& j) { j.append(table.at(table.size() - 1)); });
        model_->recordsAppended();
        chart_->recordsAppended();
        testsChanged();
    }
    // Last, so that the line counts the record this frame appended.
    statusLine_->refresh();
}

void TFrmTest::Panel3Click() {
    close();
}

void TFrmTest::HELP1Click() {
    // The meter's own help file when it is there and the desktop can show it; the manual when
    // not, which on Linux is nearly always.
    if (help_.openHelpFile())
        return;
    const QString manual = help_.manualFile();
    if (manual.isEmpty()) {
        tell(*dialogs_, notice::Kind::Warning,
             HelpLauncher::failureText(help_.manualPlaces().value(0)));
        return;
    }
    if (!manual_)
        manual_ = new ManualWindow(this);
    manual_->showManual(manual);
}

void TFrmTest::AboutClick() {
    dialogs_->about(tr("About IRX900"), aboutText(udevRulePlaces(appPath_)));
}

void TFrmTest::tableReplaced() {
    session_.refindTests();
    showReplacedTable();
}

void TFrmTest::showReplacedTable() {
    chart_->tableReset();
    testsChanged();
    statusLine_->refresh();
}

void TFrmTest::testsChanged() {
    if (tests_ && tests_->isVisible())
        tests_->setTests(session_.tests().tests(), session_.tests().lastOpen());
}

void TFrmTest::TestsClick() {
    if (!tests_) {
        tests_ = new TestsWindow(session_.table(), DecimalSep(), this);
        tests_->setWindowFlags(Qt::Window);
        tests_->setNotices(dialogs_.get());
        // The History window shows a test as soon as it is filed.
        connect(tests_, &TestsWindow::testFiled, this, [this](const QString& assetId) {
            if (!history_)
                return;
            history_->refresh();
            history_->selectAsset(assetId);
        });
    }
    tests_->show();
    testsChanged();
    tests_->raise();
    tests_->activateWindow();
}

void TFrmTest::HistoryClick() {
    if (!history_)
        history_ = new HistoryWindow(*dialogs_, this);
    history_->show();
    history_->refresh();
    history_->raise();
    history_->activateWindow();
}

void TFrmTest::ClearRClick() {
    if (fileWorkRefused())
        return;
    if (!dialogs_->confirm(tr("Do you want to remove the current data and create a new data?"))) {
        return;
    }
    session_.policy().deleteData();
    unsavedRecords_ = 0;
    useJournal([](files::RecoveryJournal& j) { j.clear(); });
    model_->tableReset();
    tableReplaced();
}

void TFrmTest::Save_asClick() {
    saveUnderAskedName();
}

bool TFrmTest::saveUnderAskedName() {
    if (fileWorkRefused())
        return false;
    const QString fileName = dialogs_->saveTableFileName();
    if (fileName.isEmpty())
        return false;
    auto records = session_.table().snapshot();
    const std::size_t savedRows = records->size();
    auto saved = std::make_shared<bool>(false);
    const bool started = fileWork_.start(
        TableFileWork::Kind::Save, fileName,
        startSaving(std::move(records), fileName, timeFormat_, DecimalSep(), fileWorkStep_),
        [this, savedRows, saved](files::TableFileJob::Outcome outcome) {
            *saved = static_cast<bool>(outcome.saved);
            if (*saved)
                recordsSaved(savedRows);
            tellHeld(outcome.notices);
        });
    if (started)
        fileWork_.waitUntilEnded();
    return *saved;
}

void TFrmTest::OpenClick() {
    const QString fileName = dialogs_->openTableFileName();
    if (!fileName.isEmpty())
        openTableFile(fileName);
}

void TFrmTest::openTableFile(const QString& fileName) {
    if (fileWorkRefused())
        return;
    const bool replaces =
        files::tableFileFormat(fileName.toStdString()) == files::TableFileFormat::Xml;
    // An XML file replaces the table: readings never saved would be gone without a word.
    if (replaces && !mayDiscardUnsaved(tr("Open %1").arg(QFileInfo(fileName).fileName())))
        return;
    const recording::MeasurementTable& table = session_.table();
    const std::size_t rowsBefore = table.size();
    auto found = std::make_shared<std::optional<results::TestFinder>>();
    const bool started = fileWork_.start(
        TableFileWork::Kind::Open, fileName,
        startLoading(fileName, table.snapshot(), timeFormat_, DecimalSep(), found, fileWorkStep_),
        [this, rowsBefore, replaces, found](files::TableFileJob::Outcome outcome) {
            tableLoaded(std::move(outcome), rowsBefore, replaces, std::move(*found));
        });
    if (started)
        fileWork_.waitUntilEnded();
}

void TFrmTest::MajPrintClick() {
    // One preview at a time: the button waits until the open one is closed.
    panel7_->MajPrint->setEnabled(false);
    const util::ScopeExit reenable{[this] { panel7_->MajPrint->setEnabled(true); }};
    report::DataReportOptions options;
    options.timeFormat = timeFormat_;
    options.notices = dialogs_.get();
    // The tests of the records after them, judged under what the Tests window was told.
    options.resultsDecimalSep = DecimalSep();
    if (tests_)
        options.conditions = tests_->conditions();
    report::openDataReportPreview(this, session_.table(), model_.get(), dataReportPages_,
                                  std::move(options));
}

void TFrmTest::RecordSITimeChange(const QString& text) {
    session_.policy().RecordSITimeChange(text.toStdString());
}

void TFrmTest::SampInterTimeTimer() {
    session_.policy().SampInterTimeTimer();
    statusLine_->refresh();
    useJournal([](files::RecoveryJournal& j) { j.syncIfDue(); });
}

void TFrmTest::limitItemClick(recording::RecordLimitItem item) {
    session_.policy().setRecordLimit(item);
    recordMenu_->check(item);
}

session::StatusTexts TFrmTest::pollLiveStatus() {
    // The panel's caption is the link as the user set it; the watchdog's own releases while
    // frames stay away leave it reading "Disconnect".
    liveStatus_.setAttached(link_ && link_->panel2Caption() == "Disconnect");
    liveStatus_.setCablePresent(link_ && link_->itemIndex().has_value());
    liveStatus_.setRecording(
        session::snapshotOf(session_.policy(), session_.table(), unsavedRecords_));
    panel4_->setStale(liveStatus_.replicaStale());
    session::StatusTexts texts = liveStatus_.texts();
    // A test runs only while its readings come in.
    if (!liveStatus_.replicaStale())
        texts.test = session::runningTestText(session_.tests());
    return texts;
}

bool TFrmTest::mayClose() {
    if (unsavedRecords_ == 0 || session_.table().empty())
        return true;
    switch (dialogs_->askSaveOrDiscard(
        unsavedQuestion(unsavedRecords_, tr("Save them before exiting?")))) {
        case SaveOrDiscard::Save: {
            // The program ends only once they are in a file.
            bool saved = false;
            notice::runGuarded(*dialogs_, [&] { saved = saveUnderAskedName(); });
            return saved;
        }
        case SaveOrDiscard::Discard:
            return true;
        case SaveOrDiscard::Cancel:
            return false;
    }
    return false;
}

bool TFrmTest::mayDiscardUnsaved(const QString& action) {
    if (unsavedRecords_ == 0 || session_.table().empty())
        return true;
    return dialogs_->confirm(unsavedQuestion(unsavedRecords_, action + tr(" and discard them?")));
}

void TFrmTest::closeEvent(QCloseEvent* event) {
    // A save in its course is let finish (its box offers Cancel), so that the question below
    // counts what it left unsaved; an open is given up, and the table stays as it was. (Qt
    // keeps a second close meanwhile from coming here.)
    if (fileWork_.running() && fileWork_.kind() == TableFileWork::Kind::Open)
        fileWork_.cancel();
    fileWork_.waitUntilEnded();
    if (mayClose()) {
        event->accept();
        // The run ends cleanly: what was not saved was given up on purpose.
        if (journal_)
            journal_->discard();
        journal_.reset();
    } else {
        event->ignore();
    }
}

}  // namespace irx::app
