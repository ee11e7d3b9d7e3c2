#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/test_conditions_form.h"
#include "notice/notices.h"
#include "recording/measurement_table.h"
#include "results/test_figures.h"
#include "results/verdict.h"

class QPushButton;
class QTableView;

namespace irx::app {

class FileTestDialog;
class TestCurveView;
class TestListModel;

// The tests found in the table, in a window of its own beside the main window: the conditions
// of the winding above, the list of tests with their figures and verdicts, and the curve of the
// test selected below it. The main window hands it the tests whenever they change; the window
// reads the table itself only for the selected test's curve.
class TestsWindow : public QWidget {
    Q_OBJECT
  public:
    // `table` outlives the window; `decimalSep` is the separator of its value texts (GBK bytes).
    TestsWindow(const recording::MeasurementTable& table, std::string decimalSep,
                QWidget* parent = nullptr);
    ~TestsWindow() override;

    // What the technician entered, for the report.
    results::Conditions conditions() const;
    DarRatio darRatio() const;

    // The test selected, by its index in the list; nullopt when there are no tests.
    std::optional<std::size_t> selectedTest() const;
    void selectTest(std::size_t index);

    QTableView* list() const { return list_; }
    TestListModel* listModel() const { return model_; }
    TestCurveView* curve() const { return curve_; }
    TestConditionsForm* form() const { return form_; }
    QPushButton* fileTestButton() const { return fileTest_; }

    // Filing tests into the history: "File test…" works once the window has somewhere to tell
    // how filing went.
    void setNotices(notice::Notices* notices);
    // Shows the "File test" dialog and says whether the user chose to file; the dialog's exec()
    // unless a test answers it.
    using FileTestAsker = std::function<bool(FileTestDialog&)>;
    void setFileTestAsker(FileTestAsker asker);

    // Asks what to file the selected test under and files it into the history store. A failure
    // is told and the dialog comes back with everything typed, until the test is filed or the
    // user cancels.
    void fileSelectedTest();

  public slots:
    // The tests as they are now, `lastRunning` when the last one is still being recorded. The
    // selected test stays selected (by its number); with none selected, the last one is.
    void setTests(std::vector<results::TestFigures> tests, bool lastRunning);

  signals:
    // The technician changed the conditions or the DAR shown.
    void conditionsChanged();
    // A test was filed into the history under this asset ID.
    void testFiled(const QString& assetId);

  private:
    void showSelected();
    void sizeColumns();
    void enableFiling();
    QString testTitle(std::size_t index) const;

    const recording::MeasurementTable& table_;
    std::string decimalSep_;
    notice::Notices* notices_ = nullptr;
    FileTestAsker askFileTest_;
    TestConditionsForm* form_;
    QPushButton* fileTest_;
    TestListModel* model_;
    QTableView* list_;
    TestCurveView* curve_;
};

}  // namespace irx::app
