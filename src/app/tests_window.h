#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/test_conditions_form.h"
#include "recording/measurement_table.h"
#include "results/test_figures.h"
#include "results/verdict.h"

class QTableView;

namespace irx::app {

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

  public slots:
    // The tests as they are now, `lastRunning` when the last one is still being recorded. The
    // selected test stays selected (by its number); with none selected, the last one is.
    void setTests(std::vector<results::TestFigures> tests, bool lastRunning);

  signals:
    // The technician changed the conditions or the DAR shown.
    void conditionsChanged();

  private:
    void showSelected();
    void sizeColumns();

    TestConditionsForm* form_;
    TestListModel* model_;
    QTableView* list_;
    TestCurveView* curve_;
};

}  // namespace irx::app
