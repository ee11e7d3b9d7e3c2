#include "app/table_file_actions.h"

#include <QFile>
#include <utility>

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

std::unique_ptr<files::TableFileJob> startSaving(
    std::shared_ptr<const recording::MeasurementTable> records, const QString& fileName,
    const text::TimeTextFormat& timeFormat, std::string_view decimalSep,
    files::TableFileJob::Step step) {
    return files::TableFileJob::save(std::move(records), systemPath(fileName), timeFormat,
                                     std::string(decimalSep), std::move(step));
}

std::unique_ptr<files::TableFileJob> startLoading(
    const QString& fileName, std::shared_ptr<const recording::MeasurementTable> held,
    const text::TimeTextFormat& timeFormat, std::string_view decimalSep,
    std::shared_ptr<std::optional<results::TestFinder>> found, files::TableFileJob::Step step) {
    auto findTests = [found = std::move(found),
                      separator = std::string(decimalSep)](const recording::MeasurementTable& t) {
        found->emplace(separator);
        for (std::size_t row = 0; row < t.size(); ++row)
            (*found)->add(t.at(row), row);
    };
    return files::TableFileJob::load(systemPath(fileName), std::move(held), timeFormat,
                                     std::move(findTests), std::move(step));
}

}  // namespace irx::app
