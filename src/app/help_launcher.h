#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace irx::app {

// F1: the help file "zm40.hlp" from the program's folder, opened with the desktop's handler
// when it is there and a handler takes it; otherwise the program's own manual.
class HelpLauncher {
  public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `manualPlaces` are tried in order; empty means the usual ones (see manualPlaces()).
    explicit HelpLauncher(QString appPath, UrlOpener open = {}, QStringList manualPlaces = {});

    QString helpFile() const { return appPath_ + QStringLiteral("zm40.hlp"); }

    // True when the help file was handed to its viewer.
    bool openHelpFile() const;

    // The manual's first place that exists; empty when none does.
    QString manualFile() const;
    const QStringList& manualPlaces() const { return manualPlaces_; }

    // Beside the program (a build tree), in the share folder of its prefix, and where the
    // package installs it.
    static QStringList defaultManualPlaces(const QString& appPath);

    // What the user is told when the help file could not be opened.
    static QString failureText(const QString& file);

  private:
    QString appPath_;
    UrlOpener open_;
    QStringList manualPlaces_;
};

}  // namespace irx::app
