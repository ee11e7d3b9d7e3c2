#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace irx::app {

// F1: opens the help file "zm40.hlp" from the program's folder with the desktop's handler.
class HelpLauncher {
  public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit HelpLauncher(QString appPath, UrlOpener open = {});

    QString helpFile() const { return appPath_ + QStringLiteral("zm40.hlp"); }

    // True when the file was handed to its viewer.
    bool open() const;

    // What the user is told when it was not.
    static QString failureText(const QString& file);

  private:
    QString appPath_;
    UrlOpener open_;
};

}  // namespace irx::app
