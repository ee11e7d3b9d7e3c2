/*
 * Blocks its caller in a nested event loop until the preview reports that it closed or is
 * destroyed. The inner scope orders the clean-up: the loop goes first, then the preview, then the
 * grid's suspension, and last the window is repainted if it still exists.
 */
#include "report/open_data_report.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "recording/measurement_model.h"
#include "report/report_layout.h"
#include "util/scope_exit.h"

namespace irx::report {

void openDataReportPreview(QWidget* window, const recording::MeasurementTable& table,
                           recording::MeasurementModel* grid, std::int32_t& dataReportPages,
                           DataReportOptions options) {
    const QPointer<QWidget> repaint(window);
    // Qualified because the parameter hides the function of the same name; 38 records give 2 pages
    // here.
    dataReportPages = report::dataReportPages(table.size());
    {
        std::optional<recording::DisplaySuspension> suspended;
        if (grid != nullptr)
            suspended.emplace(*grid);

        // Owned here, but a child of the window so that it stays above it; should the window go
        // first, the guarded pointer says so.
        const QPointer<DataReportPreview> preview =
            new DataReportPreview(table, dataReportPages, std::move(options), window);
        const util::ScopeExit deletePreview{[&preview] { delete preview.data(); }};
        preview->setAttribute(Qt::WA_DeleteOnClose, false);
        // Writes through the caller's reference, which stays valid because the preview is deleted
        // before this function returns.
        QObject::connect(preview, &DataReportPreview::refreshed, preview,
                         [&dataReportPages](std::int32_t pages) { dataReportPages = pages; });
        QEventLoop waiting;
        QObject::connect(preview, &DataReportPreview::closed, &waiting, &QEventLoop::quit);
        // Without this, a window destroyed during the wait would take the preview with it and
        // leave the loop running.
        QObject::connect(preview, &QObject::destroyed, &waiting, &QEventLoop::quit);
        preview->show();
        preview->raise();
        preview->activateWindow();
        waiting.exec();
    }
    if (repaint)
        repaint->update();
}

}  // namespace irx::report
