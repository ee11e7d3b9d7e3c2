#include "app/table_file_actions.h"

#include <QFile>

#include "files/table_file.h"

namespace irx::app {
namespace {

class DialogReporter final : public files::FileOutcomeReporter {
  public:
    explicit DialogReporter(Dialogs& dialogs) : dialogs_(dialogs) {}

    void showMessage(std::string_view what) override { dialogs_.message(text(what)); }
    void loadFailed() override { dialogs_.systemError(text(files::kLoadFailedMessage)); }
    void loadRefused(std::string_view why) override { dialogs_.systemError(text(why)); }
    void standardError(std::string_view why) override { dialogs_.standardError(text(why)); }

  private:
    static QString text(std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    Dialogs& dialogs_;
};

// File names reach the file system in its own encoding; messages show them as the user typed.
std::string systemPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

bool saveTable(const recording::MeasurementTable& table, const QString& fileName,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs,
               std::string_view decimalSep) {
    DialogReporter reporter(dialogs);
    return static_cast<bool>(
        files::SaveTableFile(table, systemPath(fileName), timeFormat, reporter, decimalSep));
}

bool loadTable(const QString& fileName, recording::MeasurementTable& table,
               const text::TimeTextFormat& timeFormat, Dialogs& dialogs) {
    DialogReporter reporter(dialogs);
    return static_cast<bool>(
        files::LoadTableFile(systemPath(fileName), table, false, timeFormat, reporter));
}

}  // namespace irx::app
