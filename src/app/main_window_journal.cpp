// The recovery journal of unsaved records: kept as records arrive, offered back after a run
// that did not end cleanly.
#include <QCoreApplication>
#include <QTimer>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "chart/chart_panel.h"
#include "files/io/recovery_journal_folder.h"
#include "recording/measurement_model.h"
#include "text/time_text.h"

namespace irx::app {
namespace {

// The restore question names the time of the last record the journal holds, on a 24-hour clock.
QString restoreQuestion(const recording::MeasurementTable& records) {
    std::optional<std::int32_t> last;
    for (std::size_t row = records.size(); row-- > 0 && !last;)
        last = records.at(row).timeMs;
    const auto count = static_cast<qulonglong>(records.size());
    if (!last) {
        return QCoreApplication::translate(
                   "irx::app::TFrmTest",
                   "%1 readings were not saved when the program last ended. Restore them?")
            .arg(count);
    }
    const std::string until = text::TimeTextFormat::fixed("%H:%M:%S").format(*last);
    return QCoreApplication::translate(
               "irx::app::TFrmTest",
               "%1 readings recorded until %2 were not saved when the program last ended. "
               "Restore them?")
        .arg(count)
        .arg(QString::fromLatin1(until.data(), static_cast<qsizetype>(until.size())));
}

}  // namespace

void TFrmTest::useJournal(const std::function<void(files::RecoveryJournal&)>& use) {
    if (!journal_)
        return;
    try {
        use(*journal_);
    } catch (const std::exception& e) {
        journalFailed(e.what());
    }
}

void TFrmTest::journalFailed(const char* reason) {
    // A journal that fell behind would offer stale records at the next start.
    if (journal_)
        journal_->discard();
    journal_.reset();
    const QString text =
        tr("The recovery journal cannot be written (%1). Recording goes on, but readings that "
           "are not saved are lost if the program ends unexpectedly.")
            .arg(QString::fromLocal8Bit(reason));
    // Shown from the event loop: a failure may come up in the middle of a frame, which a
    // modal box must not interrupt.
    QTimer::singleShot(0, this, [this, text] { tell(*dialogs_, notice::Kind::Warning, text); });
}

void TFrmTest::offerRecovery() {
    if (!journalOn_)
        return;
    // Each stays locked until it is answered, so another window starting now does not offer it.
    for (files::OrphanJournal& orphan : files::takeOrphanJournals(journalFolder_)) {
        if (dialogs_->ask(restoreQuestion(orphan.records())))
            restoreRecords(orphan.records());
        orphan.remove();
    }
}

void TFrmTest::restoreRecords(const recording::MeasurementTable& records) {
    recording::MeasurementTable& table = session_.table();
    std::optional<std::int32_t> highest;
    {
        recording::DisplaySuspension suspended(*model_);
        for (std::size_t row = 0; row < records.size(); ++row) {
            const recording::RecordView record = records.at(row);
            table.append(record);
            ++unsavedRecords_;
            // In this window's journal before the old one goes: a crash now repeats, not loses.
            useJournal([&](files::RecoveryJournal& j) { j.append(record); });
            if (record.no && (!highest || *record.no > *highest))
                highest = record.no;
        }
        model_->tableReset();
    }
    tableReplaced();
    if (highest)
        session_.policy().continueNumberingAfter(*highest);
}
}  // namespace irx::app
