// Save Data and Open Data on the file worker: what the window does with their outcome, and what
// it refuses while one runs.
#include "app/main_window.h"
#include "app/status_line.h"
#include "recording/measurement_model.h"

namespace irx::app {

bool TFrmTest::fileWorkRefused() {
    if (!fileWork_.running())
        return false;
    tell(*dialogs_, notice::Kind::Information,
         tr("A table file is being saved or opened. Wait until that has finished, or cancel "
            "it."));
    return true;
}

void TFrmTest::recordsSaved(std::size_t savedRows) {
    // What the meter recorded during the save is in the table, not in the file: it stays
    // unsaved, and the journal keeps it alone.
    const recording::MeasurementTable& table = session_.table();
    unsavedRecords_ = table.size() - savedRows;
    useJournal([&](files::RecoveryJournal& j) {
        j.clear();
        for (std::size_t row = savedRows; row < table.size(); ++row)
            j.append(table.at(row));
    });
    statusLine_->refresh();
}

void TFrmTest::tableLoaded(files::TableFileJob::Outcome outcome, std::size_t rowsBefore,
                           bool replaces, std::optional<results::TestFinder> found) {
    // Nothing read, nothing changes: a cancel, an XML file that failed, a text file that failed
    // before its first record.
    if (outcome.cancelled() || (!outcome.loaded && outcome.loaded.records == 0)) {
        tellHeld(outcome.notices);
        return;
    }
    recording::MeasurementTable& table = session_.table();
    recording::MeasurementTable& loaded = outcome.table;
    const std::size_t loadedRows = loaded.size();
    // The records the meter made while the file was read follow the file's, with the numbers
    // they were given; the next number stays where it was, as after any load.
    for (std::size_t row = rowsBefore; row < table.size(); ++row)
        loaded.append(table.at(row));
    {
        recording::DisplaySuspension suspended(*model_);
        table = std::move(loaded);
        model_->tableReset();
    }
    if (found) {
        session_.refindTests(std::move(*found), loadedRows);
    } else {
        session_.refindTests();
    }
    // An XML file replaced the table with what that file holds, followed by what came in since;
    // a text file only added its records: those recorded before it are no safer than they were.
    if (outcome.loaded && replaces) {
        unsavedRecords_ = table.size() - loadedRows;
        useJournal([&](files::RecoveryJournal& j) {
            j.clear();
            for (std::size_t row = loadedRows; row < table.size(); ++row)
                j.append(table.at(row));
        });
    }
    showReplacedTable();
    tellHeld(outcome.notices);
}

void TFrmTest::tellHeld(const std::vector<files::HeldNotice>& notices) {
    for (const files::HeldNotice& notice : notices)
        dialogs_->tell(notice.kind, notice.text);
}

}  // namespace irx::app
