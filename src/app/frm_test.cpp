/*
 * Builds the main window and joins the parts that record, show and store measurements. Input
 * reports pass from the link through ReadZM40 into the session, whose observer call
 * frameInterpreted refreshes the LCD replica, journals a new record and tells the grid model and
 * the chart. Toolbar, menu and a one-second timer act on the session's recording policy. Model,
 * chart, file actions and report share the session's table, so code that changes it must also
 * notify model and chart and keep unsavedRecords_ and the recovery journal in step.
 */
#include "app/frm_test.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <optional>

#include "app/clickable_panel.h"
#include "app/measurement_grid.h"
#include "app/record_menu.h"
#include "app/recording_toolbar.h"
#include "app/standard_error_box.h"
#include "app/table_file_actions.h"
#include "chart/chart_messages.h"
#include "chart/chart_panel.h"
#include "files/regional_settings.h"
#include "files/table_file.h"
#include "link/hidapi_controller.h"
#include "recording/measurement_model.h"
#include "replica/lcd_replica.h"
#include "report/open_data_report.h"

namespace irx::app {
namespace {

// Prefers the clock from the options, which stays the caller's. Otherwise it puts a system clock
// into own; the constructor passes ownClock_ while initialising session_, so that member must be
// declared before session_, or its own initialisation would empty it again.
const recording::Clock& clockOf(const TFrmTest::Options& options,
                                std::unique_ptr<recording::Clock>& own) {
    if (options.clock)
        return *options.clock;
    own = std::make_unique<recording::SystemClock>();
    return *own;
}

// The chart's boxes go through the window's dialogs.
class ChartDialogs final : public chart::ChartMessages {
  public:
    explicit ChartDialogs(Dialogs& dialogs) : dialogs_(dialogs) {}
    void information(const QString& text) override { dialogs_.information(text); }
    void standardError(const QString& message) override { dialogs_.standardError(message); }

