/*
 * Finds the help file or the manual on disk and passes the help file's URL to an opener, which
 * callers can replace and which falls back to the desktop's own.
 */
#include "app/help_launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace irx::app {

HelpLauncher::HelpLauncher(QString appPath, UrlOpener open, QStringList manualPlaces)
    : appPath_(std::move(appPath)), open_(std::move(open)), manualPlaces_(std::move(manualPlaces)) {
    if (!open_)
        open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (manualPlaces_.isEmpty())
        manualPlaces_ = defaultManualPlaces(appPath_);
}

// The folder and the file name are joined without a separator, so appPath has to end in one.
QStringList HelpLauncher::defaultManualPlaces(const QString& appPath) {
    return {
        appPath + QStringLiteral("manual.html"),
        QDir::cleanPath(appPath + QStringLiteral("../share/doc/irx900/manual.html")),
        QStringLiteral(IRX_INSTALLED_MANUAL),
    };
}

QString HelpLauncher::failureText(const QString& file) {
    return QCoreApplication::translate("irx::app::HelpLauncher",
                                       "Cannot open the help file \"%1\".")
        .arg(file);
}

bool HelpLauncher::openHelpFile() const {
    const QString file = helpFile();
    // The opener runs only for an existing path, and its own refusal also makes the result false.
    return QFileInfo::exists(file) && open_(QUrl::fromLocalFile(file));
}

QString HelpLauncher::manualFile() const {
    for (const QString& place : manualPlaces_) {
        if (QFileInfo(place).isFile())
            return place;
    }
    return {};
}

}  // namespace irx::app
