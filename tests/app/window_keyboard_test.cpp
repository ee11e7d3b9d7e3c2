// The main window from the keyboard alone: every action's key, the order Tab walks the controls
// in, the focus frame of the painted panels and the menus' mnemonics.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/record_menu.h"
#include "app/recording_toolbar.h"
#include "app/tests_window.h"
#include "fake_dialogs.h"
#include "link/simulated_bridge.h"
#include "report/data_report_preview.h"
#include "virtual_clock.h"
#include "window_test_support.h"

namespace irx::app {
namespace {

// The window over a simulated cable, shown and active, holding three readings never saved.
class KeyboardWindow {
  public:
    // The order matters: the frames are fed only after the wait for activation, and `active` keeps
    // the result so that each test can assert it before pressing keys. The three frames give the
    // exit question its count of 3 and the Delete case its table of three.
    KeyboardWindow()
        : bridge(std::make_unique<link::MeterFeed>(), clock), window(options(bridge, dialogs)) {
        window.show();
        active = QTest::qWaitForWindowActive(&window);
        test::feedExampleFrames(window, 3);
    }
    // The menu cases end with their menu still open. The destructor body runs before the members
    // are destroyed, so the popup closes while the window that owns it is alive, and the next
    // case's press() can't find it as its target.
    ~KeyboardWindow() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Keys as the user types them: to the open menu, else to the control with the focus.
    void press(const QKeySequence& keys) {
        // QTest delivers keys to the widget it is handed, so the choice of receiver is made here.
        // The popup is looked up first because a control in the window can keep the focus while a
        // menu is open. With neither popup nor focus, the window itself takes the keys.
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keySequence(target, keys);
    }
    // Empty when nothing has the focus, so a walk that loses the focus shows up as a gap in the
    // list of names.
    QString focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Members are destroyed in reverse order: the window goes first, then the bridge it points to,
    // then the clock the bridge was given.
    irx::test::VirtualClock clock;
    link::SimulatedBridge bridge;
    // Not owned: the window's options take the object. It must stay declared before `window`,
    // because options() fills it in while `window` is being built, and a later initializer would
    // set it back to null.
    FakeDialogs* dialogs = nullptr;
    TFrmTest window;
    bool active = false;
    // Set from the timer in EveryActionHasItsKey, since the preview is already closed when the
    // check runs.
    bool previewShown = false;

