#include "app/help_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace irx::app {

HelpLauncher::HelpLauncher(QString appPath, UrlOpener open)
    : appPath_(std::move(appPath)), open_(std::move(open)) {
    if (!open_)
        open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString HelpLauncher::failureText(const QString& file) {
    return QStringLiteral("Cannot open the help file \"%1\".").arg(file);
}

bool HelpLauncher::open() const {
    const QString file = helpFile();
    return QFileInfo::exists(file) && open_(QUrl::fromLocalFile(file));
}

}  // namespace irx::app
