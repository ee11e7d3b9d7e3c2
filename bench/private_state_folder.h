#pragma once

#include <QTemporaryDir>
#include <cstdlib>

// The windows a benchmark builds keep their recovery journals in a folder of the run's own, so
// that none is left where the program would offer its records at the next start.
class PrivateStateFolder {
  public:
    PrivateStateFolder() {
        if (folder_.isValid())
            ::setenv("XDG_STATE_HOME", folder_.path().toLocal8Bit().constData(), 1);
    }

  private:
    QTemporaryDir folder_;
};