  private:
    // Only a reference: the window's dialogs_ must live as long as this adapter, which the window
    // keeps in chartMessages_.
    Dialogs& dialogs_;
};

// Callers append file names directly, so the result must end in a slash. Qt leaves it off except
// for the root: "/opt/irx" becomes "/opt/irx/", while "/" stays as it is.
QString programFolder() {
    QString path = QCoreApplication::applicationDirPath();
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

// The restore question names the time of the last record the journal holds, on a 24-hour clock.
QString restoreQuestion(const recording::MeasurementTable& records) {
    std::optional<std::int32_t> last;
    // Walks back from the newest row to the first one that supplies a time. The test comes before
    // the decrement, so an empty table ends the loop at once and the question is put without a
    // time.
    for (std::size_t row = records.size(); row-- > 0 && !last;)
        last = records.at(row).timeMs;
    const auto count = static_cast<qulonglong>(records.size());
    if (!last) {
        return QStringLiteral(
                   "%1 readings were not saved when the program last ended. Restore them?")
            .arg(count);
    }
    // A fixed format, independent of the window's timeFormat_: 47105000 ms reads 13:05:05.
    const std::string until = files::TimeTextFormat::fixed("%H:%M:%S").format(*last);
    return QStringLiteral(
               "%1 readings recorded until %2 were not saved when the program last ended. "
               "Restore them?")
        .arg(count)
        .arg(QString::fromLatin1(until.data(), static_cast<qsizetype>(until.size())));
}

}  // namespace

TFrmTest::TFrmTest() : TFrmTest(Options{}) {}

// The order of the steps matters. The session comes before the model and the chart, which work on
// its table; the widgets come before wireHandlers, which connects them, and before the link, which
// reports into them through the LinkView calls and ReadZM40.
TFrmTest::TFrmTest(Options options)
    : dialogs_(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>(this)),
      appPath_(programFolder()),
      timeFormat_(options.timeFormat ? *options.timeFormat : files::TimeTextFormat::regional()),
      help_(appPath_, options.openUrl),
      session_(clockOf(options, ownClock_), *this,
               options.decimalSep ? *options.decimalSep : files::GetDecimalSeparator()) {
    setObjectName(QStringLiteral("TFrmTest"));
    // The model gets its time text through this lambda, so the grid uses the same timeFormat_ as
    // saving, loading and the report.
    model_ = std::make_unique<recording::MeasurementModel>(
        session_.table(), [this](std::int32_t ms) { return timeFormat_.format(ms); });
    session_.setObserver(this);

    buildCanvas();
    chartMessages_ = std::make_unique<ChartDialogs>(*dialogs_);
    chart::ChartPanel::Options chartOptions;
    chartOptions.messages = chartMessages_.get();
    chart_ =
        new chart::ChartPanel(scrollArea_, session_.table(), DecimalSep(), std::move(chartOptions));
    wireHandlers();

    // Set in both the menu and the policy, as limitItemClick does, so that the check mark shows
    // the limit in force.
    recordMenu_->check(recording::RecordLimitItem::set10k);
    session_.policy().setRecordLimit(recording::RecordLimitItem::set10k);
    setWindowTitle(QStringLiteral("IRX900 1.00"));

    // A fixed window: minimize and close, no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The scroll bars are added around the designed client area rather than taken from it, so
    // the first view shows every region whole, the grid's newest row included.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The menu bar lies inside the main window's own height, so its height is added too; otherwise
    // it would be taken from the designed client area.
    setFixedSize(kClientWidth + scrollBar,
                 kClientHeight + scrollBar + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    sampInterTime_.setInterval(1000);
    sampInterTime_.start();
    // Only the interval is set here; restartWatchdog starts this timer.
    timer2_.setInterval(1000);

    // The first device rescan runs as the link comes up: the bridge is selected, nothing attached.
    link::HidController* hid = options.hidController;
    // A controller from the options is borrowed. The one made here belongs to the window through
    // ownHid_.
    if (!hid) {
        ownHid_ = std::make_unique<link::HidapiController>();
        hid = ownHid_.get();
    }
    link_ = std::make_unique<link::LinkControl>(
        *hid, timer2Link_, static_cast<link::LinkView&>(*this),
        [this](const link::InputReport& report) { ReadZM40(report); });

    journalOn_ = options.journal;
    if (journalOn_) {
        journalFolder_ = options.journalFolder.empty() ? files::defaultRecoveryJournalFolder()
                                                       : options.journalFolder;
        // A journal that cannot be opened does not stop the window: journal_ stays null, and
        // useJournal then does nothing.
        try {
            journal_ = std::make_unique<files::RecoveryJournal>(journalFolder_);
        } catch (const std::exception& e) {
            journalFailed(e.what());
        }
    }
}

TFrmTest::~TFrmTest() {
    // The reader stops while the session and the widgets it feeds still exist.
    link_.reset();
    session_.setObserver(nullptr);
    // The grid is a child widget, deleted by the base class destructor after members such as
    // model_ are gone, so it must let go of the model here.
    grid_->setModel(nullptr);
}

// Places the parts at fixed pixel positions on one canvas, which scrolls as a whole. Qt's parent
// links own the widgets, so the raw pointers kept here are never deleted by hand.
void TFrmTest::buildCanvas() {
    recordMenu_ = new RecordMenu(this);
    menuBar()->addMenu(recordMenu_);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. As the area does not resize its widget, the fixed size set here decides how far it
    // scrolls.
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
    scrollArea_->setWidget(canvas_);
    setCentralWidget(scrollArea_);

    panel2_ = new ClickablePanel(QStringLiteral("Connect"), canvas_);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setGeometry(414, 2, 119, 27);
    panel3_ = new ClickablePanel(QStringLiteral("Exit"), canvas_);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setGeometry(536, 2, 81, 27);

    panel4_ = new replica::LcdReplica(canvas_);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setGeometry(2, 30, 615, 289);
    // Shows the state before any frame; later states arrive through frameInterpreted.
    panel4_->setState(session_.replica());

    panel7_ = new RecordingToolbar(canvas_);
    panel7_->setGeometry(2, 320, 615, 33);

    grid_ = new MeasurementGrid(*model_, canvas_);
    // The grid's top at 348 lies above the toolbar's lower edge at 320 + 33 = 353. Created later,
    // the grid is drawn over those five rows, so the order of creation matters.
    grid_->setGeometry(0, 348, 617, 177);

    // Reached by scrolling down and right; it shows the window's own font.
    setFeature_ = new QPushButton(QStringLiteral("SetFeature"), canvas_);
    setFeature_->setObjectName(QStringLiteral("SetFeature"));
    setFeature_->setGeometry(698, 694, 59, 33);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    windowFont.setUnderline(true);
    setFeature_->setFont(windowFont);
}

void TFrmTest::wireHandlers() {
    connect(panel2_, &ClickablePanel::clicked, this, guarded([this] { Panel2Click(); }));
    connect(setFeature_, &QPushButton::clicked, this, guarded([this] { SetFeatureClick(); }));
    connect(&timer2_, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));
    connect(panel3_, &ClickablePanel::clicked, this, guarded([this] { Panel3Click(); }));
    connect(panel7_->RepeatSet, &QCheckBox::toggled, this,
            [this](bool on) { session_.policy().setRepeat(on); });
    connect(panel7_->RecordSI, &QCheckBox::toggled, this,
            [this](bool on) { session_.policy().setSamplingInterval(on); });
    // textChanged comes with each edit, so half-typed text reaches the policy, which can throw
    // InvalidIntegerError. Qt does not support exceptions that leave a slot, hence runGuarded; the
    // signal's argument is needed, so the call sits inside the lambda.
    connect(panel7_->RecordSITime, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded([&] { RecordSITimeChange(text); }); });
    connect(panel7_->SpeedButton2, &QToolButton::clicked, this, guarded([this] { ClearRClick(); }));
    connect(panel7_->SpeedButton1, &QToolButton::clicked, this,
            guarded([this] { Save_asClick(); }));
    connect(panel7_->SpeedButton3, &QToolButton::clicked, this, guarded([this] { OpenClick(); }));
    connect(panel7_->MajPrint, &QToolButton::clicked, this, guarded([this] { MajPrintClick(); }));
    connect(recordMenu_, &RecordMenu::limitChosen, this,
            [this](recording::RecordLimitItem item) { runGuarded([&] { limitItemClick(item); }); });
    connect(&sampInterTime_, &QTimer::timeout, this, [this] { SampInterTimeTimer(); });

