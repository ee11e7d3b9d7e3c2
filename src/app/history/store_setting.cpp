/*
 * Keeps the user's choice of history store in QSettings and turns it into a location.
 * keepStoreName checks a name before writing it, and chosenStoreLocation passes on what
 * keptStoreName reads back, or nullopt so that the fallbacks apply.
 */
#include "app/history/store_setting.h"

#include <QSettings>

#include "util/blank_trim.h"

namespace irx::app {
namespace {

// One place for the names, so reading and writing meet in the same settings.
QSettings userSettings() {
    return QSettings(QStringLiteral("irx900"), QStringLiteral("irx900"));
}

}  // namespace

std::optional<std::string> keptStoreName() {
    const QVariant value = userSettings().value(QString::fromLatin1(kStoreSettingKey));
    if (!value.isValid())
        return std::nullopt;
    const std::string name = value.toString().toStdString();
    // A blank value left in the settings counts as nothing kept.
    if (util::trimBlanks(name).empty())
        return std::nullopt;
    return name;
}

void keepStoreName(const std::string& name) {
    QSettings settings = userSettings();
    const std::string_view trimmed = util::trimBlanks(name);
    if (trimmed.empty()) {
        settings.remove(QString::fromLatin1(kStoreSettingKey));
        return;
    }
    // Parsed only for its checks; both throws come before setValue, so the old setting survives
    // them.
    const history::StoreLocation location = history::parseStoreLocation(trimmed);
    if (location.hasPassword()) {
        throw history::StoreError(
            "The store " + location.shown() +
            " carries a password, which the settings would keep as plain text. Give the URI "
            "without it and put the password in the libpq password file (~/.pgpass) or use a "
            "service file (~/.pg_service.conf) instead.");
    }
    // Stores the trimmed text, so " sqlite:a.db " is kept as "sqlite:a.db".
    settings.setValue(QString::fromLatin1(kStoreSettingKey),
                      QString::fromStdString(std::string(trimmed)));
}

history::StoreLocation chosenStoreLocation() {
    return history::chooseStoreLocation(keptStoreName());
}

}  // namespace irx::app
