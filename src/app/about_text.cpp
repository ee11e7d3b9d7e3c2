/*
 * Takes the candidate places for the udev rule from the link layer, then builds the About box's
 * rich text, in which the first place that is a regular file decides the sentence about the rule.
 */
#include "app/about_text.h"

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
        if (QFileInfo(place).isFile()) {
            // The path goes into rich text, so an ampersand or angle bracket in a folder name must
            // be escaped to show as it is.
            rule = QStringLiteral("The udev rule that lets you open the cable: <code>%1</code>")
                       .arg(place.toHtmlEscaped());
            break;
        }
    }
    if (rule.isEmpty()) {
        rule = QStringLiteral(
            "The udev rule that lets you open the cable is not installed: copy "
            "<code>60-irx900.rules</code> to <code>/etc/udev/rules.d/</code> (see the manual).");
    }
    // All four values go in with one call, so a percent sign and digit inside the path are not
    // taken for a placeholder.
    return QStringLiteral(
               "<p><b>IRX900 Link %1</b></p>"
               "<p>Links the IRX900 insulation-resistance tester to the PC over its USB cable.</p>"
               "<p>Qt %2<br>hidapi %3</p><p>%4</p>")
        .arg(QStringLiteral(IRX_VERSION), QString::fromLatin1(qVersion()),
             QString::fromLatin1(link::hidapiVersion()), rule);
}

}  // namespace irx::app
