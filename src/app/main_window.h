#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/dialogs.h"
#include "app/help_launcher.h"
#include "app/table_file_work.h"
#include "files/io/recovery_journal.h"
#include "link/clock_timer.h"
#include "link/hid_controller.h"
#include "link/input_report.h"
#include "link/link_control.h"
#include "link/qt_link_timer.h"
#include "recording/recording_policy.h"
#include "results/test_finder.h"
#include "session/live_status.h"
#include "session/meter_session.h"
#include "text/time_text.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollArea;

namespace irx::recording {
class MeasurementModel;
}
namespace irx::replica {
class LcdReplica;
}
namespace irx::chart {
class ChartPanel;
class ChartQuestions;
}  // namespace irx::chart

namespace irx::app {

class ClickablePanel;
class HistoryWindow;
class ManualWindow;
class TestsWindow;
class MeasurementGrid;
class RecordMenu;
class RecordingToolbar;
class StatusLine;

// The main window: the connect and exit panels, the LCD replica, the recording tool bar, the
// grid, the "Record" menu, and (reached by scrolling) the chart's place. Its handlers delegate to
// the session (reassembly, interpretation, recording) and to the file and help units.
class TFrmTest : public QMainWindow, private link::LinkView {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 619;
    static constexpr int kClientHeight = 526;
    static constexpr int kCanvasWidth = 757;   // right edge of SetFeature
    static constexpr int kCanvasHeight = 821;  // bottom edge of Chtshow
    // Connects or disconnects as a click on the panel does; the panel's tooltip names it.
    static constexpr Qt::Key kConnectKey = Qt::Key_F5;
    // Told in the window's language.
    static inline const QString kArrivalsNotWatched = QStringLiteral(QT_TRANSLATE_NOOP(
        "irx::app::TFrmTest",
        "Devices plugged in or out cannot be watched on this system (udev is not available). "
        "A meter cable plugged in later is found only when Connect is clicked or the program "
        "restarts."));

    struct Options {
        std::unique_ptr<Dialogs> dialogs;         // the real boxes when empty
        const recording::Clock* clock = nullptr;  // the PC clock when empty
        // The time the window's timers, the status line's ages and the simulated cable run by;
        // the system's when empty. A test's clock leaps over idle waits.
        link::LinkClock* linkClock = nullptr;
        HelpLauncher::UrlOpener openUrl;        // the desktop's handler when empty
        QStringList manualPlaces;               // the usual places when empty
        QString appPath;                        // the program's folder when empty; ends in '/'
        std::optional<std::string> decimalSep;  // the locale's when empty
        std::optional<text::TimeTextFormat> timeFormat;  // the regional one when empty
        link::HidController* hidController = nullptr;    // the PC's HID devices when empty
        std::filesystem::path journalFolder;             // the user's state folder when empty
        bool journal = true;  // off only for tests that do not look at the recovery journal
        // Runs on the file worker's thread at every step of a save or an open (a few thousand
        // records, a piece of the file); tests hold the work there to act in its middle.
        files::TableFileJob::Step fileWorkStep;
    };

    TFrmTest();
    explicit TFrmTest(Options options);
    ~TFrmTest() override;

    // One input report from the cable (or a replay), on the GUI thread: the session's road, then
    // the window draws what it did. Returns what the link does next.
    link::ReportHandled ReadZM40(const link::InputReport& report);

    // Handlers.
    void Panel2Click();
    void SetFeatureClick();
    void Timer2Timer();
    void Panel3Click();
    void HELP1Click();
    void AboutClick();
    // Opens the Tests window, or brings it up.
    void TestsClick();
    // Opens the History window, or brings it up, read anew from the store.
    void HistoryClick();
    // Delete Data; refused while a table file is being saved or opened.
    void ClearRClick();
    // Save Data: asks for a name, then writes the records the table holds at that moment on the
    // file worker while the window goes on (records that arrive meanwhile stay unsaved), and
    // returns once the save has ended; refused while another save or open runs.
    void Save_asClick();
    void OpenClick();
    // Loads a table file as Open does once its name is chosen: the same question before an XML
    // file replaces unsaved readings, the same messages. The file is read into a table of its
    // own on the file worker while the window goes on; when it has been read, that table takes
    // the place of the window's, the records the meter made meanwhile after the file's, and the
    // grid, the chart and the tests are shown anew once. Cancelled or failed, the table stays as
    // it was (a text file's records before a failing line are added, as ever). Returns once the
    // open has ended; refused while another save or open runs.
    void openTableFile(const QString& fileName);
    void RecordSITimeChange(const QString& text);
    void SampInterTimeTimer();
    void limitItemClick(recording::RecordLimitItem item);
    void MajPrintClick();
    std::int32_t DataReportPages() const { return dataReportPages_; }

    // Records appended since the table was last saved, loaded or emptied.
    std::size_t unsavedRecords() const { return unsavedRecords_; }
    // Asks "N recorded readings have not been saved. Save them before exiting?" when records were
    // never saved: Save asks for a name and saves, Discard gives them up, Cancel (and Enter)
    // stays. True when the program may end: nothing unsaved, Discard, or a save that succeeded.
    bool mayClose();
    // Asks "N recorded readings have not been saved. <action> and discard them?" when records
    // were never saved (Enter answers No); true when there are none or the user said Yes.
    bool mayDiscardUnsaved(const QString& action);
    // Offers to put back the records of each run that ended without saving them (its journal
    // is left in the journal folder). Called once the window is shown.
    void offerRecovery();
    // This window's journal of unsaved records; none when it is off or could not be written.
    const files::RecoveryJournal* recoveryJournal() const { return journal_.get(); }

