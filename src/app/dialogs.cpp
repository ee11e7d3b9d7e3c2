/*
 * Shows the window's questions, notices and file dialogs with Qt widgets, and turns each outcome
 * into a plain value: a bool, an enum or a file name, empty when cancelled. The questions and file
 * dialogs run modally, so a call returns only after the user has answered. The two file dialogs
 * share a starting folder kept by the desktop helpers, which an accepted choice in either one
 * updates; the last opened name is kept here and affects opening only.
 */
#include "app/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/standard_error_box.h"
#include "desktop/file_dialog_folder.h"

namespace irx::app {
namespace {

// The format follows the extension alone; the filters only offer names, in the window's
// language, each ending in its patterns. The spreadsheet exports come after the table's own three.
QString saveFilters() {
    // The ";;" is what QFileDialog splits filters on. saveTableFileName() recognises the CSV and
    // workbook filters by their endings "(*.csv)" and "(*.xlsx)", so a translation must leave
    // those endings exactly as they are.
    return QStringList{
        QCoreApplication::translate("irx::app::QtDialogs", "Excel File(*.xls)"),
        QCoreApplication::translate("irx::app::QtDialogs", "XML(*.xml)"),
        QCoreApplication::translate("irx::app::QtDialogs", "Txt File(*.txt)"),
        QCoreApplication::translate("irx::app::QtDialogs", "CSV for spreadsheets (*.csv)"),
        QCoreApplication::translate("irx::app::QtDialogs", "Excel workbook (*.xlsx)")}
        .join(QStringLiteral(";;"));
}

// The two spreadsheet exports are absent: they are offered for saving only.
QString openFilters() {
    return QStringList{QCoreApplication::translate("irx::app::QtDialogs", "Excel File(*.xls)"),
                       QCoreApplication::translate("irx::app::QtDialogs", "XML (*.xml)"),
                       QCoreApplication::translate("irx::app::QtDialogs", "Txt File(*.txt)")}
        .join(QStringLiteral(";;"));
}

}  // namespace

bool QtDialogs::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question,
                    QCoreApplication::translate("irx::app::QtDialogs", "Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // A hasty Enter must not throw records away.
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box picks No, so it gives false as well.
    return box.exec() == QMessageBox::Yes;
}

SaveOrDiscard QtDialogs::askSaveOrDiscard(const QString& text) {
    QMessageBox box(QMessageBox::Question,
                    QCoreApplication::translate("irx::app::QtDialogs", "Confirm"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    // A hasty Enter neither throws records away nor leaves the program.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveOrDiscard::Save;
        case QMessageBox::Discard:
            return SaveOrDiscard::Discard;
        // Takes Cancel and any other result, so that only an explicit choice saves or discards.
        default:
            return SaveOrDiscard::Cancel;
    }
}

bool QtDialogs::ask(const QString& text) {
    QMessageBox box(QMessageBox::Information,
                    QCoreApplication::translate("irx::app::QtDialogs", "Information"), text,
                    QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::tell(notice::Kind kind, std::string_view utf8) {
    // The length is passed along because a string_view need not end in a null character.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // There is no default case: a kind added to the enum shows nothing until it gets a case here.
    switch (kind) {
        case notice::Kind::Message:
            QMessageBox(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, owner_)
                .exec();
            return;
        case notice::Kind::Information:
            QMessageBox(QMessageBox::Information,
                        QCoreApplication::translate("irx::app::QtDialogs", "Information"), text,
                        QMessageBox::Ok, owner_)
                .exec();
            return;
        case notice::Kind::Warning:
            QMessageBox(QMessageBox::Warning, kApplicationTitle, text, QMessageBox::Ok, owner_)
                .exec();
            return;
        case notice::Kind::SystemError:
            QMessageBox(QMessageBox::Critical,
                        QCoreApplication::translate("irx::app::QtDialogs", "Error"), text,
                        QMessageBox::Ok)
                .exec();
            return;
        case notice::Kind::Failure:
            showStandardErrorBox(text);
            return;
    }
}

void QtDialogs::about(const QString& title, const QString& text) {
    QMessageBox::about(owner_, title, text);
}

QString QtDialogs::saveTableFileName() {
    QFileDialog dialog(owner_, QString(), desktop::fileDialogFolder(), saveFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    // A bare name saved with a spreadsheet filter gets that filter's extension; with the table's
    // own filters it stays ".xls", whichever of them is chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // With the CSV filter chosen, "run1" becomes "run1.csv"; with the XML filter it becomes
        // "run1.xls". A name typed with its own extension is left alone.
        dialog.setDefaultSuffix(f.endsWith(QStringLiteral("(*.csv)"))    ? QStringLiteral("csv")
                                : f.endsWith(QStringLiteral("(*.xlsx)")) ? QStringLiteral("xlsx")
                                                                         : QStringLiteral("xls"));
    });
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Reached only after acceptance, so a cancelled dialog leaves the shared starting folder
    // unchanged.
    desktop::rememberFileDialogChoice(dialog.selectedFiles().front());
    return dialog.selectedFiles().front();
}

QString QtDialogs::openTableFileName() {
    const QString folder = desktop::fileDialogFolder();
    QFileDialog dialog(owner_, QString(), folder, openFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The chosen file need not exist: a missing one is reported by the load.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The name opened last is offered while the dialog starts in its folder.
    const QFileInfo last(lastOpened_);
    // After opening /data/a.xls and then saving into /tmp, the dialog starts in /tmp and "a.xls"
    // is not offered, since it would name a different file there.
    if (!lastOpened_.isEmpty() && last.absolutePath() == folder)
        dialog.selectFile(last.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Kept before the caller has tried the file, so a name that turns out to be missing is still
    // offered next time.
    lastOpened_ = dialog.selectedFiles().front();
    desktop::rememberFileDialogChoice(lastOpened_);
    return lastOpened_;
}

}  // namespace irx::app