  private:
    // Static, as it runs while the object is still under construction, and works only on the
    // members passed in. The refused URL and the manual path that doesn't exist leave F1 with
    // nothing to open, so it ends in the warning box its case looks for.
    static TFrmTest::Options options(link::SimulatedBridge& bridge, FakeDialogs*& dialogs) {
        TFrmTest::Options o;
        auto fake = std::make_unique<FakeDialogs>();
        // The raw pointer is taken before the move, after which `fake` is null.
        dialogs = fake.get();
        o.dialogs = std::move(fake);
        o.decimalSep = ".";
        o.hidController = &bridge;
        o.journal = false;
        o.openUrl = [](const QUrl&) { return false; };
        o.manualPlaces = {QStringLiteral("/nonexistent/irx900/manual.html")};
        return o;
    }
};

TEST(WindowKeyboard, EveryActionHasItsKey) {
    using Window = KeyboardWindow;
    // Takes a member function that returns the widget, such as &TFrmTest::Panel2. The toolbar's
    // buttons are data members, hence the separate helper below.
    const auto focusOn = [](auto control) {
        return [control](Window& w) { (w.window.*control)()->setFocus(Qt::TabFocusReason); };
    };
    const auto focusOnBar = [](QToolButton* RecordingToolbar::*button) {
        return [button](Window& w) { (w.window.Panel7()->*button)->setFocus(Qt::TabFocusReason); };
    };
    // Compares only the start of the latest box, so the rest of its wording may change.
    const auto asked = [](const char* start) {
        return [start](Window& w) {
            return !w.dialogs->shown.isEmpty() && w.dialogs->shown.back().startsWith(start);
        };
    };
    // No answer is set up, so the fake's own default decides. A window still visible shows that
    // the question did not let it close.
    const auto exitAsked = [asked](Window& w) {
        return asked("saveOrDiscard: 3 recorded readings have not been saved.")(w) &&
               w.window.isVisible();
    };
    const auto connected = [](Window& w) { return w.window.Panel2()->caption() == "Disconnect"; };
    struct KeyPath {
        const char* what;
        // An empty std::function tests as false, which is how the loop knows to skip it.
        std::function<void(Window&)> focus;  // none: the focus stays where the window put it
        QKeySequence keys;
        std::function<bool(Window&)> did;
    };
    const KeyPath paths[] = {
        {"Save asks for a name",
         {},
         QKeySequence::Save,
         [](Window& w) { return w.dialogs->saveNameAsked == 1; }},
        {"Open asks for a name",
         {},
         QKeySequence::Open,
         [](Window& w) { return w.dialogs->openNameAsked == 1; }},
        {"Print shows the report",
         {},
         QKeySequence::Print,
         [](Window& w) { return w.previewShown; }},
        {"Ctrl+Q asks the exit question (Cancel stays)",
         {},
         QKeySequence(Qt::CTRL | Qt::Key_Q),
         exitAsked},
        {"the Connect key connects", {}, QKeySequence(TFrmTest::kConnectKey), connected},
        {"F1 still opens the help", {}, QKeySequence(Qt::Key_F1), asked("warning: ")},
        {"Alt+T opens the Tests window",
         {},
         QKeySequence(Qt::ALT | Qt::Key_T),
         [](Window& w) { return w.window.testsWindow() && w.window.testsWindow()->isVisible(); }},
        {"Alt+R opens the Record menu",
         {},
         QKeySequence(Qt::ALT | Qt::Key_R),
         [](Window& w) { return w.window.recordMenu()->isVisible(); }},
        {"Alt+H opens the Help menu",
         {},
         QKeySequence(Qt::ALT | Qt::Key_H),
         [](Window& w) { return w.window.helpMenu()->isVisible(); }},
        {"F10 opens the first menu",
         {},
         QKeySequence(Qt::Key_F10),
         [](Window& w) {
             return w.window.recordMenu()->isVisible() &&
                    w.window.menuBar()->activeAction() == w.window.recordMenu()->menuAction();
         }},
        {"Space on the Connect panel connects", focusOn(&TFrmTest::Panel2),
         QKeySequence(Qt::Key_Space), connected},
        {"Enter on the Exit panel asks the exit question", focusOn(&TFrmTest::Panel3),
         QKeySequence(Qt::Key_Return), exitAsked},
        {"Space on Delete still asks before deleting", focusOnBar(&RecordingToolbar::SpeedButton2),
         QKeySequence(Qt::Key_Space),
         [asked](Window& w) {
             // The question alone is not enough: all three records must still be there after it.
             return asked("confirm: Do you want to remove the current data")(w) &&
                    w.window.session().table().size() == 3;
         }},
        {"Enter on Save asks for a name", focusOnBar(&RecordingToolbar::SpeedButton1),
         QKeySequence(Qt::Key_Enter), [](Window& w) { return w.dialogs->saveNameAsked == 1; }},
        {"Enter on Print shows the report", focusOnBar(&RecordingToolbar::MajPrint),
         QKeySequence(Qt::Key_Return), [](Window& w) { return w.previewShown; }},
    };
    // A new window for each case starts the counters at zero, so `saveNameAsked == 1` means this
    // key asked, and asked once.
    for (const KeyPath& path : paths) {
        SCOPED_TRACE(path.what);
        Window w;
        ASSERT_TRUE(w.active);
        if (path.focus)
            path.focus(w);
        // The report's preview waits until it is closed: it is closed as soon as it is up.
        QTimer::singleShot(0, &w.window, [&w] {
            // Queued before the key press, because press() does not return while the preview is
            // open; the preview's own event loop runs this. In a case without a preview the loop
            // finds nothing to close.
            for (auto* preview : w.window.findChildren<report::DataReportPreview*>()) {
                // Read before close(), after which it would be false.
                w.previewShown = preview->isVisible();
                preview->close();
            }
        });
        w.press(path.keys);
        EXPECT_TRUE(path.did(w)) << w.dialogs->shown.join('\n').toStdString();
    }
}

// Tab goes through the window as it is read, from Connect, where the focus starts, round to it
// again; Shift+Tab goes back the same way.
TEST(WindowKeyboard, TabWalksTheControlsInTheOrderTheWindowIsRead) {
    KeyboardWindow w;
    ASSERT_TRUE(w.active);
    const QStringList order = {"Panel2",       "RepeatSet",    "RecordSI",     "RecordSITime",
                               "SpeedButton2", "SpeedButton1", "SpeedButton3", "MajPrint",
                               "DBGrid1",      "Panel3",       "Chtshow",      "Maxrecord",
                               "SetFeature"};
    // Collects names until the starting one comes round again. With 13 controls, 12 presses add a
    // name and the 13th returns to Panel2 and stops. The cap of 30 makes a chain that never
    // returns fail the comparison instead of hanging.
    const auto walk = [&w](const QKeySequence& key) {
        QStringList walked{w.focused()};
        for (int i = 0; i < 30; ++i) {
            w.press(key);
            if (w.focused() == walked.front())
                break;
            walked << w.focused();
        }
        return walked;
    };
    // A full walk ends where it began, so the backward walk below starts from Panel2 too.
    EXPECT_EQ(walk(QKeySequence(Qt::Key_Tab)).join(' ').toStdString(),
              order.join(' ').toStdString());
    // The start stays first and the rest is reversed: Panel2, SetFeature, Maxrecord, down to
    // RepeatSet. Index 0 is left out because it is already in the list.
    QStringList backwards{order.front()};
    for (qsizetype i = order.size() - 1; i > 0; --i)
        backwards << order[i];
    // Qt reports Shift+Tab as Key_Backtab with Shift held.
    EXPECT_EQ(walk(QKeySequence(Qt::SHIFT | Qt::Key_Backtab)).join(' ').toStdString(),
              backwards.join(' ').toStdString());
}

// A painted panel shows the focus the keyboard gave it with a frame of its own; the window comes
// up with the focus on Connect and the panel looking as it always did.
TEST(WindowKeyboard, APanelShowsTheFocusTheKeyboardGaveIt) {
    KeyboardWindow w;
    ASSERT_TRUE(w.active);
    ClickablePanel* connect = w.window.Panel2();
    ASSERT_TRUE(connect->hasFocus());
    // Taken before any key, while the panel already has the focus. Its match with the unfocused
    // picture shows that focus alone draws no frame.
    const QImage shownFirst = connect->grab().toImage();
    // Tab away and Shift+Tab back, so that the same panel now holds a focus given by the keyboard.
    w.press(QKeySequence(Qt::Key_Tab));
    const QImage unfocused = connect->grab().toImage();
    w.press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
    ASSERT_TRUE(connect->hasFocus());
    const QImage focused = connect->grab().toImage();
    EXPECT_EQ(shownFirst, unfocused);
    EXPECT_NE(focused, unfocused);
    EXPECT_TRUE(connect->toolTip().contains(
        QKeySequence(TFrmTest::kConnectKey).toString(QKeySequence::NativeText)))
        << connect->toolTip().toStdString();
}

// The menu bar shows the same words, each with a letter of its own for Alt.
TEST(WindowKeyboard, EachMenuHasAMnemonicOfItsOwn) {
    KeyboardWindow w;
    QStringList texts;
    QStringList shown;
    QList<QKeySequence> mnemonics;
    for (const QAction* menu : w.window.menuBar()->actions()) {
        texts << menu->text();
        shown << QString(menu->text()).remove('&');
        // "&Record" yields Alt+R. History marks its s, giving Alt+S, because Alt+H belongs to
        // Help; two menus with one letter would fail the contains() check.
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        EXPECT_FALSE(mnemonic.isEmpty()) << menu->text().toStdString();
        EXPECT_FALSE(mnemonics.contains(mnemonic)) << menu->text().toStdString();
        mnemonics << mnemonic;
    }
    EXPECT_EQ(texts, QStringList({"&Record", "&Tests", "Hi&story", "&Help"}));
    EXPECT_EQ(shown, QStringList({"Record", "Tests", "History", "Help"}));
}

}  // namespace
}  // namespace irx::app