    // F1 has no menu entry of its own.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // With this context F1 works whichever widget in the window has the focus.
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, guarded([this] { HELP1Click(); }));
}

// Runs one operation on the journal, or nothing when there is none. After a failure journalFailed
// drops the journal, so later calls return at once and the user is warned only once.
void TFrmTest::useJournal(const std::function<void(files::RecoveryJournal&)>& use) {
    if (!journal_)
        return;
    try {
        use(*journal_);
    } catch (const std::exception& e) {
        journalFailed(e.what());
    }
}

// Also reached from the constructor when opening the journal failed; journal_ is then still null,
// hence the test before discard.
void TFrmTest::journalFailed(const char* reason) {
    // A journal that fell behind would offer stale records at the next start.
    if (journal_)
        journal_->discard();
    journal_.reset();
    // The reason belongs to the caught exception, which ends with the caller's handler, so the
    // text is built now and captured by value for the delayed box.
    const QString text =
        QStringLiteral(
            "The recovery journal cannot be written (%1). Recording goes on, but readings that "
            "are not saved are lost if the program ends unexpectedly.")
            .arg(QString::fromLocal8Bit(reason));
    // Shown from the event loop: a failure may come up in the middle of a frame, which a
    // modal box must not interrupt.
    QTimer::singleShot(0, this, [this, text] { dialogs_->warning(text); });
}

void TFrmTest::ReadZM40(const link::InputReport& report) {
    session_.ReadZM40(report.reportId, report.data);
}

