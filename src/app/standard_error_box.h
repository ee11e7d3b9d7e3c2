#pragma once

#include <QApplication>
#include <QString>

namespace irx::app {

// The title of the program's plain message boxes and of its error box: one blank.
inline const QString kApplicationTitle = QStringLiteral(" ");

// The error box's text for an error message: a full stop is added when the message's last
// character sorts after ".", so "no file" becomes "no file." while "done." and "why?" stay.
QString errorBoxText(const QString& message);

// Shows an error that escaped a handler: its message, title " ", error icon, OK.
void showStandardErrorBox(const QString& message);

// An application whose event delivery catches what a handler throws: the error is shown in the
// standard error box and the program goes on with the next event.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace irx::app
