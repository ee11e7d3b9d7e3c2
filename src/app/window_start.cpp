/*
 * Defers the window's start-up work to a zero timer with the window as context, so it is dropped
 * if the window dies first.
 */
#include "app/window_start.h"

#include <QTimer>

#include "app/main_window.h"

namespace irx::app {

void startShownWindow(TFrmTest& window, const QStringList& tableFiles, notice::Notices& notices) {
    // The list is copied since the lambda outlives this call; `notices` is held by reference and
    // must still exist then.
    QTimer::singleShot(0, &window, [&window, tableFiles, &notices] {
        notice::runGuarded(notices, [&] { window.offerRecovery(); });
        for (const QString& file : tableFiles)
            notice::runGuarded(notices, [&] { window.openTableFile(file); });
    });
}

}  // namespace irx::app