void TFrmTest::restartWatchdog() {
    // Starting a running QTimer begins its interval anew, so calls less than 1000 ms apart keep
    // Timer2Timer from running.
    timer2_.start();
}

// The link exists only from late in the constructor until the destructor resets it, so a frame
// outside that span must skip its hold. The window's own hook runs only if one is set.
void TFrmTest::paceFrame() {
    if (link_)
        link_->holdAfterFrame();
    if (holdAfterFrame_)
        holdAfterFrame_();
}

void TFrmTest::setPanel2Caption(std::string_view caption) {
    // A string_view need not end in a zero byte, so its length is passed along.
    panel2_->setCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TFrmTest::setPanel2CaptionColorBlack() {
    panel2_->setCaptionColor(Qt::black);
}

void TFrmTest::information(std::string_view text) {
    dialogs_->information(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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

// The replica changes with each frame, but the count, journal, model and chart only when the frame
// added a record.
void TFrmTest::frameInterpreted(const session::FrameEvent& event) {
    panel4_->setState(session_.replica());
    if (event.recordAppended) {
        ++unsavedRecords_;
        const recording::MeasurementTable& table = session_.table();
        // The new record is read back as the table's last row, so this must run before anything
        // else is appended.
        useJournal([&](files::RecoveryJournal& j) { j.append(table.at(table.size() - 1)); });
        model_->recordsAppended();
        chart_->recordsAppended();
    }
}

void TFrmTest::Panel3Click() {
    // close() raises a closeEvent, so this panel and the title bar's button both pass through the
    // question in mayClose.
    close();
}

void TFrmTest::HELP1Click() {
    if (!help_.open())
        dialogs_->warning(HelpLauncher::failureText(help_.helpFile()));
}

void TFrmTest::ClearRClick() {
    if (!dialogs_->confirm(
            QStringLiteral("Do you want to remove the current data and create a new data?"))) {
        return;
    }
    // The count and the journal are cleared along with the table; otherwise closing would ask
    // about deleted readings, and a crash would lead to an offer to restore them.
    session_.policy().deleteData();
    unsavedRecords_ = 0;
    useJournal([](files::RecoveryJournal& j) { j.clear(); });
    model_->tableReset();
    chart_->tableReset();
}

void TFrmTest::Save_asClick() {
    const QString fileName = dialogs_->saveTableFileName();
    if (fileName.isEmpty())
        return;
    recording::DisplaySuspension suspended(*model_);
    // Only a successful save clears the count and the journal. After a failed one the readings
    // still count as unsaved and stay recoverable.
    if (saveTable(session_.table(), fileName, gridColumnOrder(), timeFormat_, *dialogs_)) {
        unsavedRecords_ = 0;
        useJournal([](files::RecoveryJournal& j) { j.clear(); });
    }
}

void TFrmTest::OpenClick() {
    const QString fileName = dialogs_->openTableFileName();
    if (fileName.isEmpty())
        return;
    bool loaded = false;
    {
        recording::DisplaySuspension suspended(*model_);
        loaded = loadTable(fileName, session_.table(), timeFormat_, *dialogs_);
        // Model and chart are reset even when the load failed, so both show whatever the table
        // holds now. The model is reset while the suspension still lasts, the chart after the
        // block has ended it.
        model_->tableReset();
    }
    chart_->tableReset();
    // An XML file replaced the table with what that file holds. A text file only added its
    // records: those recorded before it are no safer than they were.
    if (loaded && files::tableFileFormat(fileName.toStdString()) == files::TableFileFormat::Xml) {
        // With 5 unsaved readings, opening an XML file brings the count to 0, while a text file
        // leaves it at 5.
        unsavedRecords_ = 0;
        useJournal([](files::RecoveryJournal& j) { j.clear(); });
    }
}

void TFrmTest::MajPrintClick() {
    // One preview at a time: the button waits until the open one is closed.
    panel7_->MajPrint->setEnabled(false);
    // The destructor enables the button again however the function is left, by an exception too.
    // This relies on the preview call returning only after the preview is closed.
    struct Reenable {
        QToolButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{panel7_->MajPrint};
    report::DataReportOptions options;
    options.timeFormat = timeFormat_;
    options.showError = [this](const QString& message) { dialogs_->standardError(message); };
    report::openDataReportPreview(this, session_.table(), model_.get(), dataReportPages_,
                                  std::move(options));
}

void TFrmTest::RecordSITimeChange(const QString& text) {
    session_.policy().RecordSITimeChange(text.toStdString());
}

// Driven each second by sampInterTime_. The journal shares the tick, and syncIfDue itself decides
// whether a sync is due.
void TFrmTest::SampInterTimeTimer() {
    session_.policy().SampInterTimeTimer();
    useJournal([](files::RecoveryJournal& j) { j.syncIfDue(); });
}

void TFrmTest::limitItemClick(recording::RecordLimitItem item) {
    session_.policy().setRecordLimit(item);
    recordMenu_->check(item);
}

// Lists the fields from left to right as the grid shows them. A model column's number is cast
// straight to Field, so the model's columns and that enum must keep the same order. With column 2
// moved to the front, the list begins 2, 0, 1.
std::vector<recording::Field> TFrmTest::gridColumnOrder() const {
    std::vector<recording::Field> fields;
    const QHeaderView* columns = grid_->horizontalHeader();
    for (int visual = 0; visual < columns->count(); ++visual) {
        fields.push_back(static_cast<recording::Field>(columns->logicalIndex(visual)));
    }
    return fields;
}

bool TFrmTest::mayClose() {
    // An empty table has nothing to lose, whatever the count says.
    if (unsavedRecords_ == 0 || session_.table().empty())
        return true;
    return dialogs_->confirm(
        QStringLiteral("%1 recorded readings have not been saved. Exit and discard them?")
            .arg(unsavedRecords_));
}

void TFrmTest::offerRecovery() {
    if (!journalOn_)
        return;
    // Each stays locked until it is answered, so another window starting now does not offer it.
    for (files::OrphanJournal& orphan : files::takeOrphanJournals(journalFolder_)) {
        // The old journal is removed after either answer, so the question does not return at the
        // next start. After Yes that happens only once restoreRecords has copied the records.
        if (dialogs_->ask(restoreQuestion(orphan.records())))
            restoreRecords(orphan.records());
        orphan.remove();
    }
}

// Adds the records behind the rows already in the table. They do not pass through
// frameInterpreted, so the count, the journal, the model and the chart are all brought up to date
// here.
void TFrmTest::restoreRecords(const recording::MeasurementTable& records) {
    recording::MeasurementTable& table = session_.table();
    std::optional<std::int32_t> highest;
    {
        recording::DisplaySuspension suspended(*model_);
        for (std::size_t row = 0; row < records.size(); ++row) {
            const recording::RecordView record = records.at(row);
            table.append(record);
            ++unsavedRecords_;
            // In this window's journal before the old one goes: a crash now repeats, not loses.
            useJournal([&](files::RecoveryJournal& j) { j.append(record); });
            // Numbers may be missing or out of order, so the highest is tracked rather than the
            // last: 7, 9, none, 8 gives 9.
            if (record.no && (!highest || *record.no > *highest))
                highest = record.no;
        }
        model_->tableReset();
    }
    chart_->tableReset();
    // When no record has a number, the policy's numbering is left alone.
    if (highest)
        session_.policy().continueNumberingAfter(*highest);
}

void TFrmTest::closeEvent(QCloseEvent* event) {
    // The question comes before the journal is touched: if the user stays, recording and journal
    // go on unchanged.
    if (mayClose()) {
        event->accept();
        // The run ends cleanly: what was not saved was given up on purpose.
        if (journal_)
            journal_->discard();
        // The link runs until the destructor, so a frame may still arrive; with journal_ null,
        // useJournal skips it.
        journal_.reset();
    } else {
        event->ignore();
    }
}

}  // namespace irx::app
