#pragma once

#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "notice/notices.h"
#include "recording/measurement_table.h"
#include "report/data_report.h"
#include "report/date_text.h"
#include "report/report_exports.h"
#include "results/verdict.h"
#include "text/time_text.h"

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QTimer;
class QToolBar;

namespace irx::report {

class PageView;

// How the report shows times and the print date, and where errors of printing or saving go.
struct DataReportOptions {
    text::TimeTextFormat timeFormat = text::TimeTextFormat::regional();
    DateTextFormat dateFormat = DateTextFormat::regional();
    // Where an error that stopped printing or saving is told, as a Failure; a message box over
    // the preview when none.
    notice::Notices* notices = nullptr;
    // The test results pages after the records: the tests among the records, found with this
    // separator of the value texts (GBK bytes, the one the window records with). None: the
    // records alone.
    std::optional<std::string> resultsDecimalSep = std::nullopt;
    // What the technician told about the winding: the results add R(1 min) at 40 °C and a
    // verdict. None: neither.
    std::optional<results::Conditions> conditions = std::nullopt;
};

// The report's preview window: page navigation, zoom, printing through the system's print dialog
// and saving as PDF, HTML, plain text or comma-separated text. It shows the records the table
// held when it opened, and printing and saving write exactly that report: the same records under
// the same page count. Not modal: the program goes on recording while it is open, and Refresh
// (F5, which names the records recorded since) brings the report up to date with the table.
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

    // Records in the table that the report shown leaves out (recorded since it was made).
    std::size_t recordsNotShown() const;
    // Makes the report anew from the table as it is now: its records, its page count.
    void refresh();

    // Writes the report shown to `fileName` in the format its extension selects, with a
    // progress window for long reports; errors are shown. True when the file was written.
    bool saveTo(const QString& fileName);
    // Asks for a file name and saves.
    void saveAs();
    // The system's print dialog, then printing.
    void print();

  signals:
    void closed();
    // The report was made anew with this page count.
    void refreshed(std::int32_t dataReportPages);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QToolBar* buildToolBar();
    DataReport reportOfTheTableNow() const;
    void showRefreshState();
    void pageShown();
    void tellFailure(const std::exception& error);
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
    QAction* refresh_ = nullptr;
    QTimer* refreshState_ = nullptr;
};

}  // namespace irx::report
