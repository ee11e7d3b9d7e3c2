#pragma once

#include <QStringList>

#include "notice/notices.h"

namespace irx::app {

class TFrmTest;

// What follows the window's show once its event loop runs, so that every box opens over it:
// the offer of the readings an earlier run left unsaved, then each table file named on the
// command line, opened as Open opens it. What one of them throws is told through `notices` and
// the next goes on.
void startShownWindow(TFrmTest& window, const QStringList& tableFiles, notice::Notices& notices);

}  // namespace irx::app
