#include "desktop/file_dialog_folder.h"

#include <QDir>
#include <QFileInfo>

namespace irx::desktop {
namespace {

QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString fileDialogFolder() {
    const QString& folder = lastFolder();
    // A folder removed since falls back to home rather than to the process's working folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QDir::homePath();
    return folder;
}

void rememberFileDialogChoice(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    lastFolder() = QFileInfo(fileName).absolutePath();
}

}  // namespace irx::desktop
