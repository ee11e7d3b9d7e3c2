#pragma once

#include <QString>
#include <QStringList>

namespace irx::app {

// Where the udev rule that opens the cable to the user may live: beside an install of the
// program (`appPath` is its folder), where the package puts it, and where an administrator
// copies it by hand.
QStringList udevRulePlaces(const QString& appPath);

// The About box's text: the program's version, the versions of Qt and hidapi it runs with, and
// the first of `rulePlaces` that exists (or how to install the rule when none does).
QString aboutText(const QStringList& rulePlaces);

}  // namespace irx::app
