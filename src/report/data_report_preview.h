#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "files/time_text.h"
#include "recording/measurement_table.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_exports.h"

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;

namespace irx::report {

class PageView;

// How the report shows times and the print date, and where errors of printing or saving go.
struct DataReportOptions {
    files::TimeTextFormat timeFormat = files::TimeTextFormat::regional();
    DateTextFormat dateFormat = DateTextFormat::regional();
    // Shows an error that stopped printing or saving; a message box when empty.
    std::function<void(const QString& message)> showError;
};

// The report's preview window: page navigation, zoom, printing through the system's print dialog
// and saving as PDF, HTML, plain text or comma-separated text. It shows the records the table
// held when it opened. Printing and saving generate the report again from the table as it is
// then, so records appended meanwhile are in them, while the page count after "Of" stays the one
// the preview was opened with. Not modal: the program goes on recording while it is open.
class DataReportPreview : public QWidget {
    Q_OBJECT
  public:
    DataReportPreview(const recording::MeasurementTable& table, std::int32_t dataReportPages,
                      DataReportOptions options, QWidget* parent = nullptr);
    ~DataReportPreview() override;

    // The report as shown.
    const DataReport& report() const { return *shown_; }
    PageView* view() const { return view_; }
    std::size_t currentPage() const;
    void showPage(std::size_t index);

    // The report generated again from the table as it is now, as printing and saving use it.
    DataReport regenerated() const;

    // Writes the regenerated report to `fileName` in the format its extension selects, with a
    // progress window for long reports; errors are shown. True when the file was written.
    bool saveTo(const QString& fileName);
    // Asks for a file name and saves.
    void saveAs();
    // The system's print dialog, then printing.
    void print();

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QToolBar* buildToolBar();
    void pageShown();
    void showError(const QString& message);
    PageProgress progressWindow(const QString& label, std::size_t pages);

    const recording::MeasurementTable& table_;
    std::int32_t dataReportPages_;
    DataReportOptions options_;
    std::unique_ptr<DataReport> shown_;

    PageView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QAction* first_ = nullptr;
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QString lastFolder_;
};

}  // namespace irx::report