    session::MeterSession& session() { return session_; }
    ClickablePanel* Panel2() const { return panel2_; }
    ClickablePanel* Panel3() const { return panel3_; }
    replica::LcdReplica* Panel4() const { return panel4_; }
    RecordingToolbar* Panel7() const { return panel7_; }
    MeasurementGrid* DBGrid1() const { return grid_; }
    RecordMenu* recordMenu() const { return recordMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    // The manual's window once F1 or Help > Manual has opened it.
    ManualWindow* manualWindow() const { return manual_; }
    // The Tests window, once it has been opened.
    TestsWindow* testsWindow() const { return tests_; }
    // The History window, once it has been opened.
    HistoryWindow* historyWindow() const { return history_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    chart::ChartPanel* Chtshow() const { return chart_; }
    QPushButton* SetFeature() const { return setFeature_; }
    StatusLine* statusLine() const { return statusLine_; }
    const session::LiveStatus& liveStatus() const { return liveStatus_; }
    link::LinkControl& link() { return *link_; }
    QWidget* canvas() const { return canvas_; }
    link::ClockTimer& SampInterTime() { return sampInterTime_; }
    link::ClockTimer& Timer2() { return timer2_; }
    const QString& AppPath() const { return appPath_; }
    const std::string& DecimalSep() const { return session_.interpreter().decimalSep(); }
    // The save or open running on the file worker, with its progress box.
    TableFileWork& fileWork() { return fileWork_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Draws, journals and counts what a frame did.
    void frameInterpreted(const session::ReportStep& step);
    // link::LinkView
    void setPanel2Caption(std::string_view caption) override;
    void setPanel2CaptionColorBlack() override;

    void buildCanvas();
    // Saves the table under a name the user is asked for; true when the file was written.
    bool saveUnderAskedName();
    // The table changed other than by a frame: its views and tests start again from it.
    void tableReplaced();
    // The same once the tests have been found anew.
    void showReplacedTable();
    // True, after telling the user, while a save or an open runs: no other may start, and
    // neither may Delete Data.
    bool fileWorkRefused();
    // The first `savedRows` records are in a file now: only those after them stay unsaved.
    void recordsSaved(std::size_t savedRows);
    // Puts a loaded table in the place of the window's, which held `rowsBefore` records when the
    // open started; `found` holds the tests of the loaded records.
    void tableLoaded(files::TableFileJob::Outcome outcome, std::size_t rowsBefore, bool replaces,
                     std::optional<results::TestFinder> found);
    void tellHeld(const std::vector<files::HeldNotice>& notices);
    // Brings the Tests window, when it shows, up to date with the session's tests.
    void testsChanged();
    // Runs `use` on the journal; a failure shows one warning and the window goes on without it.
    void useJournal(const std::function<void(files::RecoveryJournal&)>& use);
    void journalFailed(const char* reason);
    void restoreRecords(const recording::MeasurementTable& records);
    void wireHandlers();
    // The shortcuts, F10 for the menu bar and the order Tab walks the controls in.
    void wireKeyboard();
    // Brings the live status up to date with the link and the recording, fades the replica when
    // its reading is not current, and returns what the status line shows.
    session::StatusTexts pollLiveStatus();

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<recording::Clock> ownClock_;
    QString appPath_;
    text::TimeTextFormat timeFormat_;
    HelpLauncher help_;
    session::MeterSession session_;
    const recording::Clock& clock_;
    link::LinkClock& linkClock_;
    session::LiveStatus liveStatus_;
    std::unique_ptr<recording::MeasurementModel> model_;
    std::unique_ptr<chart::ChartQuestions> chartQuestions_;
    std::size_t unsavedRecords_ = 0;
    std::int32_t dataReportPages_ = 1;
    bool journalOn_ = false;
    std::filesystem::path journalFolder_;
    std::unique_ptr<files::RecoveryJournal> journal_;
    files::TableFileJob::Step fileWorkStep_;
    TableFileWork fileWork_{this};

    link::ClockTimer sampInterTime_{linkClock_};
    link::ClockTimer timer2_{linkClock_};
    link::ClockLinkTimer timer2Link_{timer2_};
    std::unique_ptr<link::HidController> ownHid_;
    std::unique_ptr<link::LinkControl> link_;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* canvas_ = nullptr;
    ClickablePanel* panel2_ = nullptr;
    ClickablePanel* panel3_ = nullptr;
    replica::LcdReplica* panel4_ = nullptr;
    RecordingToolbar* panel7_ = nullptr;
    MeasurementGrid* grid_ = nullptr;
    chart::ChartPanel* chart_ = nullptr;
    QPushButton* setFeature_ = nullptr;
    RecordMenu* recordMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* manualAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* testsAction_ = nullptr;
    QAction* historyAction_ = nullptr;
    TestsWindow* tests_ = nullptr;
    HistoryWindow* history_ = nullptr;
    ManualWindow* manual_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

}  // namespace irx::app
