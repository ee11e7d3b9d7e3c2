#include "app/table_file_actions.h"

#include <QFile>

#include "files/table_file.h"

namespace irx::app {
namespace {

// File names reach the file system in its own encoding; messages show them as the user typed.
std::string systemPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

bool saveTable(const recording::MeasurementTable& table, const QString& fileName,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs,
               std::string_view decimalSep) {
    return static_cast<bool>(
        files::SaveTableFile(table, systemPath(fileName), timeFormat, dialogs, decimalSep));
}

bool loadTable(const QString& fileName, recording::MeasurementTable& table,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs) {
    return static_cast<bool>(
        files::LoadTableFile(systemPath(fileName), table, false, timeFormat, dialogs));
}

}  // namespace irx::app
