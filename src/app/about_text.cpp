/*
 * Builds the rich text of the About box. One function turns the program's folder into candidate
 * paths for the udev rule; the other takes such a list, looks on the disk at the moment of the
 * call, and sets the outcome into an HTML template beside the version numbers.
 */
#include "app/about_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include "link/hidapi_controller.h"
#include "link/udev_rule.h"

namespace irx::app {

QStringList udevRulePlaces(const QString& appPath) {
    QStringList places;
    for (const std::string& place : link::udevRulePlaces(QDir::cleanPath(appPath).toStdString()))
        places << QString::fromStdString(place);
    return places;
}

QString aboutText(const QStringList& rulePlaces) {
    QString rule;
    for (const QString& place : rulePlaces) {
        // A folder of that name does not count; a link to a file does, as QFileInfo follows it.
        if (QFileInfo(place).isFile()) {
            // The path is escaped because this text is HTML: a folder name holding "&" or "<"
            // would otherwise be read as markup.
            rule = QCoreApplication::translate(
                       "irx::app::AboutText",
                       "The udev rule that lets you open the cable: <code>%1</code>")
                       .arg(place.toHtmlEscaped());
            break;
        }
    }
    if (rule.isEmpty()) {
        rule = QCoreApplication::translate(
            "irx::app::AboutText",
            "The udev rule that lets you open the cable is not installed: copy "
            "<code>60-irx900.rules</code> to <code>/etc/udev/rules.d/</code> (see the manual).");
    }
    const QString purpose = QCoreApplication::translate(
        "irx::app::AboutText",
        "Links the IRX900 insulation-resistance tester to the PC over its USB cable.");
    // The versions and the rule's place are figures and names: filled in after the translation,
    // in one pass, so that a path holding "%1" stays as it is.
    return QStringLiteral("<p><b>IRX900 Link %1</b></p><p>%2</p><p>Qt %3<br>hidapi %4</p><p>%5</p>")
        .arg(QStringLiteral(IRX_VERSION), purpose, QString::fromLatin1(qVersion()),
             QString::fromLatin1(link::hidapiVersion()), rule);
}

}  // namespace irx::app
