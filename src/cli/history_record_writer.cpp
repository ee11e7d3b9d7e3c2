#include <QGuiApplication>
#include <memory>

#include "cli/commands.h"
#include "cli/offscreen_application.h"
#include "history/filed_test.h"
#include "report/history_record.h"

namespace irx::cli {

HistoryPdfWriter historyRecordPdfWriter() {
    return [](const history::Asset& asset, const std::vector<history::StoredTest>& tests,
              const std::filesystem::path& path) {
        // The record's fonts come from a GUI application, on no screen.
        const std::unique_ptr<QGuiApplication> gui = offscreenApplication<QGuiApplication>();
        report::writeHistoryRecordPdf(asset, tests, path);
    };
}

}  // namespace irx::cli
