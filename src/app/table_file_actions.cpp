#include "app/table_file_actions.h"

#include <QFile>

#include "files/table_file.h"

namespace irx::app {
namespace {

class DialogReporter final : public files::FileOutcomeReporter {
  public:
    explicit DialogReporter(Dialogs& dialogs) : dialogs_(dialogs) {}

    void showMessage(std::string_view text) override {
        dialogs_.message(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    void loadFailed() override {
        dialogs_.systemError(
            QString::fromUtf8(files::kLoadFailedMessage.data(),
                              static_cast<qsizetype>(files::kLoadFailedMessage.size())));
    }

  private:
    Dialogs& dialogs_;
};

// File names reach the file system in its own encoding; messages show them as the user typed.
std::string systemPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

bool saveTable(const recording::MeasurementTable& table, const QString& fileName,
               const std::vector<recording::Field>& columns,
               const files::TimeTextFormat& timeFormat, Dialogs& dialogs) {
    DialogReporter reporter(dialogs);
    return static_cast<bool>(
        files::SaveTableFile(table, systemPath(fileName), columns, timeFormat, reporter));
}

bool loadTable(const QString& fileName, recording::MeasurementTable& table,
               const files::TimeTextFormat& timeFormat, Dialogs& dialogs) {
    DialogReporter reporter(dialogs);
    return static_cast<bool>(
        files::LoadTableFile(systemPath(fileName), table, false, timeFormat, reporter));
}

}  // namespace irx::app
