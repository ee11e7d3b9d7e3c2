// The window from the keyboard: the standard shortcuts, F10 for the menu bar, and the order Tab
// walks the controls in.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <utility>

#include "app/clickable_panel.h"
#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "app/recording_toolbar.h"
#include "chart/chart_panel.h"
#include "chart/chart_tools.h"
#include "chart/trend_chart_view.h"

namespace irx::app {
namespace {

// An action of the window that only carries a shortcut; it works while the window is active.
QAction* windowShortcut(QWidget* window, const QList<QKeySequence>& keys, const QString& name) {
    auto* action = new QAction(window);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// The platform's Quit key; where it binds none (Windows, which closes with Alt+F4, or a screen
// without a desktop) Ctrl+Q, as on the Linux desktops.
QList<QKeySequence> quitKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (keys.isEmpty())
        keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    return keys;
}

}  // namespace

void TFrmTest::wireKeyboard() {
    // Through the buttons, so that a key does what their click does, and nothing while a button
    // waits (Print does while its preview is open).
    const std::pair<QKeySequence::StandardKey, QToolButton*> buttonKeys[] = {
        {QKeySequence::Save, panel7_->SpeedButton1},
        {QKeySequence::Open, panel7_->SpeedButton3},
        {QKeySequence::Print, panel7_->MajPrint},
    };
    for (const auto& [keys, button] : buttonKeys) {
        connect(windowShortcut(this, QKeySequence::keyBindings(keys),
                               button->objectName() + QStringLiteral("Key")),
                &QAction::triggered, button, &QToolButton::click);
    }
    connect(windowShortcut(this, quitKeys(), QStringLiteral("Panel3Key")), &QAction::triggered,
            this, notice::guarded(*dialogs_, [this] { Panel3Click(); }));
    connect(windowShortcut(this, {QKeySequence(kConnectKey)}, QStringLiteral("Panel2Key")),
            &QAction::triggered, this, notice::guarded(*dialogs_, [this] { Panel2Click(); }));
    panel2_->setToolTip(tr("Connect or disconnect the meter (%1)")
                            .arg(QKeySequence(kConnectKey).toString(QKeySequence::NativeText)));

    // The desktop's key for the menu bar: it opens the first menu, and the arrows go on from it.
    connect(windowShortcut(this, {QKeySequence(Qt::Key_F10)}, QStringLiteral("MenuBarKey")),
            &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });

    // The order the window is read in: the link, the recording, the table, then leaving; what is
    // reached by scrolling last.
    QWidget* const order[] = {
        panel2_,
        panel7_->RepeatSet,
        panel7_->RecordSI,
        panel7_->RecordSITime,
        panel7_->SpeedButton2,
        panel7_->SpeedButton1,
        panel7_->SpeedButton3,
        panel7_->MajPrint,
        grid_,
        panel3_,
        chart_->Chtshow(),
        chart_->tools().Maxrecord,
        setFeature_,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The scroll area follows the focus; it is no stop of its own.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
}

}  // namespace irx::app
