#pragma once

#include <QString>

namespace irx::desktop {

// Where every file dialog of the program starts (table Save and Open, the report's Save, the
// chart's pictures): the folder of the last file chosen in any of them during this run, and the
// home folder until then. Not kept between runs. GUI thread only.
QString fileDialogFolder();

// Remembers the folder of a file the user chose in a file dialog; an empty name changes nothing.
void rememberFileDialogChoice(const QString& fileName);

}  // namespace irx::desktop
