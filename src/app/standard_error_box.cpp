/*
 * Keeps exceptions thrown by event handlers out of Qt's event loop, which is not built to carry
 * them, by showing each in a modal box.
 */
#include "app/standard_error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

namespace irx::app {

QString errorBoxText(const QString& message) {
    // back() needs a character, so the test for an empty message must come first.
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void showStandardErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, errorBoxText(message),
                    QMessageBox::Ok);
    box.exec();
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showStandardErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        showStandardErrorBox(QCoreApplication::translate("irx::app", "An unknown error occurred"));
    }
    // The event counts as not handled, since its handler was cut short.
    return false;
}

}  // namespace irx::app
