// The window's regions and the wiring of their controls to the handlers.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "app/record_menu.h"
#include "app/recording_toolbar.h"
#include "app/standard_error_box.h"
#include "app/window_regions.h"
#include "replica/lcd_replica.h"

namespace irx::app {
namespace {

// Names the widget after its region and puts it there.
template <typename Widget>
Widget* place(Widget* widget, const WindowRegion& region) {
    // The name goes over with its explicit length, so it needs no terminating null.
    widget->setObjectName(QString::fromLatin1(region.objectName.data(),
                                              static_cast<qsizetype>(region.objectName.size())));
    widget->setGeometry(region.place);
    return widget;
}

}  // namespace

// Creates the widgets that wireHandlers() and wireKeyboard() later dereference, so it has to run
// before both. It reads session_ and *model_ itself, so those must exist by then.
void TFrmTest::buildCanvas() {
    recordMenu_ = new RecordMenu(this);
    // Added first because the F10 shortcut set up in wireKeyboard() opens whichever action stands
    // first in the menu bar.
    menuBar()->addMenu(recordMenu_);
    // The tests found in the readings, in a window of their own.
    testsAction_ = menuBar()->addAction(tr("&Tests"));
    testsAction_->setObjectName(QStringLiteral("TestsAction"));
    // The tests filed under assets, kept beyond the table. Alt+S, since Alt+H is Help's.
    historyAction_ = menuBar()->addAction(tr("Hi&story"));
    historyAction_->setObjectName(QStringLiteral("HistoryAction"));
    helpMenu_ = menuBar()->addMenu(tr("&Help"));
    helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
    manualAction_ = helpMenu_->addAction(tr("Manual"));
    manualAction_->setObjectName(QStringLiteral("HELP1"));
    manualAction_->setShortcut(QKeySequence(Qt::Key_F1));
    manualAction_->setShortcutContext(Qt::WindowShortcut);
    aboutAction_ = helpMenu_->addAction(tr("About IRX900"));
    aboutAction_->setObjectName(QStringLiteral("About"));

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The canvas keeps its fixed size whatever the window's size; a smaller window scrolls over it
    // instead of squeezing regions that are placed by absolute coordinates.
    scrollArea_->setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
    // The canvas was made without a parent; the scroll area takes ownership of it here.
    scrollArea_->setWidget(canvas_);
    setCentralWidget(scrollArea_);

    // The caption is looked up in the "irx::link" context, not the window's own, so its
    // translation has to be filed there.
    panel2_ =
        place(new ClickablePanel(QCoreApplication::translate("irx::link", "Connect"), canvas_),
              region::kConnect);
    panel3_ = place(new ClickablePanel(tr("Exit"), canvas_), region::kExit);
    panel4_ = place(new replica::LcdReplica(canvas_), region::kReplica);
    // Gives the display the session's present state at once, rather than leaving it blank until
    // something changes.
    panel4_->setState(session_.replica());
    panel7_ = place(new RecordingToolbar(canvas_), region::kRecordingBar);
    // The grid keeps a reference to the model, so the model must outlive it. place() runs after
    // the grid's constructor, so the region's object name is the one that stays.
    grid_ = place(new MeasurementGrid(*model_, canvas_), region::kGrid);

    // It shows the window's own font.
    setFeature_ =
        place(new QPushButton(QStringLiteral("SetFeature"), canvas_), region::kSetFeature);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    windowFont.setUnderline(true);
    setFeature_->setFont(windowFont);
}

// Run this once, after buildCanvas(): a second run would connect everything again and each click
// would call its handler twice.
void TFrmTest::wireHandlers() {
    connect(panel2_, &ClickablePanel::clicked, this,
            notice::guarded(*dialogs_, [this] { Panel2Click(); }));
    connect(setFeature_, &QPushButton::clicked, this,
            notice::guarded(*dialogs_, [this] { SetFeatureClick(); }));
    connect(&timer2_, &link::ClockTimer::timeout, this,
            notice::guarded(*dialogs_, [this] { Timer2Timer(); }));
    connect(panel3_, &ClickablePanel::clicked, this,
            notice::guarded(*dialogs_, [this] { Panel3Click(); }));
    // toggled also reports changes made by code, not just clicks. The toolbar checks RepeatSet in
    // its constructor, before this connection exists, so that first state does not reach the
    // policy from here.
    connect(panel7_->RepeatSet, &QCheckBox::toggled, this,
            [this](bool on) { session_.policy().setRepeat(on); });
    connect(panel7_->RecordSI, &QCheckBox::toggled, this,
            [this](bool on) { session_.policy().setSamplingInterval(on); });
    // Runs on every edit, including one made by setText(): going from "10" to "105" passes "105",
    // and clearing the box passes an empty text.
    connect(panel7_->RecordSITime, &QLineEdit::textChanged, this, [this](const QString& text) {
        notice::runGuarded(*dialogs_, [&] { RecordSITimeChange(text); });
    });
    // Shortcuts and the Enter key press these buttons through click(), so they arrive at the same
    // handlers as the mouse.
    connect(panel7_->SpeedButton2, &QToolButton::clicked, this,
            notice::guarded(*dialogs_, [this] { ClearRClick(); }));
    connect(panel7_->SpeedButton1, &QToolButton::clicked, this,
            notice::guarded(*dialogs_, [this] { Save_asClick(); }));
    connect(panel7_->SpeedButton3, &QToolButton::clicked, this,
            notice::guarded(*dialogs_, [this] { OpenClick(); }));
    connect(panel7_->MajPrint, &QToolButton::clicked, this,
            notice::guarded(*dialogs_, [this] { MajPrintClick(); }));
    // Comes from a chosen menu item only; RecordMenu::check() does not emit it, so the handler may
    // call check() without looping.
    connect(recordMenu_, &RecordMenu::limitChosen, this, [this](recording::RecordLimitItem item) {
        notice::runGuarded(*dialogs_, [&] { limitItemClick(item); });
    });
    connect(&sampInterTime_, &link::ClockTimer::timeout, this, [this] { SampInterTimeTimer(); });

    connect(manualAction_, &QAction::triggered, this,
            notice::guarded(*dialogs_, [this] { HELP1Click(); }));
    connect(testsAction_, &QAction::triggered, this,
            notice::guarded(*dialogs_, [this] { TestsClick(); }));
    connect(historyAction_, &QAction::triggered, this,
            notice::guarded(*dialogs_, [this] { HistoryClick(); }));
    connect(aboutAction_, &QAction::triggered, this,
            notice::guarded(*dialogs_, [this] { AboutClick(); }));
}
}  // namespace irx::app
